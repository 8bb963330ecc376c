// Cost of the effects on a software rasteriser, where overdraw is what counts.
// BM_DrawRoofFire: the rooftop mission's big fire (flames, embers and its smoke
// column, grown for six seconds first) seen from 9 m at 1280 x 720, so that
// flames and smoke fill much of the picture; each frame waits for its picture.
// BM_DrawBlast: the same view of a blast going off, switched on again every
// 1.5 s, so flash, fireball, debris and smoke are all measured.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/offscreen_window.h"
#include "content/levels/particle_effects.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void drawEffect(benchmark::State& state, bool blast) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  {
    sky::Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    renderer.setViewport(size.x, size.y);
    sky::Engine engine;
    engine.addService(renderer, sky::ServicePhase::Draw);
    sky::GameObject* effect = nullptr;
    engine.registerScene("Effect", [&](sky::Scene& s) {
      sky::GameObject& camera = s.create("Camera");
      camera.transform().localPosition = {0, 2.5f, -9};
      camera.add<sky::Camera>(sky::Camera::Settings{.clearColour = {0.62f, 0.74f, 0.86f, 1}});
      sky::GameObject& world = s.create("World");
      effect = blast ? &level_parts::explosion(s, world, "Blast", {0, 1, 0})
                     : &level_parts::fire(s, world, "RoofFire", {0, 0, 0}, 1.8f);
    });
    engine.loadScene("Effect");
    for (int i = 0; i < 360; ++i) engine.frame(kFrame);  // the smoke column has risen
    window->finish();

    int frame = 0;
    for (auto _ : state) {
      if (blast && frame++ % 90 == 0) {
        effect->setActive(false);
        effect->setActive(true);
      }
      engine.frame(kFrame);
      window->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["particles"] = renderer.stats().particles;
    engine.unloadScene();
    engine.removeService(renderer);
  }
}

void BM_DrawRoofFire(benchmark::State& state) { drawEffect(state, false); }
void BM_DrawBlast(benchmark::State& state) { drawEffect(state, true); }
BENCHMARK(BM_DrawRoofFire)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawBlast)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
