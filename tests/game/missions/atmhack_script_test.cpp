/*
 * Checks that the ATM cut-scene holds its camera for five seconds, then switches it off and
 * announces the hand-over, which the listener notes with the engine time.
 */
#include "missions/atmhack_script.h"

#include <gtest/gtest.h>

#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

class AtmHack : public MissionFixture {
 protected:
  AtmHack() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      camera = &child(s, "AtmCamera");
      level.add<atmhack_script>().cutscene_camera = camera;
    });
    start();
  }
  sky::Handle<sky::GameObject> camera;
};

TEST_F(AtmHack, ShowsTheMachineForFiveSecondsThenHandsOver) {
  advance(4.9);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(listener->heard.empty());
  advance(0.2);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"atm 5s"});
}

// Switching the level off at 3 s drops the first run. The new one needs its full five seconds, so
// the only hand-over comes at 3 + 5 = 8 s.
TEST_F(AtmHack, StartsAgainWhenItsLevelComesBackOn) {
  advance(3);
  level->setActive(false);
  camera->setActive(true);
  level->setActive(true);
  advance(4.9);
  EXPECT_TRUE(camera->activeSelf());
  advance(0.2);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"atm 8s"});
}

// With nobody listening (as in the game) the cut-scene still ends.
TEST_F(MissionFixture, AnAtmHackNobodyListensToStillTurnsItsCameraOff) {
  sky::Handle<sky::GameObject> camera;
  load([&](sky::Scene& s, sky::GameObject& level) {
    camera = &child(s, "AtmCamera");
    level.add<atmhack_script>().cutscene_camera = camera;
  });
  // Switching the listener off clears its subscriptions, so the event fires with no subscriber
  // from this test.
  listener->gameObject().setActive(false);
  start();
  advance(5.1);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(listener->heard.empty());
}

}  // namespace
}  // namespace skytest
