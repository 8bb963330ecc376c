// Cost of the motion kits in one frame: many path followers driving round a
// city block (each binary-searches its path's length table, so the cost grows
// with the followers, barely with the path), and many value tweens advancing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "platform/engine.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "platform/motion/tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Arguments: followers. One closed path of 64 points round a block 200 m across.
void BM_PathFollowers(benchmark::State& state) {
  const int followers = static_cast<int>(state.range(0));
  sky::Engine engine;
  engine.registerScene("Traffic", [followers](sky::Scene& scene) {
    sky::GameObject& route = scene.create("Route");
    auto& path = route.add<sky::SplinePath>();
    path.closed = true;
    for (int i = 0; i < 64; ++i) {
      const float angle = glm::radians(360.0f * static_cast<float>(i) / 64);
      // A wobbly ring, so the spans are uneven.
      const float radius = 100 + 15 * std::sin(5 * angle);
      scene.create("Point", &route).transform().localPosition = {radius * std::cos(angle), 0,
                                                                 radius * std::sin(angle)};
    }
    for (int i = 0; i < followers; ++i) {
      auto& car = scene.create("Car").add<sky::PathFollower>();
      car.path = &path;
      car.speed = 10 + static_cast<float>(i % 7);
      car.loop = true;
      car.startOnAwake = true;
      car.startDistance = static_cast<float>(i) * 0.37f;
    }
  });
  engine.loadScene("Traffic");
  engine.frame(kFrame);  // starts: every car is placed and moving

  for (auto _ : state) engine.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * followers);
}
BENCHMARK(BM_PathFollowers)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Arguments: tweens, half moving objects, half fading a float, all long enough to keep running.
void BM_Tweens(benchmark::State& state) {
  const int tweens = static_cast<int>(state.range(0));
  sky::Engine engine;
  float sink = 0;
  engine.registerScene("Tweens", [&](sky::Scene& scene) {
    for (int i = 0; i < tweens; ++i) {
      sky::GameObject& rocket = scene.create("Rocket");
      if (i % 2 == 0)
        scene.tweens().move(rocket, {0, 50, static_cast<float>(i)}, 1e6);
      else
        scene.tweens().value(rocket, 0, 1, 1e6, [&sink](float a) { sink += a; });
    }
  });
  engine.loadScene("Tweens");
  engine.frame(kFrame);

  for (auto _ : state) engine.scene()->tweens().advance(kFrame);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * tweens);
  if (engine.scene()->tweens().count() != static_cast<size_t>(tweens))
    state.SkipWithError("tweens ended early");
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
