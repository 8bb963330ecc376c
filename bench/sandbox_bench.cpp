// Cost of a frame of the sandbox as the player sees it at 1280 x 720: the city
// block, the robot and the touch controls drawn, with the whole block in view
// from above, on whatever GL the machine offers (llvmpipe without a graphics
// card). Each frame waits for the picture to be finished. Argument: how edges
// are smoothed (0 none, 1 FXAA, 2 4x multisampling), the rest at the
// standard quality.

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "bench/bench_quality.h"
#include "bench/offscreen_window.h"
#include "bench/process_cpu.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "hero/hero_camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"
#include "state/tags.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_SandboxFrame(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  sky::Input input{gameInputBindings()};
  sky::PhysicsWorld physics;
  sky::SoundLibrary sounds(gameSounds());
  auto prefs = sky::Prefs::inMemory();
  {
    sky::Engine engine;
    sky::Renderer renderer;
    renderer.quality.antialiasing = static_cast<sky::RenderQuality::Antialiasing>(state.range(0));
    if (std::getenv("SKYGUARD_ANISOTROPY")) applyBenchQuality(renderer, state);
    sky::CanvasService canvases(engine);
    sky::UiRenderer ui(canvases);
    const glm::ivec2 size = window->drawableSize();
    renderer.setViewport(size.x, size.y);
    canvases.setWindowSize(size.x, size.y);
    ui.setViewport(size.x, size.y);
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    for (sky::EngineService* s : std::initializer_list<sky::EngineService*>{&renderer, &canvases, &ui})
      engine.addService(*s, sky::ServicePhase::Draw);
    registerScenes(engine);
    engine.loadScene("Sandbox");

    // Above the south edge of the block, looking down across all of it.
    sky::GameObject& camera = *engine.scene()->findWithTag(tags::kMainCamera);
    engine.scene()->findWithTag(tags::kPlayer)->get<HeroCamera>()->setEnabled(false);
    camera.transform().localPosition = {0, 170, -210};
    camera.transform().localRotation = glm::angleAxis(glm::radians(38.0f), glm::vec3(1, 0, 0));
    // Uploads, first-use costs and the still city settling into the kept shadow map.
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    window->finish();

    const ProcessCpuPerFrame cpu;
    for (auto _ : state) {
      engine.frame(kFrame);
      window->finish();
    }
    cpu.report(state);
    state.counters["drawCalls"] = renderer.stats().drawCalls + ui.stats().drawCalls;
    state.counters["uiDrawCalls"] = ui.stats().drawCalls;
    state.counters["meshes"] = renderer.stats().meshesDrawn;
    state.counters["triangles"] = double(renderer.stats().triangles);
    engine.unloadScene();
    for (sky::EngineService* s : std::initializer_list<sky::EngineService*>{&ui, &canvases, &renderer})
      engine.removeService(*s);
  }
}
BENCHMARK(BM_SandboxFrame)
    ->ArgName("antialiasing")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
