#pragma once
// The drawing benchmarks draw at the quality they choose; SKYGUARD_ANTIALIASING
// (none, fxaa or msaa4) overrides how edges are smoothed, SKYGUARD_SHADOWS
// (on or off) whether the sun casts shadows and SKYGUARD_ANISOTROPY (1..16)
// the texture filtering, so one benchmark can be measured in each mode
// without a build per mode:
//   SKYGUARD_ANTIALIASING=none build-release/bench/skyguard_bench --benchmark_filter=Level30CriminalsDrawn

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/render/renderer.h"

// Applies the overrides, if any; a value they do not know fails the benchmark.
inline void applyBenchQuality(sky::Renderer& renderer, benchmark::State& state) {
  using Antialiasing = sky::RenderQuality::Antialiasing;
  if (const char* anisotropy = std::getenv("SKYGUARD_ANISOTROPY"); anisotropy && *anisotropy) {
    const int n = std::atoi(anisotropy);
    if (n < 1 || n > 16) state.SkipWithError("SKYGUARD_ANISOTROPY is a whole number from 1 to 16");
    renderer.quality.anisotropy = n;
  }
  if (const char* shadows = std::getenv("SKYGUARD_SHADOWS"); shadows && *shadows) {
    const std::string on = shadows;
    if (on != "on" && on != "off") state.SkipWithError(("SKYGUARD_SHADOWS is on or off, not " + on).c_str());
    renderer.quality.shadows = on == "on";
  }
  const char* asked = std::getenv("SKYGUARD_ANTIALIASING");
  if (!asked || !*asked) return;
  const std::string name = asked;
  if (name == "none")
    renderer.quality.antialiasing = Antialiasing::None;
  else if (name == "fxaa")
    renderer.quality.antialiasing = Antialiasing::Fxaa;
  else if (name == "msaa4")
    renderer.quality.antialiasing = Antialiasing::Msaa4;
  else {
    state.SkipWithError(("SKYGUARD_ANTIALIASING is none, fxaa or msaa4, not " + name).c_str());
  }
}
