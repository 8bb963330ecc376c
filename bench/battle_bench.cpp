// Cost of a robot battle in a frame, as the game runs it: the game's services,
// the gameplay scene at level 17 with its battle sending a wave of 8 enemy
// robots (each made endless, so the wave stands for the whole run), and the
// autopilot playing the opening, pressing OK and taking off into the fight.
// Once the wave is up and the robot in the air the autopilot is taken off (it
// reads the whole screen every frame, which the game does not) and the robot
// hovers where it was brought, the drones patrolling, turning and firing at
// it. One frame is one physics step, nothing drawn: logic, physics and AI.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/autopilot/autopilot.h"
#include "app/game_services.h"
#include "bench/process_cpu.h"
#include "content/scenes/gameplay_scene.h"
#include "enemies/character_damage.h"
#include "enemies/enemy_ai.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hud/gp_ui_manager.h"
#include "missions/robot_battle_handler.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/canvas_service.h"
#include "state/game_constants.h"
#include "state/tags.h"

namespace {

constexpr int kWave = 8;
constexpr float kEndless = 1e9f;
constexpr int kBattleLevel = 17;

template <class Fn>
void forEachBelow(sky::GameObject& root, Fn&& fn) {
  fn(root);
  for (sky::GameObject* child : root.children()) forEachBelow(*child, fn);
}

void BM_BattleWaveOf8(benchmark::State& state) {
  NpcRegistry::reset();
  GameConstants::reset();
  sky::log::setConsoleLevel(sky::log::Level::Warn);
  GameServices services;
  auto prefs = sky::Prefs::inMemory();
  sky::Engine engine{sky::Engine::Settings{.seed = 1}};
  engine.setPrefs(*prefs);
  services.addTo(engine);
  // The HUD's canvases, laid out as on a 1280 x 720 screen, for the autopilot to read and press.
  sky::CanvasService canvases{engine};
  canvases.setWindowSize(1280, 720);
  engine.addService(canvases, sky::ServicePhase::Draw);
  registerScenes(engine);
  engine.registerScene("Battle8", [](sky::Scene& s) {
    buildGamePlay(s);
    for (sky::GameObject* root : s.roots())
      forEachBelow(*root, [](sky::GameObject& o) {
        if (auto* battle = o.get<RobotBattleHandler>(); battle && o.name == "Level17") {
          battle->minimumEnemiesToSpawn = battle->maximumEnemiesToSpawn = kWave;
          if (auto* damage = battle->enemyTemplate->get<CharacterDamage>()) damage->hitPoints = kEndless;
        }
        if (auto* hud = o.get<GpUiManager>()) hud->timeDecreaseAmount = hud->staminaDecreaseAmount = 0;
        if (auto* robot = o.get<HeroControllerExtension>()) robot->healthLeft = robot->totalHealth = kEndless;
      });
  });
  GameConstants::currentLevel = kBattleLevel;
  GameConstants::PlayLevel = true;
  engine.loadScene("Battle8");
  auto pilot = std::make_unique<autopilot::Autopilot>(engine);
  engine.addService(*pilot, sky::ServicePhase::Input);
  const double frame = sky::Time::fixedDeltaTime;
  HeroCtrl* hero = nullptr;
  // The opening, the objective, the take-off, and a few seconds of the fight.
  double airborne = -1;
  for (int i = 0; i < int(90 / frame) && (airborne < 0 || engine.time().time - airborne < 5); ++i) {
    engine.frame(frame);
    if (!hero)
      if (sky::GameObject* robot = engine.scene()->findWithTag(tags::kPlayer)) hero = robot->get<HeroCtrl>();
    if (airborne < 0 && hero && hero->PlayerState() && int(NpcRegistry::enemies().size()) >= kWave)
      airborne = engine.time().time;
  }
  engine.removeService(*pilot);
  pilot.reset();
  services.input.releaseAll();
  if (airborne < 0) {
    state.SkipWithError("the wave never came up with the robot in the air");
    return;
  }
  auto shotsFired = [] {
    int total = 0;
    for (const auto& enemy : NpcRegistry::enemies())
      total += enemy->gameObject().get<NPCAttack>()->shotsFired();
    return total;
  };
  const int shotsBefore = shotsFired();
  const ProcessCpuPerFrame cpu;
  for (auto _ : state) engine.frame(frame);
  cpu.report(state);
  int engaged = 0;
  for (const auto& enemy : NpcRegistry::enemies()) engaged += enemy->target() ? 1 : 0;
  state.counters["robots"] = double(NpcRegistry::enemies().size());
  state.counters["engaged"] = engaged;
  state.counters["shots/frame"] = double(shotsFired() - shotsBefore) / double(state.iterations());
  state.SetLabel(hero && hero->PlayerState() ? "flying" : "on the ground");
  engine.unloadScene();
  engine.frame(frame);
  engine.removeService(canvases);
  NpcRegistry::reset();
  GameConstants::reset();
  sky::log::setConsoleLevel(sky::log::Level::Info);
}
BENCHMARK(BM_BattleWaveOf8)->Unit(benchmark::kMicrosecond);

}  // namespace
