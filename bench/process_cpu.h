#pragma once
// Processor time of the whole process (every thread: the software renderer's
// too), in milliseconds. On a busy machine wall time per frame swings with
// the other load; the work a frame takes swings much less, so the drawing
// benchmarks report it beside their time as "cpuMs/frame".

#include <benchmark/benchmark.h>

#include <ctime>

inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Started before the timed loop; report() after it.
struct ProcessCpuPerFrame {
  double start = processCpuMs();
  void report(benchmark::State& state) const {
    if (state.iterations() > 0)
      state.counters["cpuMs/frame"] = (processCpuMs() - start) / double(state.iterations());
  }
};
