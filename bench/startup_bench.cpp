// Cold start of the game's first mission in a 1280 x 720 window, as
// `skyguard --level 1` starts it once the window is open: the engine and its
// services made, the gameplay scene built, and its first frame drawn by a new
// renderer and UI renderer (shaders compiled, meshes and textures uploaded)
// and finished by the graphics card. The window itself is opened once.
//
// SKYGUARD_ANTIALIASING (bench_quality.h) chooses how its edges are smoothed.
// What is made once a process and kept (a texture or mesh a scene builder
// holds in a static) is cold only in the first repetition.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_services.h"
#include "bench/bench_quality.h"
#include "bench/offscreen_window.h"
#include "content/scenes/gameplay_scene.h"
#include "enemies/npc_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"
#include "state/game_constants.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_ColdStartLevel1(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  sky::log::setConsoleLevel(sky::log::Level::Warn);
  const glm::ivec2 size = window->drawableSize();
  for (auto _ : state) {
    NpcRegistry::reset();
    GameConstants::reset();
    GameConstants::currentLevel = 1;
    GameConstants::PlayLevel = true;
    auto services = std::make_unique<GameServices>();
    auto prefs = sky::Prefs::inMemory();
    auto engine = std::make_unique<sky::Engine>(sky::Engine::Settings{.seed = 1});
    auto renderer = std::make_unique<sky::Renderer>();
    auto canvases = std::make_unique<sky::CanvasService>(*engine);
    auto ui = std::make_unique<sky::UiRenderer>(*canvases);
    applyBenchQuality(*renderer, state);
    renderer->setViewport(size.x, size.y);
    canvases->setWindowSize(size.x, size.y);
    ui->setViewport(size.x, size.y);
    engine->setPrefs(*prefs);
    services->addTo(*engine);
    engine->addService(*renderer, sky::ServicePhase::Draw);
    engine->addService(*canvases, sky::ServicePhase::Draw);
    engine->addService(*ui, sky::ServicePhase::Draw);
    registerScenes(*engine);
    engine->loadScene("GamePlay");
    engine->frame(kFrame);
    window->finish();

    state.PauseTiming();
    engine->unloadScene();
    engine->removeService(*ui);
    engine->removeService(*canvases);
    engine->removeService(*renderer);
    ui.reset();
    canvases.reset();
    renderer.reset();
    engine.reset();
    services.reset();
    window->finish();
    state.ResumeTiming();
  }
  NpcRegistry::reset();
  GameConstants::reset();
  sky::log::setConsoleLevel(sky::log::Level::Info);
}
BENCHMARK(BM_ColdStartLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
