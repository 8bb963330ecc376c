/*
 * Plays a staged car crash on a simulated clock and checks when each part of it happens. The
 * fixture fills in the handler while its level is still off, begin sets the time of the hit and
 * switches the level on, and the tests then step the clock and read sounds, object states and the
 * listener's notes. One test runs for each timing row, and another switches the level off and on
 * midway and expects the whole sequence again.
 */
#include "missions/accident_handler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

// With a start delay of 1 s, a timeOfHit of 2 puts the crash sound at 1 + 2 - 0.5 = 2.5 s, the
// impact at 3 s and the hand-over at 4 s.
struct AccidentCase {
  const char* name;
  float timeOfHit;
  double crashHeardAt, impactShowsAt;  // seconds after the start
  const char* handOver;
};

class Accident : public MissionFixture, public testing::WithParamInterface<AccidentCase> {
 protected:
  static constexpr float kTimeDelay = 1;

  Accident() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      auto& accident = level.add<AccidentHandler>();
      accident.fastCar = &child(s, "FastCar");
      accident.slowCar = &child(s, "SlowCar");
      slowCar = &follower(s, *accident.slowCar);
      accident.hitParticle = &child(s, "Crash", false);
      accident.dyingPerson = &child(s, "Driver", false);
      accident.damagedCar = &child(s, "Wreck", false);
      accident.cutSceneCam = &child(s, "Camera");
      accident.dummySpot = &child(s, "PickUpSpot", false);
      accident.timeDelay = kTimeDelay;
      handler = &accident;
    });
  }
  // Counts from the moment saved in begin and rounds to hundredths, which takes off the drift of
  // summed frame steps.
  double now() const { return std::round((engine.time().time - started) * 100) / 100; }
  void begin(float timeOfHit) {
    // The time of the hit must be in place before start, because switching the level on sets the
    // sequence going.
    handler->timeOfHit = timeOfHit;
    started = engine.time().time;
    start();
  }

  sky::Handle<AccidentHandler> handler;
  sky::Handle<sky::PathFollower> slowCar;
  double started = 0;
};

TEST_P(Accident, TheCrashIsHeardHalfASecondBeforeTheImpactShowsAndASecondLaterThePlayerTakesOver) {
  const AccidentCase& c = GetParam();
  begin(c.timeOfHit);
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene1"});
  EXPECT_TRUE(sound->carEngine->isPlaying());
  advance(kTimeDelay - 0.05);
  EXPECT_FALSE(slowCar->moving());
  // -1 means not seen yet. If an event never comes, the value stays at -1 and the comparison with
  // the expected time fails.
  double crashHeard = -1, impactShown = -1;
  clock.advanceUntil(6, [&] {
    if (crashHeard < 0 && sound->carCrash->isPlaying()) {
      crashHeard = now();
      EXPECT_TRUE(slowCar->moving()) << "the slow car set off first";
      EXPECT_FALSE(sound->carEngine->isPlaying());
    }
    if (impactShown < 0 && handler->hitParticle->activeSelf()) impactShown = now();
    return !listener->heard.empty();
  });
  EXPECT_NEAR(crashHeard, c.crashHeardAt, 0.02);
  EXPECT_NEAR(impactShown, c.impactShowsAt, 0.02);
  EXPECT_EQ(listener->heard, std::vector<std::string>{c.handOver});
  for (const auto* gone :
       {&handler->cutSceneCam, &handler->fastCar, &handler->slowCar, &handler->hitParticle})
    EXPECT_FALSE((*gone)->activeSelf()) << (*gone)->name;
  for (const auto* shown : {&handler->damagedCar, &handler->dyingPerson, &handler->dummySpot})
    EXPECT_TRUE((*shown)->activeSelf()) << (*shown)->name;
  EXPECT_TRUE(playingTracks().empty());
}

// Below half a second the wait before the crash is negative: it ends at the
// next frame, so the crash is heard as the slow car sets off.
const AccidentCase kAccidents[] = {
    {"AsTimed", 2, 2.5, 3, "accident 4s"},
    {"HitAlmostAtOnce", 0.2f, 1 + TestClock::kFrame, 1.5 + TestClock::kFrame, "accident 2.5s"},
};
INSTANTIATE_TEST_SUITE_P(TimesOfHit, Accident, testing::ValuesIn(kAccidents),
                         [](const testing::TestParamInfo<AccidentCase>& info) { return info.param.name; });

// The first run is cut off at 2 s, before its hand-over at 4 s. The second counts from 2 s, so
// nothing may be heard at 5.9 s and the note comes at 2 + 4 = 6 s. The full comparison of the list
// also catches a leftover first run, which would add a note of its own.
TEST_F(Accident, StartsOverWhenItsLevelComesBackOn) {
  begin(2);
  advance(2);
  level->setActive(false);
  handler->cutSceneCam->setActive(true);
  level->setActive(true);
  advance(3.9);
  EXPECT_TRUE(listener->heard.empty());
  advance(0.2);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"accident 6s"});
}

}  // namespace
}  // namespace skytest
