/*
 * Checks which volume the sound manager gives each sound, when sounds start, pause, resume or stay
 * as they are, and which flags hold them back. Each test loads a small scene in which every source
 * the manager lists gets a one-second clip, then calls the manager and reads the result off the
 * sources. Preferences live in memory, and tests that need saved values write them before loading,
 * because the manager reads its volumes when it is created. Playback advances only when a test
 * runs frames, so positions can be compared exactly.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/my_player_prefs.h"

namespace skytest {
namespace {

using Source = SoundManager::Source;

// A second of quiet tone: long enough that a source is still playing a frame later.
sky::ClipRef testClip() {
  return std::make_shared<sky::AudioClip>("test", std::vector<int16_t>(44100, 1000));
}

// The constructor only registers the scene. Nothing is built until load(), which leaves a test
// room to fill prefs first.
class SoundManagerTest : public testing::Test {
 protected:
  SoundManagerTest() {
    engine.setPrefs(*prefs);
    engine.registerScene("Sound", [this](sky::Scene& s) {
      sky::GameObject& root = s.create("SoundManager");
      manager = &root.add<SoundManager>();
      // Walking the manager's own list through pointers to members fills every slot, so a source
      // added to that list gets its child object here without a change to this fixture.
      for (const SoundManager::Slot& slot : SoundManager::kSources)
        manager->*slot.source = &s.create(std::string(slot.field), &root)
                                     .add<sky::AudioSource>(sky::AudioSource::Settings{.clip = testClip()});
    });
  }
  void load() { engine.loadScene("Sound"); }
  // Each frame is 0.1 s. Three of them make 0.3 s, well inside the one-second clip, so a source
  // started before them has not run out.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.1);
  }

  // Declared before engine, so it is destroyed after the engine that uses it.
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  // Null until load() has run the scene builder, so a test must load before it touches the
  // manager.
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, AFreshInstallPlaysMusicAtPointFourAndEffectsAtPointEight) {
  load();
  EXPECT_EQ(SoundManager::instance.get(), manager);
  manager->SetGp(true);
  manager->PlayButtonClickSound();
  // Nothing is saved in the fresh preferences, so these are the manager's own defaults.
  EXPECT_FLOAT_EQ(manager->gp->volume(), 0.4f);
  EXPECT_FLOAT_EQ(manager->buttonClickSound->volume(), 0.8f);
  EXPECT_TRUE(manager->gp->isPlaying());
  EXPECT_TRUE(manager->buttonClickSound->isPlaying());
  EXPECT_EQ(engine.scene()->checkSetup(), 0);
}

TEST_F(SoundManagerTest, SavedVolumesAreReadWhenCreated) {
  prefs->setFloat(MyPlayerPrefs::musicValue, 0.25f);
  prefs->setFloat(MyPlayerPrefs::fxValue, 0.5f);
  load();
  EXPECT_FLOAT_EQ(manager->musicValue, 0.25f);
  EXPECT_FLOAT_EQ(manager->soundValue, 0.5f);
}

TEST_F(SoundManagerTest, EachSwitchUsesItsOwnVolumeGroup) {
  // The two values differ from each other and from the defaults 0.4 and 0.8, so a switch that
  // reads the wrong group or ignores the saved value fails.
  prefs->setFloat(MyPlayerPrefs::musicValue, 0.3f);
  prefs->setFloat(MyPlayerPrefs::fxValue, 0.7f);
  load();
  SoundManager& m = *manager;
  struct Case {
    void (SoundManager::*operation)(bool);
    Source SoundManager::*source;
    float volume;
  };
  const Case cases[] = {
      {&SoundManager::SetMainMenuMusic, &SoundManager::mm, 0.3f},
      {&SoundManager::SetSelectionScreenMusic, &SoundManager::ss, 0.3f},
      {&SoundManager::SetGp, &SoundManager::gp, 0.3f},
      {&SoundManager::PlayWarningBeepSound, &SoundManager::warningBeep,
       0.3f},  // music volume, though an effect
      {&SoundManager::PlaySparkSound, &SoundManager::spark, 0.3f},
      {&SoundManager::PlayRobotOffSound, &SoundManager::robotOff, 0.3f},
      {&SoundManager::SetCutScene1, &SoundManager::cutScene1, 0.7f},  // effects volume, though music
      {&SoundManager::SetCutScene9, &SoundManager::cutScene9, 0.7f},
      {&SoundManager::SetCarEngineSound, &SoundManager::carEngine, 0.7f},
      {&SoundManager::SetIgnitionFailureSound, &SoundManager::ignitionFailure, 0.7f},
  };
  for (const Case& c : cases) {
    sky::AudioSource& source = *(m.*c.source);
    (m.*c.operation)(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), c.volume);
    (m.*c.operation)(false);
    // Switching off has to pause rather than stop, since resuming needs the position.
    EXPECT_TRUE(source.isPaused());
  }
}

TEST_F(SoundManagerTest, ATrackSwitchedOnAgainCarriesOnWhereItWasPaused) {
  load();
  manager->SetGp(true);
  frames(3);
  manager->SetGp(false);
  const double pausedAt = manager->gp->playbackPosition();
  manager->SetGp(true);
  EXPECT_TRUE(manager->gp->isPlaying());
  // No frame runs between the pause and this check, so the position must match exactly. Starting
  // over would put it back at 0.
  EXPECT_DOUBLE_EQ(manager->gp->playbackPosition(), pausedAt);
}

TEST_F(SoundManagerTest, TheMusicSliderChangesTheMenuMusicAtOnceAndTheRestNextTime) {
  load();
  manager->SetMainMenuMusic(true);
  manager->SetGp(true);
  manager->musicValueChanged(0.1f);
  EXPECT_FLOAT_EQ(manager->mm->volume(), 0.1f);
  // This track is already playing and keeps the default. It takes the new value only when it is
  // switched on again, as the next lines show.
  EXPECT_FLOAT_EQ(manager->gp->volume(), 0.4f);
  manager->SetGp(false);
  manager->SetGp(true);
  EXPECT_FLOAT_EQ(manager->gp->volume(), 0.1f);
  // The fallback 0.4 differs from 0.1, so a value that was never saved would show up here.
  EXPECT_FLOAT_EQ(prefs->getFloat(MyPlayerPrefs::musicValue, 0.4f), 0.1f);
  manager->soundValueChanged(0.2f);
  EXPECT_FLOAT_EQ(prefs->getFloat(MyPlayerPrefs::fxValue, 0.8f), 0.2f);
  manager->PlayBlastSound();
  EXPECT_FLOAT_EQ(manager->blastSound->volume(), 0.2f);
}

TEST_F(SoundManagerTest, TheMinigunLoopIsNotRestartedWhileFiringAndFreezesAfterTheLevelEnds) {
  load();
  manager->SetMiniGunFiredSound(true);
  frames(2);
  const double position = manager->miniGunFireSound->playbackPosition();
  // At position 0 the comparison below could not tell a loop left running from one started again.
  EXPECT_GT(position, 0);
  manager->SetMiniGunFiredSound(true);  // called every frame while firing
  EXPECT_DOUBLE_EQ(manager->miniGunFireSound->playbackPosition(), position);
  manager->levelCompleted = true;
  manager->SetMiniGunFiredSound(false);
  EXPECT_TRUE(manager->miniGunFireSound->isPlaying());  // no longer stops
  // The flag is lifted so that the loop can stop, which lets the last check begin from silence.
  manager->levelCompleted = false;
  manager->SetMiniGunFiredSound(false);
  EXPECT_FALSE(manager->miniGunFireSound->isPlaying());
  manager->levelCompleted = true;
  manager->SetMiniGunFiredSound(true);  // nor starts
  EXPECT_FALSE(manager->miniGunFireSound->isPlaying());
}

TEST_F(SoundManagerTest, TheRocketSoundPlaysOncePerButtonCycle) {
  load();
  manager->SetRocketFiredSound(true);
  frames(2);
  const double position = manager->rocketFireSound->playbackPosition();
  manager->SetRocketFiredSound(true);
  EXPECT_DOUBLE_EQ(manager->rocketFireSound->playbackPosition(), position);  // not started again
  // Switching off silences the rocket but does not begin a new cycle. Only clearing
  // playRocketSoundOnce lets it sound again.
  manager->SetRocketFiredSound(false);
  EXPECT_FALSE(manager->rocketFireSound->isPlaying());
  manager->SetRocketFiredSound(true);
  EXPECT_FALSE(manager->rocketFireSound->isPlaying());  // still the same cycle
  manager->playRocketSoundOnce = false;                 // the HUD: the button is usable again
  manager->SetRocketFiredSound(true);
  EXPECT_TRUE(manager->rocketFireSound->isPlaying());
}

TEST_F(SoundManagerTest, EnemyShotsOverlapAtAThirdOfTheEffectsVolumeWithARandomPitch) {
  load();
  sky::AudioSource& fire = *manager->enemyFireSound;
  // The pitch is random for each shot, so the range is checked over twenty of them. The source's
  // volume is 0.8 / 3, about 0.267, every time.
  for (int i = 0; i < 20; ++i) {
    manager->PlayEnemyFireSound();
    EXPECT_NEAR(fire.volume(), 0.8f / 3, 1e-6);
    EXPECT_GE(fire.pitch(), 0.86f);
    EXPECT_LE(fire.pitch(), 1.0f);
  }
  EXPECT_EQ(fire.oneShotsStarted(), 20);
  EXPECT_FLOAT_EQ(fire.lastOneShot()->volumeScale, 0.2f);
  EXPECT_FALSE(fire.isPlaying());  // one-shots, not the source's own clip
}

TEST_F(SoundManagerTest, EnemyShotsAreSilentAfterTheRobotDiedOrWithTheEffectsOff) {
  load();
  manager->playerDied = true;
  manager->PlayEnemyFireSound();
  // Cleared before the volume goes to 0, so the second call is held back by the volume alone. The
  // one count at the end covers both calls.
  manager->playerDied = false;
  manager->soundValueChanged(0);
  manager->PlayEnemyFireSound();
  EXPECT_EQ(manager->enemyFireSound->oneShotsStarted(), 0);
}

TEST_F(SoundManagerTest, TheLastSoundManagerCreatedIsTheInstance) {
  load();
  // The first manager is still in the scene, so the newer one must take over the instance rather
  // than wait for it to be free.
  sky::GameObject& second = engine.scene()->create("Another");
  SoundManager& other = second.add<SoundManager>();
  EXPECT_EQ(SoundManager::instance.get(), &other);
}

}  // namespace
}  // namespace skytest
