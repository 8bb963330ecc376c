// Criminals through the sound manager: every shot, hit or miss, and a death
// whose dieSound is set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

// The samples are constant and not zero; no time passes between a death and the isPlaying check,
// so the clip cannot have run out.
sky::ClipRef tone() { return std::make_shared<sky::AudioClip>("tone", std::vector<int16_t>(44100, 1000)); }

class EnemySounds : public EnemyFixture {
 protected:
  void addParts(sky::Scene& s) override {
    sky::GameObject& root = s.create("SoundManager");
    sounds = &root.add<SoundManager>();
    // Walks the manager's own table, where each slot names a child object and holds the pointer to
    // the member that receives its audio source.
    for (const SoundManager::Slot& slot : SoundManager::kSources)
      sounds->*slot.source = &s.create(std::string(slot.field), &root)
                                  .add<sky::AudioSource>(sky::AudioSource::Settings{.clip = tone()});
  }
  SoundManager* sounds = nullptr;
};

TEST_F(EnemySounds, EveryShotSoundsHitOrMiss) {
  load();
  // With the AI off, the three shots below are the only ones counted.
  ai->setEnabled(false);
  gun->Shoot(NPCAttack::bodyCentre(*robot));
  gun->Shoot({0, 50, 0});  // straight up, at nothing
  gun->Shoot({0, 1, -50});
  EXPECT_EQ(sounds->enemyFireSound->oneShotsStarted(), 3);
}

TEST_F(EnemySounds, ADeathSoundsOnlyWhenTheCriminalHasADieSound) {
  load();
  hit(200);
  EXPECT_FALSE(sounds->enemyDieSound->isPlaying());
  // The first criminal is already dead, so a second is added to the running scene to die with a
  // sound set.
  sky::GameObject& second = makeArmedCriminal(*engine.scene(), {.position = {3, 0, 0}});
  second.get<CharacterDamage>()->dieSound = tone();
  hit(200, &second);
  EXPECT_TRUE(sounds->enemyDieSound->isPlaying());
}

}  // namespace
}  // namespace skytest
