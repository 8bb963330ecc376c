// The sound manager as the scenes build it: every source of its list present,
// with the game's clip and loop setting, and nothing synthesised to build it.

#include "content/sounds/sound_rig.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "content/sounds/game_sounds.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace skytest {
namespace {

class SoundRig : public testing::Test {
 protected:
  SoundRig() {
    engine.registerScene("Rig",
                         [this](sky::Scene& s) { manager = buildSoundManager(s).get<SoundManager>(); });
  }

  sky::SoundLibrary library{gameSounds()};  // outlives the engine that lists it
  sky::Engine engine;
  SoundManager* manager = nullptr;
};

TEST_F(SoundRig, EverySourceHasItsClipAndLoopAndNoneIsMadeYet) {
  engine.addService(library, sky::ServicePhase::Simulation);
  engine.loadScene("Rig");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(engine.scene()->checkSetup(), 0);
  for (const SoundManager::Slot& slot : SoundManager::kSources) {
    SCOPED_TRACE(slot.field);
    const sky::AudioSource& source = *(manager->*slot.source);
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.loop(), slot.loop);
  }
  EXPECT_EQ(manager->gp->clip()->name(), sounds::kGameplayMusic);
  EXPECT_EQ(manager->DeathSound->clip()->name(), sounds::kDeathSting);
  EXPECT_EQ(manager->warningBeep->clip()->name(), sounds::kLowHealthBeep);

  manager->SetGp(true);  // a silent run plays by the clip's length alone
  EXPECT_TRUE(manager->gp->isPlaying());
  EXPECT_EQ(library.madeCount(), 0);
}

TEST_F(SoundRig, WithoutALibraryTheSourcesAreThereWithoutClipsAndOneErrorSaysSo) {
  sky::log::LogCapture capture;
  engine.loadScene("Rig");
  EXPECT_EQ(capture.count("no sound library", sky::log::Level::Error), 1);
  EXPECT_EQ(engine.scene()->checkSetup(), 0);
  EXPECT_EQ(manager->gp->clip(), nullptr);
}

}  // namespace
}  // namespace skytest
