// Cost of the gameplay HUD in a frame at 1280 x 720, on the CPU: a shooting
// level's controls, bars, counter and map moving, the canvas laid out and its
// draw list built, texts included. Argument 0 runs the same frame with the HUD
// switched off, so the difference is what the HUD adds.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/hud/hud_layout.h"
#include "content/scenes/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "content/sounds/sound_rig.h"
#include "hud/gp_ui_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/prefs.h"
#include "platform/ui/canvas_service.h"
#include "state/game_constants.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_HudFrame(benchmark::State& state) {
  const bool hudOn = state.range(0) == 1;
  sky::Input input{gameInputBindings()};
  sky::SoundLibrary sounds(gameSounds());
  auto prefs = sky::Prefs::inMemory();
  GameConstants::reset();
  GameConstants::currentLevel = 1;
  {
    sky::Engine engine;
    sky::CanvasService canvases(engine);
    canvases.setWindowSize(1280, 720);
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    engine.addService(canvases, sky::ServicePhase::Draw);
    engine.registerScene("Hud", [](sky::Scene& scene) {
      buildSoundManager(scene);
      GpUiManager& hud = buildGameplayHud(scene);
      hud.timeDecreaseAmount = 0;  // the clock never runs out
      hud.gameObject().setActive(true);
    });
    engine.loadScene("Hud");
    for (int i = 0; i < 7 * 60; ++i) engine.frame(kFrame);  // past the loading cover
    GpUiManager& hud = *GpUiManager::instance;
    hud.SetLevelType(1);
    hud.ShowObjectiveDialogue("Stop them");
    hud.ShowControls(*hud.objectiveDialogue);
    hud.UpdateEnemyBar("2/5");
    hud.UpdateHealthBar(0.8f);
    if (!hudOn) hud.gameObject().setActive(false);
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
  }
  GameConstants::reset();
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
