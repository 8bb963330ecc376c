// Cost of drawing a city block: a few thousand boxes of several heights, the
// whole block in view, at 1280 x 720 on whatever GL the machine offers
// (llvmpipe on a machine without a graphics card), at the renderer's low,
// standard and high quality (the sun's shadows, highlights, occlusion). Each
// frame waits for the picture to be finished, so the time includes the
// drawing itself.
//
// Also: the sky alone (every pixel of it shaded) against a plain clear, the same block paced as a run paces
// it (the swap's bound on frames in flight against a finish before every swap), the first frame of a fresh
// renderer (its shaders), and writing the screenshot PNG at two levels.

#include <benchmark/benchmark.h>

#include <random>

#include <stb/stb_image_write.h>

#include "bench/offscreen_window.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_quality.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/trail_renderer.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// By the benchmarks' quality argument: 0 low, 1 standard (the game's default),
// 2 high, and from 3 on standard with one feature off to weigh each: 3 the
// sun's shadows, 4 soft shadows, 5 highlights, 6 linear light, 7 ambient
// occlusion.
sky::RenderQuality qualityNumber(int64_t n) {
  sky::RenderQuality q = sky::RenderQuality::standard();
  switch (n) {
    case 0: return sky::RenderQuality::low();
    case 2: return sky::RenderQuality::high();
    case 3: q.shadows = false; break;
    case 4: q.softShadows = false; break;
    case 5: q.specular = false; break;
    case 6: q.linearLighting = false; break;
    case 7: q.ambientOcclusion = false; break;
    default: break;
  }
  return q;
}

void buildBlock(sky::Scene& scene, int boxes) {
  sky::GameObject& cameraObject = scene.create("Camera");
  cameraObject.transform().localPosition = {0, 160, -230};
  cameraObject.transform().localRotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
  cameraObject.add<sky::Camera>(sky::Camera::Settings{.fieldOfView = 55});
  scene.create("Sun").add<sky::DirectionalLight>().transform().localRotation =
      glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0.3f, 0));

  scene.create("Ground")
      .add<sky::MeshRenderer>(
          sky::MeshRenderer::Settings{sky::Mesh::plane(), sky::Material::make({0.35f, 0.36f, 0.38f, 1})})
      .transform()
      .localScale = {40, 1, 40};
  const auto box = sky::Mesh::box();
  const auto concrete = sky::Texture::noise(128, 16, {0.75f, 0.75f, 0.75f, 1}, {1, 1, 1, 1}, 3);
  std::vector<std::shared_ptr<sky::Material>> paints;
  for (int i = 0; i < 6; ++i)
    paints.push_back(sky::Material::make({0.5f + 0.08f * float(i), 0.6f, 0.7f, 1}, concrete));
  std::mt19937 random(5);
  std::uniform_real_distribution<float> height(3.0f, 45.0f);
  sky::GameObject& city = scene.create("City");
  const int side = static_cast<int>(std::ceil(std::sqrt(double(boxes))));
  for (int i = 0; i < boxes; ++i) {
    const int x = i % side, z = i / side;
    const float h = height(random);
    sky::GameObject& tower = scene.create("Tower", &city);
    tower.transform().localPosition = {(float(x) - float(side) / 2) * 4.0f, h / 2,
                                       (float(z) - float(side) / 2) * 4.0f};
    tower.transform().localScale = {3, h, 3};
    tower.add<sky::MeshRenderer>(sky::MeshRenderer::Settings{box, paints[random() % paints.size()]});
  }
}

void BM_DrawCityBlock(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  {
    sky::Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    renderer.setViewport(size.x, size.y);
    renderer.quality = qualityNumber(state.range(1));
    sky::Engine engine;
    engine.addService(renderer, sky::ServicePhase::Draw);
    const int boxes = static_cast<int>(state.range(0));
    engine.registerScene("Block", [&](sky::Scene& s) { buildBlock(s, boxes); });
    engine.loadScene("Block");
    // Uploads, first-use costs and the still city settling into the kept shadow map.
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    window->finish();

    for (auto _ : state) {
      engine.frame(kFrame);
      window->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["shadowDrawCalls"] = renderer.stats().shadowDrawCalls;
    state.counters["drawn"] = renderer.stats().meshesDrawn;
    state.counters["triangles"] = double(renderer.stats().triangles);
    engine.unloadScene();
    engine.removeService(renderer);
  }
}
BENCHMARK(BM_DrawCityBlock)
    ->ArgNames({"boxes", "quality"})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Args({3000, 2})
    ->Args({3000, 3})
    ->Args({3000, 4})
    ->Args({3000, 5})
    ->Args({3000, 6})
    ->Args({3000, 7})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sky at its dearest: nothing in front of it, so every pixel of the
// picture is shaded. Arg 0 is a plain clear colour, 1 the sky's gradient and
// sun, 2 those and the clouds.
void BM_DrawSky(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  {
    sky::Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    renderer.setViewport(size.x, size.y);
    renderer.fog.enabled = true;
    renderer.sky.enabled = state.range(0) != 0;
    renderer.sky.cloudCover = state.range(0) == 2 ? 0.3f : 0.0f;
    sky::Engine engine;
    engine.addService(renderer, sky::ServicePhase::Draw);
    engine.registerScene("Sky", [](sky::Scene& s) {
      s.create("Camera").add<sky::Camera>(sky::Camera::Settings{.fieldOfView = 55});
      s.create("Sun").add<sky::DirectionalLight>().transform().localRotation =
          glm::angleAxis(glm::radians(160.0f), glm::vec3(1, 0, 0));
    });
    engine.loadScene("Sky");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    window->finish();

    for (auto _ : state) {
      engine.frame(kFrame);
      window->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    engine.unloadScene();
    engine.removeService(renderer);
  }
}
BENCHMARK(BM_DrawSky)->ArgName("sky")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A run's pacing: each frame drawn and swapped. Arg 0 is the old way, a finish
// before every swap; 1 and 2 are the swap's own bound on frames in flight.
void BM_DrawCityBlockPaced(benchmark::State& state) {
  const int inFlight = static_cast<int>(state.range(0));
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state, inFlight > 0 ? inFlight : 2);
  if (!window) return;
  {
    sky::Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    renderer.setViewport(size.x, size.y);
    sky::Engine engine;
    engine.addService(renderer, sky::ServicePhase::Draw);
    engine.registerScene("Block", [&](sky::Scene& s) { buildBlock(s, 3000); });
    engine.loadScene("Block");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    window->finish();

    for (auto _ : state) {
      engine.frame(kFrame);
      if (inFlight == 0) window->finish();
      window->swap();
    }
    window->finish();
    engine.unloadScene();
    engine.removeService(renderer);
  }
}
BENCHMARK(BM_DrawCityBlockPaced)
    ->ArgName("inFlight")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A small scene of every kind of drawing (a box, sparks, a trail): the first
// frame of a fresh renderer builds its shader programs and the driver's
// variants of them; the steady frames after it do not.
void buildSampler(sky::Scene& scene) {
  scene.create("Camera").add<sky::Camera>();
  scene.create("Sun").add<sky::DirectionalLight>();
  scene.create("Box")
      .add<sky::MeshRenderer>(
          sky::MeshRenderer::Settings{sky::Mesh::box(), sky::Material::make({1, 0.5f, 0, 1})})
      .transform()
      .localPosition = {0, 0, 5};
  scene.create("Sparks").add<sky::ParticleSystem>().transform().localPosition = {1, 0, 6};
  scene.create("Jet").add<sky::TrailRenderer>().transform().localPosition = {-1, 0, 6};
}

void BM_RendererFirstFrame(benchmark::State& state) {
  const bool steady = state.range(0) == 1;
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  sky::Engine engine;
  engine.registerScene("Sampler", buildSampler);
  for (auto _ : state) {
    state.PauseTiming();
    auto renderer = std::make_unique<sky::Renderer>();
    engine.addService(*renderer, sky::ServicePhase::Draw);
    engine.loadScene("Sampler");
    if (steady) {
      for (int i = 0; i < 3; ++i) engine.frame(kFrame);
      window->finish();
    }
    state.ResumeTiming();
    engine.frame(kFrame);
    window->finish();
    state.PauseTiming();
    engine.unloadScene();
    engine.removeService(*renderer);
    renderer.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RendererFirstFrame)
    ->ArgName("steady")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Encoding a drawn 1280 x 720 frame as PNG, in memory, at stb's default level
// (8) and at its fastest (5: it treats anything lower as 5), with its choice
// of row filter per row (-1) or one filter forced for every row.
void BM_EncodeScreenshotPng(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  sky::Screenshot image;
  {
    sky::Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    renderer.setViewport(size.x, size.y);
    sky::Engine engine;
    engine.addService(renderer, sky::ServicePhase::Draw);
    engine.registerScene("Block", [&](sky::Scene& s) { buildBlock(s, 3000); });
    engine.loadScene("Block");
    engine.frame(kFrame);
    image = sky::Screenshot::readFramebuffer(size.x, size.y);
    engine.unloadScene();
    engine.removeService(renderer);
  }
  const int savedLevel = stbi_write_png_compression_level, savedFilter = stbi_write_force_png_filter;
  stbi_write_png_compression_level = static_cast<int>(state.range(0));
  stbi_write_force_png_filter = static_cast<int>(state.range(1));
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    stbi_write_png_to_func(
        [](void* context, void*, int size) { *static_cast<size_t*>(context) += size_t(size); }, &bytes,
        image.width, image.height, 4, image.rgba.data(), image.width * 4);
    benchmark::DoNotOptimize(bytes);
  }
  stbi_write_png_compression_level = savedLevel;
  stbi_write_force_png_filter = savedFilter;
  state.counters["kB"] = double(bytes) / 1000.0;
}
BENCHMARK(BM_EncodeScreenshotPng)
    ->ArgNames({"level", "filter"})
    ->Args({8, -1})
    ->Args({5, -1})
    ->Args({5, 1})
    ->Args({5, 2})
    ->Args({5, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
