/*
 * Times a chain of exploding cars, each turning into a wreck shortly after its blast. A test calls
 * build with the delays, which makes the scene and switches the level on, and then either calls
 * watch to record when things first appear or steps the clock to see the sequence end. Recorded
 * times count from the start of the level.
 */
#include "missions/car_blast_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

struct BlastCase {
  const char* name;
  float delays[CarBlastHandler::kBlasts];
  std::vector<double> blastsAt;  // each car's explosion switching on, seconds after the start
};

class CarBlasts : public MissionFixture, public testing::WithParamInterface<BlastCase> {
 protected:
  // The delays come in as an argument and not from GetParam, because the plain TEST_F below has no
  // parameter to read. The scene builder holds them by reference, so it has to run before this
  // call returns.
  void build(const float (&delays)[CarBlastHandler::kBlasts]) {
    load([&](sky::Scene& s, sky::GameObject& level) {
      auto& blasts = level.add<CarBlastHandler>();
      // The three lists run in step: index k must mean the same car, its wreck and its blast in
      // all of them.
      for (size_t k = 0; k < CarBlastHandler::kBlasts; ++k) {
        blasts.cars.emplace_back(&child(s, "Car"));
        blasts.burnedCars.emplace_back(&child(s, "Wreck", false));
        blasts.explosion.emplace_back(&child(s, "Blast", false));
      }
      blasts.explosion1Time = delays[0];
      blasts.explosion2Time = delays[1];
      blasts.explosion3Time = delays[2];
      handler = &blasts;
    });
    started = engine.time().time;
    start();
  }
  // Plays on for `seconds`, writing down when each blast and each wreck first shows.
  void watch(double seconds) {
    // -1 marks a blast or wreck that has not shown. Filling both lists again lets each call record
    // afresh.
    blastsAt.assign(CarBlastHandler::kBlasts, -1);
    wrecksAt.assign(CarBlastHandler::kBlasts, -1);
    clock.advanceUntil(seconds, [&] {
      const double now = engine.time().time - started;
      for (size_t k = 0; k < CarBlastHandler::kBlasts; ++k) {
        if (blastsAt[k] < 0 && handler->explosion[k]->activeSelf()) blastsAt[k] = now;
        if (wrecksAt[k] < 0 && handler->burnedCars[k]->activeSelf()) {
          wrecksAt[k] = now;
          EXPECT_FALSE(handler->cars[k]->activeSelf()) << "car " << k << " still stands beside its wreck";
        }
      }
      // Never asks to stop early, so the full time is played even after the last wreck is seen.
      return false;
    });
  }
  sky::Handle<CarBlastHandler> handler;
  double started = 0;
  std::vector<double> blastsAt, wrecksAt;
};

TEST_P(CarBlasts, EachCarWaitsItsDelayAfterTheOneBeforeThenBurnsOutHalfASecondLater) {
  build(GetParam().delays);
  watch(12);
  // Each wait ends on the frame after it is over, so a blast may come a few frames late.
  for (size_t k = 0; k < CarBlastHandler::kBlasts; ++k) {
    EXPECT_NEAR(blastsAt[k], GetParam().blastsAt[k], 0.08) << k;
    // The wreck is measured from the recorded blast and not from the table, so lateness built up
    // over earlier waits drops out and the tolerance can be tighter.
    EXPECT_NEAR(wrecksAt[k], blastsAt[k] + 0.5, 0.04) << k;
  }
}

// A blast takes one second before the next delay begins. With delays of 1, 2 and 0.5 the blasts
// come at 1, then 1 + 1 + 2 = 4, then 4 + 1 + 0.5 = 5.5 s.
const BlastCase kBlastCases[] = {
    {"NoDelaysStillSpaceTheBlastsASecondApart", {0, 0, 0}, {0, 1, 2}},
    {"DelaysCountFromTheEndOfTheBlastBefore", {1, 2, 0.5f}, {1, 4, 5.5}},
};
INSTANTIATE_TEST_SUITE_P(Delays, CarBlasts, testing::ValuesIn(kBlastCases),
                         [](const testing::TestParamInfo<BlastCase>& info) { return info.param.name; });

// The last blast comes at 2 s and takes its second like the others, so one sequence is still
// running at 2.9 s and none at 3.1 s.
TEST_F(CarBlasts, WithNoDelaysTheBlastsAreOverThreeSecondsAfterTheStart) {
  build({0, 0, 0});
  advance(2.9);
  EXPECT_EQ(handler->runningSequences(), 1);
  advance(0.2);
  EXPECT_EQ(handler->runningSequences(), 0);
  EXPECT_TRUE(listener->heard.empty()) << "the blasts hand nothing over";
}

}  // namespace
}  // namespace skytest
