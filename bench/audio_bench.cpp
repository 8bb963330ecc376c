// Cost of making the game's sounds: each recipe on its own; all of them one
// after another on one thread (what every start once paid); all of them on all
// the cores; and what a start pays now: the library built and every clip handed
// to the sound manager's sources, none made.

#include <benchmark/benchmark.h>

#include <string>

#include "content/sounds/game_sounds.h"
#include "platform/audio/sound_library.h"

namespace {

void BM_MakeSound(benchmark::State& state) {
  const sky::SoundRecipe& recipe = gameSounds()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(recipe.name));
  for (auto _ : state) benchmark::DoNotOptimize(sky::SoundLibrary::make(recipe));
}
BENCHMARK(BM_MakeSound)
    ->DenseRange(0, static_cast<int>(gameSounds().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_MakeEverySoundOnOneThread(benchmark::State& state) {
  for (auto _ : state)
    for (const sky::SoundRecipe& recipe : gameSounds())
      benchmark::DoNotOptimize(sky::SoundLibrary::make(recipe));
}
BENCHMARK(BM_MakeEverySoundOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrepareEverySound(benchmark::State& state) {
  for (auto _ : state) {
    sky::SoundLibrary library(gameSounds());
    library.prepareAll();
    benchmark::DoNotOptimize(library.madeCount());
  }
}
BENCHMARK(BM_PrepareEverySound)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start-up path: the library and one clip per sound asked for, nothing made.
void BM_LibraryAtStart(benchmark::State& state) {
  for (auto _ : state) {
    sky::SoundLibrary library(gameSounds());
    for (const sky::SoundRecipe& recipe : gameSounds()) benchmark::DoNotOptimize(library.get(recipe.name));
  }
}
BENCHMARK(BM_LibraryAtStart)->Unit(benchmark::kMicrosecond);

// A windowed start: workers begin in the background, the game needs its first
// tune at once (made by the asking thread or waited for, that clip alone).
void BM_FirstTuneWithBackgroundWork(benchmark::State& state) {
  for (auto _ : state) {
    sky::SoundLibrary library(gameSounds());
    library.prepareInBackground();
    benchmark::DoNotOptimize(library.get(sounds::kGameplayMusic)->samples().data());
    state.PauseTiming();
    library.prepareAll();  // the rest, outside the figure
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstTuneWithBackgroundWork)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
