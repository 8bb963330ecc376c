// "Loading" stands between two visits of the gameplay scene: a second after it
// starts, the gameplay scene replaces it and opens what the flags ask for.

#include <gtest/gtest.h>

#include "tests/game/gameplay_fixture.h"

namespace skytest {
namespace {

TEST_F(GamePlayFixture, LoadingOpensTheGamePlaySceneASecondLater) {
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 3;
  engine.loadScene("Loading");
  clock.frames(1);
  ASSERT_EQ(scene().name(), "Loading");
  EXPECT_EQ(scene().checkSetup(), 0);
  clock.advance(0.9);
  EXPECT_EQ(scene().name(), "Loading");
  clock.advance(0.2);
  clock.frames(2);  // built in the background, then swapped in
  EXPECT_EQ(scene().name(), "GamePlay");
  EXPECT_TRUE(isOn("Levels"));  // the router opened the level
  EXPECT_FALSE(GameConstants::PlayLevel);
}

}  // namespace
}  // namespace skytest
