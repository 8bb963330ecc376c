// Cost of the frame loop itself: components whose class has per-frame work
// (an empty onUpdate, called every frame), and components without any
// per-frame hook, which the frame should not visit at all.

#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Distinct behaviour types, as a real object carries different components.
template <int Kind>
class Idle : public sky::Component {
 protected:
  void onUpdate() override {}
};

// Argument: number of objects, each with three idle components.
void BM_FrameIdleComponents(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  sky::Engine engine;
  engine.registerScene("Idle", [&](sky::Scene& scene) {
    for (int i = 0; i < objects; ++i) {
      sky::GameObject& object = scene.create("Idle");
      object.add<Idle<0>>();
      object.add<Idle<1>>();
      object.add<Idle<2>>();
    }
  });
  engine.loadScene("Idle");
  engine.frame(kFrame);  // runs the starts

  for (auto _ : state) engine.frame(kFrame);
  state.counters["components"] = objects * 3;
}
BENCHMARK(BM_FrameIdleComponents)->ArgName("objects")->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A component that only reacts to being switched on and off, as most do.
class NoFrameWork : public sky::Component {
 public:
  int enables = 0;

 protected:
  void onEnable() override { ++enables; }
};

// Argument: number of objects, each with one component without per-frame hooks.
// The frame is 1/50 s so that every frame runs one physics step too.
void BM_FrameComponentsWithoutHooks(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  sky::Engine engine;
  engine.registerScene("Quiet", [&](sky::Scene& scene) {
    for (int i = 0; i < objects; ++i) scene.create("Quiet").add<NoFrameWork>();
  });
  engine.loadScene("Quiet");
  engine.frame(sky::Time::fixedDeltaTime);  // runs the starts

  for (auto _ : state) engine.frame(sky::Time::fixedDeltaTime);
  state.counters["components"] = objects;
}
BENCHMARK(BM_FrameComponentsWithoutHooks)
    ->ArgName("objects")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
