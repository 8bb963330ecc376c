// The frame cap on the real clock: the one test here that times anything, as
// the cap is a promise about real time. Two seconds of empty frames at 60 a
// second must come within a tenth of 120 frames.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace skytest {
namespace {

TEST(FramePacer, HoldsEmptyFramesToTheCapOverTwoSeconds) {
  constexpr int kCap = 60;
  constexpr double kSeconds = 2;
  FramePacer pacer(kCap);
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kSeconds) {
    pacer.wait();
    ++frames;
  }
  EXPECT_NEAR(frames, kCap * kSeconds, kCap * kSeconds * 0.1);
}

}  // namespace
}  // namespace skytest
