/*
 * Plays the opening of the roof-top fire level in a small scene and checks the hand-over: three
 * staged objects are shown at first, and once the delay has passed four real ones replace them.
 * The fixture builds and starts the level; each test then advances time and compares both groups
 * through expectStaged.
 */
#include "missions/roof_top_fire_handler.h"

#include <gtest/gtest.h>

#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

class RoofTopFire : public MissionFixture {
 protected:
  RoofTopFire() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      auto& fire = level.add<RoofTopFireHandler>();
      fire.delay = 3;
      fire.cutSceneCam = staged[0] = &child(s, "FireCamera");
      fire.dummyAmbulance = staged[1] = &child(s, "ArrivingAmbulance");
      fire.dummyFireCar = staged[2] = &child(s, "ArrivingFireEngine");
      fire.realAmbulance = real[0] = &child(s, "Ambulance", false);
      fire.realFireCar = real[1] = &child(s, "FireEngine", false);
      fire.characters = real[2] = &child(s, "Crews", false);
      fire.pickingPoint = real[3] = &child(s, "PickUpSpot", false);
    });
    start();
  }
  // The two groups must be exact opposites, so a swap that is only half done fails on the object
  // named in the message.
  void expectStaged(bool on) {
    for (auto& o : staged) EXPECT_EQ(o->activeSelf(), on) << o->name;
    for (auto& o : real) EXPECT_EQ(o->activeSelf(), !on) << o->name;
  }
  sky::Handle<sky::GameObject> staged[3], real[4];
};

TEST_F(RoofTopFire, TheRealCrewsAndThePickUpSpotTakeOverAfterTheDelay) {
  advance(2.9);
  expectStaged(true);
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene3"});
  // 2.9 + 0.2 = 3.1 s, just past the delay of 3, so the two checks enclose the moment of the swap.
  advance(0.2);
  expectStaged(false);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"fire 3s"});
  EXPECT_TRUE(playingTracks().empty());
}

TEST_F(RoofTopFire, RunsOnceEvenWhenItsLevelIsSwitchedOffAndOnAgain) {
  advance(1);
  level->setActive(false);
  level->setActive(true);
  advance(5);
  EXPECT_TRUE(listener->heard.empty());  // the opening was cut short and does not start over
  expectStaged(true);
}

}  // namespace
}  // namespace skytest
