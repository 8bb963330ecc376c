// Cost of a level's fighting, as the game runs it: the game's services (input,
// the navigation mesh, physics, sounds), the city, the robot flying up and down
// a street under the player's stick, and 30 armed criminals on the streets round
// it, a third of them patrolling on the navigation mesh, all firing at the robot
// once they see it.
//
// BM_Level30Criminals: logic, physics and AI of one frame with one physics
// step, nothing drawn. BM_Level30CriminalsDrawn: the same frame drawn at
// 1280 x 720 through the player's camera, with the HUD, on whatever GL the
// machine offers (llvmpipe without a graphics card), each frame waiting for
// its picture.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_services.h"
#include "bench/offscreen_window.h"
#include "content/city/city_map.h"
#include "content/gameplay_scene.h"
#include "content/sandbox_scene.h"
#include "enemies/armed_criminal.h"
#include "enemies/enemy_ai.h"
#include "enemies/nav_walker.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "hero/hero_ctrl.h"
#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/prefs.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"
#include "state/input_names.h"
#include "state/tags.h"

namespace {

constexpr int kCriminals = 30;
constexpr double kDrawnFrame = 1.0 / 60;
constexpr int kFramesPerLeg = 150;  // the robot turns back along its street this often

struct ShotsTaken {
  static inline int count = 0;
  static void take(float) { ++count; }
};

// On the crossings round the robot's start, five along x and six along z; every
// third walks to the middle of the next street and back, the rest hold their spot.
void addCriminals(sky::Scene& scene) {
  for (int i = 0; i < kCriminals; ++i) {
    const glm::vec3 at = city_map::crossing(3 + i % 5, 1 + i / 5);
    const bool patrols = i % 3 == 0;
    sky::GameObject& criminal =
        makeArmedCriminal(scene, {.position = at,
                                  .heading = static_cast<float>(i * 45),
                                  .duty = patrols ? EnemyAI::Duty::Patrol : EnemyAI::Duty::HoldSpot});
    if (!patrols) continue;
    criminal.add<sky::NavAgent>();
    criminal.add<NavWalker>();
    criminal.get<EnemyAI>()->patrolPoints = {at, at + glm::vec3(city_map::kPitch / 2, 0, 0)};
  }
}

struct Level {
  GameServices services;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  HeroCtrl* hero = nullptr;
  int frames = 0;
  float stick = 0.6f;

  Level() {
    NpcRegistry::reset();
    sky::log::setConsoleLevel(sky::log::Level::Warn);
    engine.setPrefs(*prefs);
    services.addTo(engine);
    registerScenes(engine);
    engine.registerScene("Level30", [](sky::Scene& s) {
      buildSandbox(s);
      addCriminals(s);
    });
    NPCAttack::ConsumePlayerHealth.add<&ShotsTaken::take>();
  }
  ~Level() {
    NPCAttack::ConsumePlayerHealth.remove<&ShotsTaken::take>();
    engine.unloadScene();
    engine.frame(sky::Time::fixedDeltaTime);
    NpcRegistry::reset();
    sky::log::setConsoleLevel(sky::log::Level::Info);
  }

  // Loaded, the robot in the air, every criminal has had time to look and turn.
  void start(double frameTime) {
    engine.loadScene("Level30");
    hero = engine.scene()->findWithTag(tags::kPlayer)->get<HeroCtrl>();
    for (int i = 0; i < 30; ++i) engine.frame(frameTime);
    hero->StartFlying();
    services.input.setAxis(input_names::kVertical, stick);
    for (int i = 0; i < 120; ++i) frame(frameTime);
    ShotsTaken::count = 0;
  }
  void frame(double frameTime) {
    if (++frames % kFramesPerLeg == 0) services.input.setAxis(input_names::kVertical, stick = -stick);
    engine.frame(frameTime);
  }

  void report(benchmark::State& state, int shotsBefore) const {
    int engaged = 0, walking = 0;
    for (const auto& enemy : NpcRegistry::enemies()) {
      engaged += enemy->target() ? 1 : 0;
      if (const sky::NavAgent* agent = enemy->gameObject().get<sky::NavAgent>()) walking += agent->onMesh();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["criminals"] = static_cast<double>(NpcRegistry::enemies().size());
    state.counters["engaged"] = engaged;
    state.counters["onMesh"] = walking;
    state.counters["shots/frame"] = (shotsFired() - shotsBefore) / iterations;
    state.counters["hits/frame"] = ShotsTaken::count / iterations;
    state.SetLabel(hero->PlayerState() ? "flying" : "on the ground");
  }
  static int shotsFired() {
    int total = 0;
    for (const auto& enemy : NpcRegistry::enemies())
      total += enemy->gameObject().get<NPCAttack>()->shotsFired();
    return total;
  }
};

void BM_Level30Criminals(benchmark::State& state) {
  Level level;
  level.start(sky::Time::fixedDeltaTime);
  const int shotsBefore = Level::shotsFired();
  for (auto _ : state) level.frame(sky::Time::fixedDeltaTime);  // exactly one physics step a frame
  level.report(state, shotsBefore);
}
BENCHMARK(BM_Level30Criminals)->Unit(benchmark::kMicrosecond);

void BM_Level30CriminalsDrawn(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  Level level;
  sky::Renderer renderer;
  sky::CanvasService canvases(level.engine);
  sky::UiRenderer ui(canvases);
  const glm::ivec2 size = window->drawableSize();
  renderer.setViewport(size.x, size.y);
  canvases.setWindowSize(size.x, size.y);
  ui.setViewport(size.x, size.y);
  for (sky::EngineService* s : std::initializer_list<sky::EngineService*>{&renderer, &canvases, &ui})
    level.engine.addService(*s, sky::ServicePhase::Draw);
  level.start(kDrawnFrame);
  window->finish();
  const int shotsBefore = Level::shotsFired();
  for (auto _ : state) {
    level.frame(kDrawnFrame);
    window->finish();
  }
  level.report(state, shotsBefore);
  state.counters["drawCalls"] = renderer.stats().drawCalls + ui.stats().drawCalls;
  state.counters["uiDrawCalls"] = ui.stats().drawCalls;
  state.counters["meshes"] = renderer.stats().meshesDrawn;
  level.engine.unloadScene();
  for (sky::EngineService* s : std::initializer_list<sky::EngineService*>{&ui, &canvases, &renderer})
    level.engine.removeService(*s);
}
BENCHMARK(BM_Level30CriminalsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
