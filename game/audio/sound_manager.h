#pragma once
// The one place that plays music and sound effects. It holds one audio source
// per track or effect and offers one operation per sound; each time it starts a
// source it applies the volume of the source's group (music or effects), both
// saved settings.
//
// SKYGUARD_SOUND_MANAGER_SOURCES is the one list of those sources: each row
// names the field, the game's sound it plays (a name in content's `sounds`),
// whether it loops, its volume group and its voice: a Track of music (the same
// in both ears, gliding in and out rather than cutting), a Flat sound (the
// interface, stings) or a Placed one, heard from where it happens in the city. The fields, kSources (which
// the set-up check, the scene's sound rig and the tests walk) and the volume each operation applies all come
// from it.

#include <array>
#include <initializer_list>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/instance.h"

// X(field, sound, loops, group, voice)
#define SKYGUARD_SOUND_MANAGER_SOURCES(X)                                                  \
  X(gp, kGameplayMusic, true, Music, Track)                                                \
  X(mm, kMenuMusic, true, Music, Track)                                                    \
  X(ss, kSelectionMusic, true, Music, Track)                                               \
  X(loadingCoverSound, kGameplayMusic, true, Music, Track) /* under every loading cover */ \
  X(rocketFireSound, kRocketLaunch, false, Effects, Placed)                                \
  X(miniGunFireSound, kMinigunLoop, true, Effects, Placed)                                 \
  X(blastSound, kExplosion, false, Effects, Placed)                                        \
  X(enemyDieSound, kEnemyDie, false, Effects, Placed)                                      \
  X(enemyFireSound, kEnemyGunshot, false, Effects, Placed)                                 \
  X(buttonClickSound, kButtonClick, false, Effects, Flat)                                  \
  X(robotDeath, kRobotDeath, false, Effects, Flat)                                         \
  X(cutScene1, kCutScene1, true, Effects, Flat)                                            \
  X(cutScene2, kCutScene2, true, Effects, Flat)                                            \
  X(cutScene3, kCutScene3, true, Effects, Flat)                                            \
  X(cutScene4, kCutScene4, true, Effects, Flat)                                            \
  X(cutScene6, kCutScene6, true, Effects, Flat)                                            \
  X(cutScene7, kCutScene7, true, Effects, Flat)                                            \
  X(cutScene8, kCutScene8, true, Effects, Flat)                                            \
  X(cutScene9, kCutScene9, true, Effects, Flat)                                            \
  X(ignitionFailure, kIgnitionFailure, true, Effects, Flat)                                \
  X(carEngine, kCarEngineLoop, true, Effects, Flat)                                        \
  X(trafficHum, kCarEngineLoop, true, Effects, Placed)                                     \
  X(carCrash, kCarCrash, false, Effects, Flat)                                             \
  X(dialogueBox, kDialogPop, false, Effects, Flat)                                         \
  X(levelComplete, kLevelComplete, false, Effects, Flat)                                   \
  X(levelFail, kLevelFailed, false, Effects, Flat)                                         \
  X(ouch, kOuch, false, Effects, Flat)                                                     \
  X(flyTakeOff, kTakeOffBurst, false, Effects, Placed)                                     \
  X(flying, kFlyingLoop, true, Effects, Flat)                                              \
  X(coinSound, kCoinTick, false, Effects, Flat)                                            \
  X(stampSound, kStamp, false, Effects, Flat)                                              \
  X(warningBeep, kLowHealthBeep, true, Music, Flat) /* an effect, at the music volume */   \
  X(robotOff, kRobotOff, false, Music, Flat)                                               \
  X(spark, kSparkLoop, true, Music, Flat)                                                  \
  X(claimReward, kClaimReward, false, Effects, Flat)                                       \
  X(scrollSound, kScroll, false, Effects, Flat)                                            \
  X(DeathSound, kDeathSting, false, Effects, Flat)

class SoundManager : public sky::Component {
 public:
  using Source = sky::Handle<sky::AudioSource>;
  enum class Group { Music, Effects };
  enum class Voice { Track, Flat, Placed };
  struct Slot {
    std::string_view field;
    Source SoundManager::*source;
    bool loop;
    Group group;
    Voice voice;
  };

  static constexpr double kTrackFadeSeconds = 0.4;  // music glides in and out over this

  static inline sky::Instance<SoundManager> instance;  // the last one created

  bool playerDied = false;      // enemy gunfire is silent from now on
  bool levelCompleted = false;  // the minigun loop no longer starts or stops
  float musicValue = 0.4f;
  float soundValue = 0.8f;
  bool playRocketSoundOnce = false;  // the rocket sound played in this rocket-button cycle

#define SKYGUARD_SOUND_FIELD(field, sound, loops, group, voice) Source field;
  SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_FIELD)
#undef SKYGUARD_SOUND_FIELD

#define SKYGUARD_SOUND_ONE(field, sound, loops, group, voice) 1,
  static constexpr size_t kSourceCount =
      std::initializer_list<int>{SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_ONE)}.size();
#undef SKYGUARD_SOUND_ONE
  static const std::array<Slot, kSourceCount> kSources;

  // Tracks switched on (true) or paused (false), at their group's volume; music
  // glides in and out.
  void SetMainMenuMusic(bool check) { switchTrack(&SoundManager::mm, check); }
  void SetSelectionScreenMusic(bool check) { switchTrack(&SoundManager::ss, check); }
  void SetGp(bool check) { switchTrack(&SoundManager::gp, check); }
  // While a loading cover is up, so the wait is not silent.
  void SetLoadingCoverSound(bool check) { switchTrack(&SoundManager::loadingCoverSound, check); }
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
  // The street's traffic, heard from the car at `at`.
  void SetTrafficHum(bool check, const glm::vec3& at) {
    placeSound(&SoundManager::trafficHum, at);
    switchTrack(&SoundManager::trafficHum, check);
  }

  // Effects played from their start, at their group's volume.
  void PlayButtonClickSound() { playEffect(&SoundManager::buttonClickSound); }
  // Every button's click, from wherever it is pressed: skipped in a scene without a sound manager.
  static void click() {
    if (instance) instance->PlayButtonClickSound();
  }
  void PlayEnemyDieSound() { playEffect(&SoundManager::enemyDieSound); }
  void PlayEnemyDieSound(const glm::vec3& at) {
    placeSound(&SoundManager::enemyDieSound, at);
    PlayEnemyDieSound();
  }
  // A blast heard from where it happens; one given no place (a scene's scripted blast) is heard
  // the same in both ears rather than from wherever the last one was.
  void PlayBlastSound() { playBlast(false); }
  void PlayBlastSound(const glm::vec3& at) {
    placeSound(&SoundManager::blastSound, at);
    playBlast(true);
  }
  void PlayStampSound() { playEffect(&SoundManager::stampSound); }
  void PlaycoinSound() { playEffect(&SoundManager::coinSound); }
  void PlayRobotDeathSound() { playEffect(&SoundManager::robotDeath); }
  void PlayCarCrashSound() { playEffect(&SoundManager::carCrash); }
  void PlayDialogueBoxSound() { playEffect(&SoundManager::dialogueBox); }
  void PlayLevelCompleteSound() { playEffect(&SoundManager::levelComplete); }
  void PlayLevelFailSound() { playEffect(&SoundManager::levelFail); }
  void PlayOuchSound() { playEffect(&SoundManager::ouch); }
  void PlayFlyTakeOffSound() { playEffect(&SoundManager::flyTakeOff); }
  void PlayFlyTakeOffSound(const glm::vec3& at) {
    placeSound(&SoundManager::flyTakeOff, at);
    PlayFlyTakeOffSound();
  }
  void PlayClaimRewardSound() { playEffect(&SoundManager::claimReward); }
  void PlayScrollSound() { playEffect(&SoundManager::scrollSound); }
  void PlayDeathSound() { playEffect(&SoundManager::DeathSound); }

  // Called every frame while the minigun fires: the loop is not restarted.
  void SetMiniGunFiredSound(bool check);
  void SetMiniGunFiredSound(bool check, const glm::vec3& at) {
    placeSound(&SoundManager::miniGunFireSound, at);
    SetMiniGunFiredSound(check);
  }
  // Once per rocket-button cycle (the HUD clears playRocketSoundOnce).
  void SetRocketFiredSound(bool check);
  void SetRocketFiredSound(bool check, const glm::vec3& from) {
    if (check && !playRocketSoundOnce) placeSound(&SoundManager::rocketFireSound, from);
    SetRocketFiredSound(check);
  }
  // Every enemy shot, overlapping, at a third of the effects volume and a random pitch.
  void PlayEnemyFireSound();
  void PlayEnemyFireSound(const glm::vec3& from) {
    placeSound(&SoundManager::enemyFireSound, from);
    PlayEnemyFireSound();
  }

  // Where a placed sound is heard from: a looping one follows each new place,
  // a one-shot stays where it started.
  void placeSound(Source SoundManager::*source, const glm::vec3& at);
  // The settings sliders.
  void musicValueChanged(float val);
  void soundValueChanged(float val);

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onCreate() override;

 private:
  const Slot& slotOf(Source SoundManager::*source) const;
  float volumeOf(Source SoundManager::*source) const;
  void switchTrack(Source SoundManager::*source, bool check);
  void playEffect(Source SoundManager::*source);
  void playBlast(bool placed);
};

#define SKYGUARD_SOUND_SLOT(field, sound, loops, group, voice)                        \
  SoundManager::Slot{#field, &SoundManager::field, loops, SoundManager::Group::group, \
                     SoundManager::Voice::voice},
inline const std::array<SoundManager::Slot, SoundManager::kSourceCount> SoundManager::kSources{
    {SKYGUARD_SOUND_MANAGER_SOURCES(SKYGUARD_SOUND_SLOT)}};
#undef SKYGUARD_SOUND_SLOT
