// Cost of a level's fighting, as the game runs it: the game's services (input,
// the navigation mesh, physics, sounds), the city, the robot in flight above a
// street, held there by the player's stick and firing its minigun down the
// street at the criminal it looks at, and 30 armed criminals on the streets
// round it, a third of them patrolling on the navigation mesh, all firing at
// the robot once they see it. The minigun's hits are counted, not applied, so
// every criminal stays in the fight for the whole run.
//
// BM_Level30Criminals: logic, physics and AI of one frame with one physics
// step, nothing drawn. BM_Level30CriminalsDrawn: the same frame drawn at
// 1280 x 720 through the player's camera, with the HUD, on whatever GL the
// machine offers (llvmpipe without a graphics card), each frame waiting for
// its picture.

#include <benchmark/benchmark.h>

#include <cmath>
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
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/prefs.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"
#include "state/input_names.h"
#include "state/tags.h"
#include "weapons/mini_gun_fire_script_handler.h"

namespace {

constexpr int kCriminals = 30;
constexpr double kDrawnFrame = 1.0 / 60;

struct ShotsTaken {
  static inline int count = 0;
  static void take(float) { ++count; }
};
struct GunHits {
  static inline int count = 0;
  static void hit(sky::GameObject&) { ++count; }
};

// The player's thumbs: the stick climbs to kAltitude looking up, then holds the
// robot hovering above its start (a push of the stick towards the spot whenever
// the robot drifts, the criminals' shots pushing it); the look pad tilts the
// view (and so the minigun's line) onto the nearest criminal ahead down the street.
class Pilot : public sky::Component {
 public:
  sky::Input* input = nullptr;
  sky::Handle<sky::GameObject> lens;

 protected:
  void onUpdate() override {
    if (!lens) return;
    const glm::vec3 eye = lens->transform().position();
    const glm::vec3 forward = lens->transform().forward();
    const float altitude = transform().position().y;
    if (!started_) {
      started_ = true;
      hover_ = transform().position() + glm::vec3(0, kAltitude, 0);
    }
    if (climbing_) {
      climbing_ = altitude < kAltitude;
      input->setAxis(input_names::kVertical, climbing_ ? 1.0f : 0.0f);
      input->setAxis(input_names::kVerticalTouch, glm::clamp((40 - pitch(forward)) / 4, -1.0f, 1.0f));
      return;
    }
    const glm::vec3 drift = hover_ - transform().position();
    const bool hold = glm::length(drift) > kHoldRadius;
    input->setAxis(input_names::kHorizontal, hold ? glm::dot(drift, transform().right()) : 0.0f);
    input->setAxis(input_names::kVertical, hold ? glm::dot(drift, forward) : 0.0f);

    const sky::GameObject* nearest = nullptr;
    float best = 1e9f;
    for (const auto& enemy : NpcRegistry::enemies()) {
      const glm::vec3 to = enemy->transform().position() - eye;
      const glm::vec2 ahead = glm::normalize(glm::vec2(forward.x, forward.z));
      const float along = glm::dot(glm::vec2(to.x, to.z), ahead);
      const float aside = std::abs(glm::dot(glm::vec2(to.x, to.z), glm::vec2(ahead.y, -ahead.x)));
      if (along < 12 || along > best || aside > 2) continue;
      best = along;
      nearest = &enemy->gameObject();
    }
    float pad = 0;
    if (nearest) {
      const glm::vec3 to = glm::normalize(nearest->transform().position() + glm::vec3(0, 1, 0) - eye);
      pad = glm::clamp((pitch(to) - pitch(forward)) / 12, -1.0f, 1.0f);
    }
    input->setAxis(input_names::kVerticalTouch, pad);
  }

 private:
  static float pitch(const glm::vec3& direction) { return glm::degrees(std::asin(direction.y)); }
  static constexpr float kAltitude = 12;
  static constexpr float kHoldRadius = 1.5f;
  bool started_ = false;
  bool climbing_ = true;
  glm::vec3 hover_{0.0f};
};

// Halfway along the streets round the robot's start, five streets along x and
// six blocks along z; every third walks to the next crossing and back, the rest
// hold their spot.
void addCriminals(sky::Scene& scene) {
  for (int i = 0; i < kCriminals; ++i) {
    const glm::vec3 at = city_map::crossing(3 + i % 5, 1 + i / 5) + glm::vec3(0, 0, city_map::kPitch / 2);
    const bool patrols = i % 3 == 0;
    sky::GameObject& criminal =
        makeArmedCriminal(scene, {.position = at,
                                  .heading = static_cast<float>(i * 45),
                                  .duty = patrols ? EnemyAI::Duty::Patrol : EnemyAI::Duty::HoldSpot});
    if (!patrols) continue;
    criminal.add<sky::NavAgent>();
    criminal.add<NavWalker>();
    criminal.get<EnemyAI>()->patrolPoints = {at, at + glm::vec3(0, 0, city_map::kPitch / 2)};
  }
}

struct Level {
  GameServices services;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  HeroCtrl* hero = nullptr;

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
    MiniGun_FireScript_Handler::GunBulletsFired.add<&GunHits::hit>();
  }
  ~Level() {
    NPCAttack::ConsumePlayerHealth.remove<&ShotsTaken::take>();
    MiniGun_FireScript_Handler::GunBulletsFired.remove<&GunHits::hit>();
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
    hero->gameObject().get<HeroControllerExtension>()->miniGun->setActive(true);
    auto& pilot = hero->gameObject().add<Pilot>();
    pilot.input = &services.input;
    pilot.lens = engine.scene()->findWithTag(tags::kMainCamera)->findChild("Lens");
    for (int i = 0; i < 300; ++i) engine.frame(frameTime);
    ShotsTaken::count = 0;
    GunHits::count = 0;
  }
  void frame(double frameTime) { engine.frame(frameTime); }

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
    state.counters["gunHits/frame"] = GunHits::count / iterations;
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
