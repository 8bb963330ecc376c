/*
 * Builds the sound manager's object tree from a table. Each row names a field of SoundManager, the
 * clip it plays and whether the clip loops; buildSoundManager walks the rows, makes one audio
 * source for each and stores its address in the field. Adding a sound therefore means a new field
 * and a new row, with no change to the loop.
 */
#include "content/sound_rig.h"

#include <string_view>

#include "audio/sound_manager.h"
#include "platform/audio/sound_library.h"

namespace {

struct Track {
  // A pointer to a member: it says which field to fill without needing a SoundManager yet, which
  // lets the table be a compile-time constant.
  SoundManager::Source SoundManager::*source;
  std::string_view clip;
  bool loop;
};

namespace s = sky::sounds;

// A field without a row gets no source here. Rows marked true repeat until something stops them,
// as music and engine loops must; those marked false play through once.
constexpr Track kTracks[] = {
    {&SoundManager::gp, s::kGameplayMusic, true},
    {&SoundManager::mm, s::kMenuMusic, true},
    {&SoundManager::ss, s::kSelectionMusic, true},
    {&SoundManager::rocketFireSound, s::kRocketLaunch, false},
    {&SoundManager::miniGunFireSound, s::kMinigunLoop, true},
    {&SoundManager::blastSound, s::kExplosion, false},
    {&SoundManager::enemyDieSound, s::kEnemyDie, false},
    {&SoundManager::enemyFireSound, s::kEnemyGunshot, false},
    {&SoundManager::buttonClickSound, s::kButtonClick, false},
    {&SoundManager::robotDeath, s::kRobotDeath, false},
    {&SoundManager::cutScene1, s::kCutScene1, true},
    {&SoundManager::cutScene2, s::kCutScene2, true},
    {&SoundManager::cutScene3, s::kCutScene3, true},
    {&SoundManager::cutScene4, s::kCutScene4, true},
    {&SoundManager::cutScene6, s::kCutScene6, true},
    {&SoundManager::cutScene7, s::kCutScene7, true},
    {&SoundManager::cutScene8, s::kCutScene8, true},
    {&SoundManager::cutScene9, s::kCutScene9, true},
    {&SoundManager::ignitionFailure, s::kIgnitionFailure, true},
    {&SoundManager::carEngine, s::kCarEngineLoop, true},
    {&SoundManager::carCrash, s::kCarCrash, false},
    {&SoundManager::dialogueBox, s::kDialogPop, false},
    {&SoundManager::levelComplete, s::kLevelComplete, false},
    {&SoundManager::levelFail, s::kLevelFailed, false},
    {&SoundManager::ouch, s::kOuch, false},
    {&SoundManager::flyTakeOff, s::kTakeOffBurst, false},
    {&SoundManager::flying, s::kFlyingLoop, true},
    {&SoundManager::coinSound, s::kCoinTick, false},
    {&SoundManager::stampSound, s::kStamp, false},
    {&SoundManager::warningBeep, s::kLowHealthBeep, true},
    {&SoundManager::robotOff, s::kRobotOff, false},
    {&SoundManager::spark, s::kSparkLoop, true},
    {&SoundManager::claimReward, s::kClaimReward, false},
    {&SoundManager::scrollSound, s::kScroll, false},
    {&SoundManager::DeathSound, s::kDeathSting, false},
};

}  // namespace

sky::GameObject& buildSoundManager(sky::Scene& scene) {
  sky::GameObject& root = scene.create("SoundManager");
  auto& manager = root.add<SoundManager>();
  sky::SoundLibrary& library = sky::SoundLibrary::shared();
  for (const Track& track : kTracks) {
    // One child object per clip, named after it, so each sound has a source of its own.
    sky::GameObject& holder = scene.create(std::string(track.clip), &root);
    // The dot binds tighter than the member access, so this reads as manager.*(track.source). For
    // the first row it sets manager.gp to a looping source of the gameplay music.
    manager.*track.source = &holder.add<sky::AudioSource>(library.get(track.clip), track.loop);
  }
  return root;
}
