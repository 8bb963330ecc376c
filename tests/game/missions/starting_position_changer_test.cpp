/*
 * Checks that a person shared by several levels is moved to the place marked for the level in
 * GameConstants::currentLevel. play() sets that level before it loads the scene, builds three
 * levels' places and one person, and runs two frames so that the move is done when the test looks.
 */
#include "missions/starting_position_changer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// Three levels' places, each marked by the first child of the level's own
// child: level n's marker stands at x = 10 n, turned 30 n degrees.
class StartingPosition : public testing::Test {
 protected:
  // currentLevel is static, so it is reset on both sides of a test to keep one test's level out of
  // the next.
  StartingPosition() { GameConstants::reset(); }
  ~StartingPosition() override { GameConstants::reset(); }

  void play(int level) {
    GameConstants::currentLevel = level;
    engine.registerScene("Places", [this](sky::Scene& s) {
      sky::GameObject& levels = s.create("Levels");
      for (int n = 0; n < 3; ++n) {
        sky::GameObject& place = s.create("Level" + std::to_string(n), &levels);
        place.transform().localPosition = {0, 0, 100};  // the level's own object stands elsewhere
        sky::GameObject& marker = s.create("Marker", &place);
        // The -100 cancels the level's own 100, so the marker's world z is 0; taking the level's
        // object instead would show as z = 100.
        marker.transform().localPosition = {10.0f * static_cast<float>(n), 0, -100};
        marker.transform().localRotation = turn(30.0f * static_cast<float>(n));
        s.create("NotTheMarker", &place).transform().localPosition = {-5, -5, -5};
      }
      sky::GameObject& shared = s.create("SharedPerson");
      shared.transform().localPosition = {1, 2, 3};
      shared.add<StartingPositionChanger>().Levels = &levels;
      person = &shared;
    });
    engine.loadScene("Places");
    clock.frames(2);
  }
  static glm::quat turn(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

  sky::Engine engine;
  TestClock clock{engine};
  sky::Handle<sky::GameObject> person;
};

TEST_F(StartingPosition, TakesThePlaceOfTheLevelBeingPlayedFirstLevelIncluded) {
  for (const int level : {0, 2}) {
    SCOPED_TRACE(level);
    play(level);
    const glm::vec3 at = person->transform().position();
    EXPECT_NEAR(at.x, 10.0f * static_cast<float>(level), 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    const glm::quat facing = person->transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(facing, turn(30.0f * static_cast<float>(level)))), 1, 1e-4f);
  }
}

TEST_F(StartingPosition, ALevelWithoutAPlaceIsReportedAndLeavesThePersonWhereTheSceneStoodIt) {
  sky::log::LogCapture log;
  // Only levels 0 to 2 are built, so level 5 has no child to look up.
  play(5);
  EXPECT_EQ(person->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(log.contains("marks no place for level 5", sky::log::Level::Error));
}

}  // namespace
}  // namespace skytest
