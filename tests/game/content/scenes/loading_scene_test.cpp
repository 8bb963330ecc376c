// "Loading" stands between two visits of the gameplay scene: a second after it
// starts, the gameplay scene replaces it and opens what the flags ask for.

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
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

TEST_F(GamePlayFixture, TheLoadingCoverHasItsMusicUntilItGoes) {
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 3;
  engine.loadScene("Loading");
  clock.frames(1);
  ASSERT_EQ(scene().name(), "Loading");
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_TRUE(SoundManager::instance->loadingCoverSound->isPlaying());

  // The level opens under its own cover, then the cover goes and takes its music along.
  clock.advance(1.1);
  clock.frames(2);
  ASSERT_EQ(scene().name(), "GamePlay");
  ASSERT_TRUE(SoundManager::instance);
  const sky::AudioSource& music = *SoundManager::instance->loadingCoverSound;
  EXPECT_TRUE(music.isPlaying());
  clock.advance(7);
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace skytest
