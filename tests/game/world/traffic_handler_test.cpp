// The city's traffic clears each level's way as the level table says: its
// walkers at once, its run of cars 5 s in; and the scene has a car for every
// place a level's run names.

#include "world/traffic_handler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/levels/level_table.h"
#include "content/levels/traffic.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// One parameterised test loads a city for a given level and checks which walkers and cars are
// still active, first after two frames and then after the cars' delay. The expected results are
// written out by hand in the cases, not read from the level table, so a changed table entry shows
// up as a failure. A separate test compares the table with the number of cars the scene builds.
constexpr int kNone = -1;

struct Case {
  const char* name;
  int level;
  // Zero-based indices into the handler's trafficCars, for runs that end before the last car.
  std::set<int> carsOff;
  int offFrom;  // every car from this one to the last is off too; kNone: no such run
  bool civiliansOff;
};

class TrafficThinningTest : public testing::TestWithParam<Case> {
 protected:
  TrafficThinningTest() {
    // The level is global state, so it is set before the scene loads and put back to 0 in the
    // destructor to keep it from leaking into later tests.
    GameConstants::currentLevel = GetParam().level;
    engine.registerScene("City", [this](sky::Scene& s) {
      handler = &buildTraffic(s, s.create("Environment"), {.walkers = 2});
    });
    engine.loadScene("City");
  }
  ~TrafficThinningTest() override { GameConstants::currentLevel = 0; }

  // With offFrom = 2, car 1 stays and cars 2, 3 and on are off. The kNone check is needed because
  // any index is >= -1, which would otherwise mark all the cars as off.
  bool off(int car) const {
    const Case& c = GetParam();
    return c.carsOff.contains(car) || (c.offFrom != kNone && car >= c.offFrom);
  }

  sky::Engine engine;
  TestClock clock{engine};
  TrafficHandler* handler = nullptr;
};

TEST_P(TrafficThinningTest, ClearsTheLevelsWalkersAtOnceAndItsCarsFiveSecondsIn) {
  const Case& c = GetParam();
  clock.frames(2);
  for (const sky::Handle<sky::GameObject>& walker : handler->civilians)
    EXPECT_EQ(walker->activeSelf(), !c.civiliansOff) << walker->name;
  for (const sky::Handle<sky::GameObject>& car : handler->trafficCars)
    EXPECT_TRUE(car->activeSelf()) << car->name << " is still driving before the 5 s are up";
  // This comes on top of the two frames already run, so the delay has fully passed when the cars
  // are checked.
  clock.advance(TrafficHandler::kCarsDelay);
  for (size_t i = 0; i < handler->trafficCars.size(); ++i)
    EXPECT_EQ(handler->trafficCars[i]->activeSelf(), !off(static_cast<int>(i))) << "car " << i;
}

// Levels 1 and 17 expect nothing to be switched off, which catches thinning applied where no run
// is set.
INSTANTIATE_TEST_SUITE_P(
    Levels, TrafficThinningTest,
    testing::Values(Case{"Tutorial", 0, {}, 2, false}, Case{"AtmHeist", 1, {}, kNone, false},
                    Case{"SideStreet", 2, {0, 1}, kNone, false}, Case{"Crossroads", 4, {3}, kNone, false},
                    Case{"HospitalRoad", 6, {2, 3, 4}, kNone, false},
                    Case{"SecondPoliceStation", 9, {}, 2, false}, Case{"Museum", 10, {}, kNone, true},
                    Case{"MarketStreet", 16, {2}, kNone, false}, Case{"RobotBattle", 17, {}, kNone, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TrafficThinning, TheSceneHasACarForEveryPlaceALevelsRunNames) {
  sky::Engine engine;
  TrafficHandler* handler = nullptr;
  engine.registerScene("City", [&](sky::Scene& s) { handler = &buildTraffic(s, s.create("Environment")); });
  engine.loadScene("City");
  const auto levels = levelTable();
  for (size_t n = 0; n < levels.size(); ++n) {
    const TrafficThinning& run = levels[n].traffic;
    // Without a run there is no place to check, whatever firstCar holds.
    if (run.cars == 0) continue;
    // An open-ended run needs just its first car to exist: starting at 2, that takes 3 cars. A run
    // of 3 cars from 2 covers 2, 3 and 4, so it takes 5.
    const size_t needed = run.cars == TrafficThinning::kToTheLast
                              ? static_cast<size_t>(run.firstCar) + 1
                              : static_cast<size_t>(run.firstCar + run.cars);
    EXPECT_GE(handler->trafficCars.size(), needed) << "level " << n;
  }
}

}  // namespace
}  // namespace skytest
