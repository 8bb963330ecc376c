// Cost of drawing a city block: a few thousand boxes of several heights, the
// whole block in view, at 1280 x 720 on whatever GL the machine offers
// (llvmpipe on a machine without a graphics card). Each frame waits for the
// picture to be finished, so the time includes the drawing itself.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/offscreen_window.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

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
    sky::Engine engine;
    engine.addService(renderer);
    const int boxes = static_cast<int>(state.range(0));
    engine.registerScene("Block", [&](sky::Scene& s) { buildBlock(s, boxes); });
    engine.loadScene("Block");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);  // uploads and first-use costs
    window->finish();

    for (auto _ : state) {
      engine.frame(kFrame);
      window->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["drawn"] = renderer.stats().meshesDrawn;
    state.counters["triangles"] = double(renderer.stats().triangles);
    engine.registerScene("Empty", [](sky::Scene&) {});
    engine.loadScene("Empty");
    engine.removeService(renderer);
  }
}
BENCHMARK(BM_DrawCityBlock)
    ->ArgName("boxes")
    ->Arg(3000)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
