#pragma once
// A 1280 x 720 offscreen GL context for the drawing benchmarks, without vsync;
// null (and the benchmark marked as skipped with the reason) when there is none.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/gl_window.h"

inline std::unique_ptr<sky::GlWindow> openOffscreenWindow(benchmark::State& state, int framesInFlight = 2) {
  sky::GlWindow::Settings settings;
  settings.vsync = false;
  settings.display = sky::GlWindow::Display::Offscreen;
  settings.framesInFlight = framesInFlight;
  auto opened = sky::GlWindow::open(settings);
  if (!opened.window) state.SkipWithError(("no GL context: " + opened.message).c_str());
  return std::move(opened.window);
}
