// Cost of a frame that carries many running timed sequences, either all
// waiting (a long wait: idle, they should cost nothing) or all resuming every
// frame (a zero wait). Layouts: objects whose component runs 100 sequences
// each, and objects whose component runs one; 10,000 and 100,000 sequences.
// Then the cost of unloading a scene full of sequence owners.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Looper : public sky::Component {
 public:
  Looper(int sequences, double waitSeconds, int64_t* resumes)
      : sequences_(sequences), waitSeconds_(waitSeconds), resumes_(resumes) {}

 protected:
  void onStart() override {
    for (int i = 0; i < sequences_; ++i) startSequence("Loop", loop());
  }

 private:
  sky::Sequence loop() {
    for (;;) {
      co_await sky::wait(waitSeconds_);
      ++*resumes_;
    }
  }

  int sequences_;
  double waitSeconds_;
  int64_t* resumes_;
};

// Arguments: objects, sequences per object, 1 if every sequence resumes each frame.
void BM_FrameWithSequences(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int perObject = static_cast<int>(state.range(1));
  const bool resumeEveryFrame = state.range(2) != 0;
  const double waitSeconds = resumeEveryFrame ? 0.0 : 1e9;

  int64_t resumes = 0;
  sky::Engine engine;
  engine.registerScene("Sequences", [&](sky::Scene& scene) {
    for (int i = 0; i < objects; ++i) scene.create("Looper").add<Looper>(perObject, waitSeconds, &resumes);
  });
  engine.loadScene("Sequences");
  engine.frame(kFrame);  // starts: every sequence runs up to its first wait
  engine.frame(kFrame);

  resumes = 0;
  for (auto _ : state) engine.frame(kFrame);

  const auto frames = static_cast<double>(state.iterations());
  state.counters["resumes/frame"] = static_cast<double>(resumes) / frames;
  const int64_t expected =
      resumeEveryFrame ? static_cast<int64_t>(objects) * perObject * state.iterations() : 0;
  if (resumes != expected) state.SkipWithError("sequences did not resume as expected");
}
BENCHMARK(BM_FrameWithSequences)
    ->ArgNames({"objects", "perObject", "resumeEveryFrame"})
    ->Args({100, 100, 0})
    ->Args({100, 100, 1})
    ->Args({10000, 1, 0})
    ->Args({10000, 1, 1})
    ->Args({1000, 100, 0})
    ->Args({100000, 1, 0})
    ->Unit(benchmark::kMicrosecond);

// Unloading a scene between frames, with and without a running sequence on
// every object. Building the scene is not timed.
// Arguments: objects, sequences per object.
void BM_UnloadScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int perObject = static_cast<int>(state.range(1));
  int64_t resumes = 0;
  sky::Engine engine;
  engine.registerScene("Full", [&](sky::Scene& scene) {
    for (int i = 0; i < objects; ++i) scene.create("Looper").add<Looper>(perObject, 1e9, &resumes);
  });

  for (auto _ : state) {
    state.PauseTiming();
    engine.loadScene("Full");
    engine.frame(kFrame);  // starts the sequences
    state.ResumeTiming();
    engine.unloadScene();
  }
}
BENCHMARK(BM_UnloadScene)
    ->ArgNames({"objects", "perObject"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
