// Cost of making the game's sounds: each recipe on its own, and all of them,
// as a loading screen that prepares every sound would pay.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/sound_library.h"

namespace {

void BM_MakeSound(benchmark::State& state) {
  const sky::SoundLibrary::Recipe& recipe = sky::SoundLibrary::recipes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(recipe.name));
  for (auto _ : state) benchmark::DoNotOptimize(sky::SoundLibrary::make(recipe));
}
BENCHMARK(BM_MakeSound)
    ->DenseRange(0, static_cast<int>(sky::SoundLibrary::recipes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_MakeEverySound(benchmark::State& state) {
  for (auto _ : state)
    for (const sky::SoundLibrary::Recipe& recipe : sky::SoundLibrary::recipes())
      benchmark::DoNotOptimize(sky::SoundLibrary::make(recipe));
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
