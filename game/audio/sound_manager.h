#pragma once
// The one place that plays music and sound effects. It holds one audio source
// per track or effect and offers one operation per sound; each time it starts a
// source it applies the volume of the source's group (music or effects), both
// saved settings.
//
// SKYGUARD_SOUND_MANAGER_SOURCES is the one list of those sources: each row
// names the field, the game's sound it plays (a name in content's `sounds`),
// whether it loops and its volume group. The fields, kSources (which the set-up
// check, the scene's sound rig and the tests walk) and the volume each
// operation applies all come from it.

#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/instance.h"

// X(field, sound, loops, group)
#define SKYGUARD_SOUND_MANAGER_SOURCES(X)                                          \
  X(gp, kGameplayMusic, true, Music)                                               \
  X(mm, kMenuMusic, true, Music)                                                   \
  X(ss, kSelectionMusic, true, Music)                                              \
  X(rocketFireSound, kRocketLaunch, false, Effects)                                \
  X(miniGunFireSound, kMinigunLoop, true, Effects)                                 \
  X(blastSound, kExplosion, false, Effects)                                        \
  X(enemyDieSound, kEnemyDie, false, Effects)                                      \
  X(enemyFireSound, kEnemyGunshot, false, Effects)                                 \
  X(buttonClickSound, kButtonClick, false, Effects)                                \
  X(robotDeath, kRobotDeath, false, Effects)                                       \
  X(cutScene1, kCutScene1, true, Effects)                                          \
  X(cutScene2, kCutScene2, true, Effects)                                          \
  X(cutScene3, kCutScene3, true, Effects)                                          \
  X(cutScene4, kCutScene4, true, Effects)                                          \
  X(cutScene6, kCutScene6, true, Effects)                                          \
  X(cutScene7, kCutScene7, true, Effects)                                          \
  X(cutScene8, kCutScene8, true, Effects)                                          \
  X(cutScene9, kCutScene9, true, Effects)                                          \
  X(ignitionFailure, kIgnitionFailure, true, Effects)                              \
  X(carEngine, kCarEngineLoop, true, Effects)                                      \
  X(carCrash, kCarCrash, false, Effects)                                           \
  X(dialogueBox, kDialogPop, false, Effects)                                       \
  X(levelComplete, kLevelComplete, false, Effects)                                 \
  X(levelFail, kLevelFailed, false, Effects)                                       \
  X(ouch, kOuch, false, Effects)                                                   \
  X(flyTakeOff, kTakeOffBurst, false, Effects)                                     \
  X(flying, kFlyingLoop, true, Effects)                                            \
  X(coinSound, kCoinTick, false, Effects)                                          \
  X(stampSound, kStamp, false, Effects)                                            \
  X(warningBeep, kLowHealthBeep, true, Music) /* an effect, at the music volume */ \
  X(robotOff, kRobotOff, false, Music)                                             \
  X(spark, kSparkLoop, true, Music)                                                \
  X(claimReward, kClaimReward, false, Effects)                                     \
  X(scrollSound, kScroll, false, Effects)                                          \
  X(DeathSound, kDeathSting, false, Effects)

class SoundManager : public sky::Component {
 public:
  using Source = sky::Handle<sky::AudioSource>;
  enum class Group { Music, Effects };
  struct Slot {
    std::string_view field;
    Source SoundManager::*source;
    bool loop;
    Group group;
  };

  static inline sky::Instance<SoundManager> instance;  // the last one created

  bool playerDied = false;      // enemy gunfire is silent from now on
  bool levelCompleted = false;  // the minigun loop no longer starts or stops
  float musicValue = 0.4f;
  float soundValue = 0.8f;
  bool playRocketSoundOnce = false;  // the rocket sound played in this rocket-button cycle

#define SKYGUARD_SOUND_FIELD(field, sound, loops, group) Source field;
  SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_FIELD)
#undef SKYGUARD_SOUND_FIELD

#define SKYGUARD_SOUND_ONE(field, sound, loops, group) 1,
  static constexpr size_t kSourceCount =
      std::initializer_list<int>{SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_ONE)}.size();
#undef SKYGUARD_SOUND_ONE
  static const std::array<Slot, kSourceCount> kSources;

  // Tracks switched on (true) or paused (false), at their group's volume.
  void SetMainMenuMusic(bool check) { switchTrack(&SoundManager::mm, check); }
  void SetSelectionScreenMusic(bool check) { switchTrack(&SoundManager::ss, check); }
  void SetGp(bool check) { switchTrack(&SoundManager::gp, check); }
  void PlayWarningBeepSound(bool check) { switchTrack(&SoundManager::warningBeep, check); }
  void PlaySparkSound(bool check) { switchTrack(&SoundManager::spark, check); }
  void PlayRobotOffSound(bool check) { switchTrack(&SoundManager::robotOff, check); }
  void SetCutScene1(bool check) { switchTrack(&SoundManager::cutScene1, check); }
  void SetCutScene2(bool check) { switchTrack(&SoundManager::cutScene2, check); }
  void SetCutScene3(bool check) { switchTrack(&SoundManager::cutScene3, check); }
  void SetCutScene4(bool check) { switchTrack(&SoundManager::cutScene4, check); }
  void SetCutScene6(bool check) { switchTrack(&SoundManager::cutScene6, check); }
  void SetCutScene7(bool check) { switchTrack(&SoundManager::cutScene7, check); }
  void SetCutScene8(bool check) { switchTrack(&SoundManager::cutScene8, check); }
  void SetCutScene9(bool check) { switchTrack(&SoundManager::cutScene9, check); }
  void SetIgnitionFailureSound(bool check) { switchTrack(&SoundManager::ignitionFailure, check); }
  void SetCarEngineSound(bool check) { switchTrack(&SoundManager::carEngine, check); }

  // Effects played from their start, at their group's volume.
  void PlayButtonClickSound() { playEffect(&SoundManager::buttonClickSound); }
  // Every button's click, from wherever it is pressed: skipped in a scene without a sound manager.
  static void click() {
    if (instance) instance->PlayButtonClickSound();
  }
  void PlayEnemyDieSound() { playEffect(&SoundManager::enemyDieSound); }
  void PlayBlastSound() { playEffect(&SoundManager::blastSound); }
  void PlayStampSound() { playEffect(&SoundManager::stampSound); }
  void PlaycoinSound() { playEffect(&SoundManager::coinSound); }
  void PlayRobotDeathSound() { playEffect(&SoundManager::robotDeath); }
  void PlayCarCrashSound() { playEffect(&SoundManager::carCrash); }
  void PlayDialogueBoxSound() { playEffect(&SoundManager::dialogueBox); }
  void PlayLevelCompleteSound() { playEffect(&SoundManager::levelComplete); }
  void PlayLevelFailSound() { playEffect(&SoundManager::levelFail); }
  void PlayOuchSound() { playEffect(&SoundManager::ouch); }
  void PlayFlyTakeOffSound() { playEffect(&SoundManager::flyTakeOff); }
  void PlayClaimRewardSound() { playEffect(&SoundManager::claimReward); }
  void PlayScrollSound() { playEffect(&SoundManager::scrollSound); }
  void PlayDeathSound() { playEffect(&SoundManager::DeathSound); }

  // Called every frame while the minigun fires: the loop is not restarted.
  void SetMiniGunFiredSound(bool check);
  // Once per rocket-button cycle (the HUD clears playRocketSoundOnce).
  void SetRocketFiredSound(bool check);
  // Every enemy shot, overlapping, at a third of the effects volume and a random pitch.
  void PlayEnemyFireSound();

  // The settings sliders.
  void musicValueChanged(float val);
  void soundValueChanged(float val);

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onCreate() override;

 private:
  float volumeOf(Source SoundManager::*source) const;
  void switchTrack(Source SoundManager::*source, bool check);
  void playEffect(Source SoundManager::*source);
};

#define SKYGUARD_SOUND_SLOT(field, sound, loops, group) \
  SoundManager::Slot{#field, &SoundManager::field, loops, SoundManager::Group::group},
inline const std::array<SoundManager::Slot, SoundManager::kSourceCount> SoundManager::kSources{
    {SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_SLOT)}};
#undef SKYGUARD_SOUND_SLOT
