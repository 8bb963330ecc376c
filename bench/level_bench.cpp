// Cost of a level's fighting, as the game runs it: the game's services (input,
// the navigation mesh, physics, sounds, the canvases), the gameplay scene at
// level 1 (the ATM heist, its opening scene, objective and HUD) with 30 armed
// criminals added on the streets round the robot's start, a third of them
// patrolling on the navigation mesh, and the autopilot playing it through the
// player's controls: it presses OK, takes off and hunts until its minigun fires
// at a criminal; from there a plain pair of thumbs (Pilot, below) holds the
// robot in its hover and the aim on the criminal (the autopilot reads the whole
// screen every frame, a cost of its own the game does not have, so it is not
// measured). Every criminal and the robot are given hit points without end,
// and the level's clock and the flight's stamina are stopped, so the fight goes
// on for the whole run instead of ending in a win, a landing or a wreck.
//
// BM_Level30Criminals: logic, physics and AI of one frame with one physics
// step, nothing drawn. BM_Level30CriminalsDrawn: the same frame drawn at
// 1280 x 720 through the player's camera, with the HUD, on whatever GL the
// machine offers (llvmpipe without a graphics card), each frame waiting for
// its picture, at each of the renderer's qualities (low, standard: the game's
// default, high). BM_Street30Criminals: the fight alone, without the level:
// the sandbox's city and robot, climbing and hovering under Pilot.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/autopilot/autopilot.h"
#include "app/game_services.h"
#include "bench/bench_quality.h"
#include "bench/offscreen_window.h"
#include "bench/process_cpu.h"
#include "content/city/city_map.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/sandbox_scene.h"
#include "enemies/armed_criminal.h"
#include "enemies/character_damage.h"
#include "enemies/enemy_ai.h"
#include "enemies/nav_walker.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hud/gp_ui_manager.h"
#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/prefs.h"
#include "platform/render/render_quality.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"
#include "state/game_constants.h"
#include "state/input_names.h"
#include "state/tags.h"
#include "weapons/mini_gun_fire_script_handler.h"

namespace {

constexpr int kCriminals = 30;
constexpr double kDrawnFrame = 1.0 / 60;
constexpr int kWarmFrames = 45;

struct ShotsTaken {
  static inline int count = 0;
  static void take(float) { ++count; }
};
struct GunHits {
  static inline int count = 0;
  static inline sky::Handle<sky::GameObject> last;  // the criminal the last hit was on
  static void hit(sky::GameObject& enemy) {
    ++count;
    last = &enemy;
  }
};

// The player's thumbs: the stick climbs to kAltitude looking up, then holds the
// robot hovering above its start (a push of the stick towards the spot whenever
// the robot drifts, the criminals' shots pushing it); the look pad tilts and
// turns the view (and so the minigun's line) onto the criminal it was given
// (the one the gun last hit, when it takes over from the autopilot), or else
// the nearest criminal ahead down the street.
class Pilot : public sky::Component {
 public:
  sky::Input* input = nullptr;
  sky::Handle<sky::GameObject> lens;
  bool climb = true;                    // false: it takes over in the air, where the robot is
  sky::Handle<sky::GameObject> target;  // the criminal to hold the aim on; empty: the nearest ahead

 protected:
  void onUpdate() override {
    if (!lens) return;
    const glm::vec3 eye = lens->transform().position();
    const glm::vec3 forward = lens->transform().forward();
    const float altitude = transform().position().y;
    if (!started_) {
      started_ = true;
      climbing_ = climb;
      hover_ = transform().position() + glm::vec3(0, climb ? kAltitude : 0, 0);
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

    const sky::GameObject* nearest = target.get();
    float best = nearest ? -1e9f : 1e9f;
    for (const auto& enemy : NpcRegistry::enemies()) {
      const glm::vec3 to = enemy->transform().position() - eye;
      const glm::vec2 ahead = glm::normalize(glm::vec2(forward.x, forward.z));
      const float along = glm::dot(glm::vec2(to.x, to.z), ahead);
      const float aside = std::abs(glm::dot(glm::vec2(to.x, to.z), glm::vec2(ahead.y, -ahead.x)));
      if (along < 12 || along > best || aside > 2) continue;
      best = along;
      nearest = &enemy->gameObject();
    }
    float pad = 0, turn = 0;
    if (nearest) {
      const glm::vec3 to = glm::normalize(nearest->transform().position() + glm::vec3(0, 1, 0) - eye);
      pad = glm::clamp((pitch(to) - pitch(forward)) / 12, -1.0f, 1.0f);
      const float yaw = glm::degrees(
          std::remainder(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z), 2 * glm::pi<float>()));
      turn = glm::clamp(yaw, -1.0f, 1.0f);
    }
    input->setAxis(input_names::kVerticalTouch, pad);
    input->setAxis(input_names::kHorizontalTouch, turn);
  }

 private:
  static float pitch(const glm::vec3& direction) { return glm::degrees(std::asin(direction.y)); }
  static constexpr float kAltitude = 12;
  static constexpr float kHoldRadius = 1.5f;
  bool started_ = false;
  bool climbing_ = true;
  glm::vec3 hover_{0.0f};
};

// Halfway along the streets from crossing `first` on, five streets along x and
// six blocks along z; every third walks to the next crossing and back, the rest
// hold their spot. `hitPoints` 0: the kit's own.
void addCriminals(sky::Scene& scene, glm::ivec2 first, sky::GameObject* parent) {
  for (int i = 0; i < kCriminals; ++i) {
    const glm::vec3 at =
        city_map::crossing(first.x + i % 5, first.y + i / 5) + glm::vec3(0, 0, city_map::kPitch / 2);
    const bool patrols = i % 3 == 0;
    sky::GameObject& criminal =
        makeArmedCriminal(scene,
                          {.position = at,
                           .heading = static_cast<float>(i * 45),
                           .duty = patrols ? EnemyAI::Duty::Patrol : EnemyAI::Duty::HoldSpot},
                          parent);
    if (!patrols) continue;
    criminal.add<sky::NavAgent>();
    criminal.add<NavWalker>();
    criminal.get<EnemyAI>()->patrolPoints = {at, at + glm::vec3(0, 0, city_map::kPitch / 2)};
  }
}

// Every object under `root`, switched on or not.
template <class Fn>
void forEachBelow(sky::GameObject& root, Fn&& fn) {
  fn(root);
  for (sky::GameObject* child : root.children()) forEachBelow(*child, fn);
}
template <class Fn>
void forEachObject(sky::Scene& scene, Fn&& fn) {
  for (sky::GameObject* root : scene.roots()) forEachBelow(*root, fn);
}

constexpr float kEndless = 1e9f;

// A draw service that draws only once `drawing` is set: setting a fight up
// plays up to a minute and a half of the level, and drawing all of it would
// take minutes without changing what the benchmark then measures.
template <class Service>
class DrawnOnceSet final : public Service {
 public:
  using Service::Service;
  bool drawing = false;
  void draw(sky::Engine& engine) override {
    if (drawing) Service::draw(engine);
  }
};

// The game's run of a level, drawn or not, with the counts the benchmarks report.
struct Fight {
  GameServices services;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine{sky::Engine::Settings{.seed = 1}};
  std::optional<DrawnOnceSet<sky::Renderer>> renderer;
  sky::CanvasService canvases{engine};
  std::optional<DrawnOnceSet<sky::UiRenderer>> ui;
  std::optional<autopilot::Autopilot> pilot;
  HeroCtrl* hero = nullptr;
  int shotsBefore = 0;

  explicit Fight(const sky::GlWindow* window,
                 const sky::RenderQuality& quality = sky::RenderQuality::standard()) {
    NpcRegistry::reset();
    GameConstants::reset();
    sky::log::setConsoleLevel(sky::log::Level::Warn);
    engine.setPrefs(*prefs);
    services.addTo(engine);
    const glm::ivec2 size = window ? window->drawableSize() : glm::ivec2(1280, 720);
    if (window) {
      renderer.emplace();
      renderer->quality = quality;
      renderer->setViewport(size.x, size.y);
      engine.addService(*renderer, sky::ServicePhase::Draw);
    }
    canvases.setWindowSize(size.x, size.y);
    engine.addService(canvases, sky::ServicePhase::Draw);
    if (window) {
      ui.emplace(canvases);
      ui->setViewport(size.x, size.y);
      engine.addService(*ui, sky::ServicePhase::Draw);
    }
    registerScenes(engine);
    NPCAttack::ConsumePlayerHealth.add<&ShotsTaken::take>();
    MiniGun_FireScript_Handler::GunBulletsFired.add<&GunHits::hit>();
  }
  ~Fight() {
    NPCAttack::ConsumePlayerHealth.remove<&ShotsTaken::take>();
    MiniGun_FireScript_Handler::GunBulletsFired.remove<&GunHits::hit>();
    if (pilot) engine.removeService(*pilot);
    engine.unloadScene();
    engine.frame(sky::Time::fixedDeltaTime);
    if (ui) engine.removeService(*ui);
    engine.removeService(canvases);
    if (renderer) engine.removeService(*renderer);
    NpcRegistry::reset();
    GameConstants::reset();
    sky::log::setConsoleLevel(sky::log::Level::Info);
  }

  // Level 1 as `skyguard --level 1` opens it, with the 30 criminals in it, played
  // by the autopilot until its minigun fires (false if it never does).
  bool startLevel(double frameTime) {
    engine.registerScene("Level30", [](sky::Scene& s) {
      buildGamePlay(s);
      sky::GameObject* levels = nullptr;
      for (sky::GameObject* root : s.roots())
        if (root->name == "Levels") levels = root;
      sky::GameObject* level = levels ? levels->findChild("Level1") : nullptr;
      addCriminals(s, {2, 0}, level);
      forEachObject(s, [](sky::GameObject& o) {
        if (auto* damage = o.get<CharacterDamage>()) damage->hitPoints = kEndless;
        if (auto* hud = o.get<GpUiManager>()) hud->timeDecreaseAmount = hud->staminaDecreaseAmount = 0;
        if (auto* robot = o.get<HeroControllerExtension>()) robot->healthLeft = robot->totalHealth = kEndless;
      });
    });
    GameConstants::currentLevel = 1;
    GameConstants::PlayLevel = true;
    engine.loadScene("Level30");
    pilot.emplace(engine);
    engine.addService(*pilot, sky::ServicePhase::Input);
    // In the air, a second of firing.
    hero = engine.scene()->findWithTag(tags::kPlayer)->get<HeroCtrl>();
    const int limit = static_cast<int>(90 / frameTime), firing = static_cast<int>(1 / frameTime);
    for (int i = 0; i < limit && !(hero && hero->PlayerState() && GunHits::count > firing); ++i) {
      if (GunHits::count > 0 && !(hero && hero->PlayerState())) GunHits::count = 0;
      engine.frame(frameTime);
      if (!hero)
        if (sky::GameObject* robot = engine.scene()->findWithTag(tags::kPlayer))
          hero = robot->get<HeroCtrl>();
    }
    // The autopilot reads the whole screen every frame, which the game does not:
    // from here the thumbs of Pilot hold the robot where the autopilot brought it.
    engine.removeService(*pilot);
    pilot.reset();
    services.input.releaseAll();
    if (!hero) return false;
    takeOver(false);
    return settle(frameTime);
  }

  // The sandbox's city and robot with the 30 criminals, the robot under Pilot.
  bool startStreet(double frameTime) {
    engine.registerScene("Street30", [](sky::Scene& s) {
      buildSandbox(s);
      addCriminals(s, {3, 1}, nullptr);
    });
    engine.loadScene("Street30");
    hero = engine.scene()->findWithTag(tags::kPlayer)->get<HeroCtrl>();
    for (int i = 0; i < 30; ++i) engine.frame(frameTime);
    hero->StartFlying();
    hero->gameObject().get<HeroControllerExtension>()->miniGun->setActive(true);
    takeOver(true);
    return settle(frameTime);
  }

  void takeOver(bool climb) {
    auto& thumbs = hero->gameObject().add<Pilot>();
    thumbs.input = &services.input;
    thumbs.lens = engine.scene()->findWithTag(tags::kMainCamera)->findChild("Lens");
    thumbs.climb = climb;
    if (!climb) thumbs.target = GunHits::last;
  }

  // Every criminal has had time to look and turn, the gun to lock on.
  bool settle(double frameTime) {
    for (int i = 0; i < 300; ++i) engine.frame(frameTime);
    ShotsTaken::count = 0;
    GunHits::count = 0;
    shotsBefore = shotsFired();
    return hero != nullptr;
  }

  void report(benchmark::State& state) const {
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
    if (renderer) {
      state.counters["drawCalls"] = renderer->stats().drawCalls + ui->stats().drawCalls;
      state.counters["uiDrawCalls"] = ui->stats().drawCalls;
      state.counters["shadowDrawCalls"] = renderer->stats().shadowDrawCalls;
      state.counters["meshes"] = renderer->stats().meshesDrawn;
      state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
      state.counters["shadowTriangles"] = static_cast<double>(renderer->stats().shadowTriangles);
    }
    state.SetLabel(hero->PlayerState() ? "flying" : "on the ground");
  }
  static int shotsFired() {
    int total = 0;
    for (const auto& enemy : NpcRegistry::enemies())
      total += enemy->gameObject().get<NPCAttack>()->shotsFired();
    return total;
  }
};

void run(benchmark::State& state, bool level, bool drawn, const char* quality = "standard") {
  const std::unique_ptr<sky::GlWindow> window = drawn ? openOffscreenWindow(state) : nullptr;
  if (drawn && !window) return;
  Fight fight(window.get(), *sky::RenderQuality::named(quality));
  // Drawn, a frame is the display's; undrawn, exactly one physics step.
  const double frameTime = drawn ? kDrawnFrame : sky::Time::fixedDeltaTime;
  if (!(level ? fight.startLevel(frameTime) : fight.startStreet(frameTime))) {
    state.SkipWithError("no robot in the scene");
    return;
  }
  if (fight.renderer) {
    applyBenchQuality(*fight.renderer, state);
    fight.renderer->drawing = fight.ui->drawing = true;
    // The first frames build the programs, fill the GPU's caches and let the
    // still city settle into the kept part of the shadow map.
    for (int i = 0; i < kWarmFrames; ++i) fight.engine.frame(frameTime);
  }
  if (window) window->finish();
  const ProcessCpuPerFrame cpu;
  int cityRedrawn = 0;  // frames that drew the kept city part of the shadow map again
  for (auto _ : state) {
    fight.engine.frame(frameTime);
    if (window) window->finish();
    if (fight.renderer && fight.renderer->stats().cityShadowDrawCalls > 0) ++cityRedrawn;
  }
  cpu.report(state);
  fight.report(state);
  if (fight.renderer) state.counters["cityShadowRedrawn/frame"] = cityRedrawn / double(state.iterations());
}

void BM_Level30Criminals(benchmark::State& state) { run(state, true, false); }
void BM_Level30CriminalsDrawn(benchmark::State& state, const char* quality) {
  run(state, true, true, quality);
}
void BM_Street30Criminals(benchmark::State& state) { run(state, false, false); }
BENCHMARK(BM_Level30Criminals)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Level30CriminalsDrawn, low, "low")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Level30CriminalsDrawn, standard, "standard")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Level30CriminalsDrawn, high, "high")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Street30Criminals)->Unit(benchmark::kMicrosecond);

}  // namespace
