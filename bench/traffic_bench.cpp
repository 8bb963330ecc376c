// Cost of the city's traffic: the game's city with 40 cars driving their loops
// and 60 passers-by walking the pavements, then twice and four times as many.
// BM_TrafficFrame: one physics step of it all (the cars' drivers and wheels,
// the walkers' minds, the crowd on the navigation mesh, the bodies and sensors
// in the simulation), beside the city alone (scale 0), so the difference is the
// traffic's. BM_TrafficDrawn: the same drawn at 1280 x 720 at the standard
// quality from above the middle of the city, on whatever GL the machine offers
// (llvmpipe without a graphics card), each frame waiting for its picture.

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "app/game_services.h"
#include "bench/bench_quality.h"
#include "bench/offscreen_window.h"
#include "content/city/city_block.h"
#include "content/levels/traffic.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/renderer.h"

namespace {

constexpr int kCars = 40;
constexpr int kWalkers = 60;
constexpr double kDrawnFrame = 1.0 / 60;

struct TrafficCity {
  sky::NavigationWorld navigation;
  sky::PhysicsWorld physics;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;

  static sky::NavigationWorld::Settings crowdOf(int walkers) {
    sky::NavigationWorld::Settings settings = GameServices::walkersArea();
    settings.maxAgents = std::max(settings.maxAgents, walkers);
    return settings;
  }

  explicit TrafficCity(int scale, sky::Renderer* renderer = nullptr) : navigation(crowdOf(kWalkers * scale)) {
    sky::log::setConsoleLevel(sky::log::Level::Warn);
    engine.setPrefs(*prefs);
    engine.addService(navigation, sky::ServicePhase::Simulation);
    engine.addService(physics, sky::ServicePhase::Simulation);
    if (renderer) engine.addService(*renderer, sky::ServicePhase::Draw);
    engine.registerScene("City", [scale](sky::Scene& s) {
      sky::GameObject& environment = s.create("Environment");
      buildCityBlock(s, {}, &environment);
      if (scale > 0) buildTraffic(s, environment, {.cars = kCars * scale, .walkers = kWalkers * scale});
      sky::GameObject& camera = s.create("Camera");
      camera.transform().localPosition = {0, 70, -95};
      camera.transform().localRotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0));
      camera.add<sky::Camera>(sky::Camera::Settings{.fieldOfView = 55});
      s.create("Sun").add<sky::DirectionalLight>().transform().localRotation =
          glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0.4f, 0));
    });
    engine.loadScene("City");
    // The mesh is built, every walker is on it and under way, every car has left its start.
    for (int i = 0; i < 150; ++i) engine.frame(sky::Time::fixedDeltaTime);
  }
  ~TrafficCity() {
    engine.unloadScene();
    engine.frame(sky::Time::fixedDeltaTime);
    sky::log::setConsoleLevel(sky::log::Level::Info);
  }
};

void BM_TrafficFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  TrafficCity city(scale);
  for (auto _ : state) city.engine.frame(sky::Time::fixedDeltaTime);
  state.counters["cars"] = kCars * scale;
  state.counters["walkers"] = static_cast<double>(city.navigation.crowdCount());
}
BENCHMARK(BM_TrafficFrame)->ArgName("scale")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_TrafficDrawn(benchmark::State& state) {
  const std::unique_ptr<sky::GlWindow> window = openOffscreenWindow(state);
  if (!window) return;
  const int scale = static_cast<int>(state.range(0));
  sky::Renderer renderer;
  renderer.quality = sky::RenderQuality::standard();
  applyBenchQuality(renderer, state);
  const glm::ivec2 size = window->drawableSize();
  renderer.setViewport(size.x, size.y);
  {
    TrafficCity city(scale, &renderer);
    for (int i = 0; i < 5; ++i) city.engine.frame(kDrawnFrame);  // uploads and first-use costs
    window->finish();
    for (auto _ : state) {
      city.engine.frame(kDrawnFrame);
      window->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["meshes"] = renderer.stats().meshesDrawn;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    city.engine.removeService(renderer);
  }
}
BENCHMARK(BM_TrafficDrawn)
    ->ArgName("scale")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
