// Cost of the frame loop itself: every active component gets its per-frame,
// after-frame and physics-step calls even when they do nothing.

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

}  // namespace
