// The frame cap on the real clock: the one test here that times anything, as
// the cap is a promise about real time. Two seconds of empty frames at 60 a
// second must come within a tenth of 120 frames.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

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

struct RateCase {
  const char* name;
  int cap;
  bool vsync;
  int refresh;
  int paced;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class PacedRate : public testing::TestWithParam<RateCase> {};

TEST_P(PacedRate, LeavesTheBeatToVsyncThatHoldsAtTheCap) {
  const RateCase& c = GetParam();
  EXPECT_EQ(FramePacer::rateFor(c.cap, c.vsync, c.refresh), c.paced);
}

INSTANTIATE_TEST_SUITE_P(Table, PacedRate,
                         testing::Values(RateCase{"NoVsyncTheCap", 60, false, 60, 60},
                                         RateCase{"VsyncAtTheCapPacesJustAbove", 60, true, 60, 63},
                                         RateCase{"VsyncSlowerThanTheCap", 120, true, 60, 126},
                                         RateCase{"CapBelowTheRefresh", 30, true, 60, 30},
                                         RateCase{"RefreshUnknownTheCap", 60, true, 0, 60},
                                         RateCase{"Unlimited", 0, true, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
