#pragma once
// The one place that plays music and sound effects. It holds one audio source
// per track or effect and offers one operation per sound; each time it starts a
// source it applies the music or the effects volume, both saved settings.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/instance.h"
#include "platform/setup_check.h"

class SoundManager : public sky::Component {
 public:
  using Source = sky::Handle<sky::AudioSource>;

  static inline sky::Instance<SoundManager> instance;  // the last one created

  bool playerDied = false;      // enemy gunfire is silent from now on
  bool levelCompleted = false;  // the minigun loop no longer starts or stops
  float musicValue = 0.4f;
  float soundValue = 0.8f;
  bool playRocketSoundOnce = false;  // the rocket sound played in this rocket-button cycle

  Source gp, mm, ss;
  Source rocketFireSound, miniGunFireSound, blastSound, enemyDieSound, enemyFireSound, buttonClickSound,
      robotDeath;
  Source cutScene1, cutScene2, cutScene3, cutScene4, cutScene6, cutScene7, cutScene8, cutScene9;
  Source ignitionFailure, carEngine, carCrash, dialogueBox, levelComplete, levelFail, ouch, flyTakeOff,
      flying;
  Source coinSound, stampSound, warningBeep, robotOff, spark, claimReward, scrollSound, DeathSound;

  // Tracks switched on (true) or paused (false), at the music volume.
  void SetMainMenuMusic(bool check) { switchTrack(mm, check, musicValue); }
  void SetSelectionScreenMusic(bool check) { switchTrack(ss, check, musicValue); }
  void SetGp(bool check) { switchTrack(gp, check, musicValue); }
  void PlayWarningBeepSound(bool check) { switchTrack(warningBeep, check, musicValue); }
  void PlaySparkSound(bool check) { switchTrack(spark, check, musicValue); }
  void PlayRobotOffSound(bool check) { switchTrack(robotOff, check, musicValue); }
  // Cut-scene tracks and the scenario loops, at the effects volume.
  void SetCutScene1(bool check) { switchTrack(cutScene1, check, soundValue); }
  void SetCutScene2(bool check) { switchTrack(cutScene2, check, soundValue); }
  void SetCutScene3(bool check) { switchTrack(cutScene3, check, soundValue); }
  void SetCutScene4(bool check) { switchTrack(cutScene4, check, soundValue); }
  void SetCutScene6(bool check) { switchTrack(cutScene6, check, soundValue); }
  void SetCutScene7(bool check) { switchTrack(cutScene7, check, soundValue); }
  void SetCutScene8(bool check) { switchTrack(cutScene8, check, soundValue); }
  void SetCutScene9(bool check) { switchTrack(cutScene9, check, soundValue); }
  void SetIgnitionFailureSound(bool check) { switchTrack(ignitionFailure, check, soundValue); }
  void SetCarEngineSound(bool check) { switchTrack(carEngine, check, soundValue); }

  // One-shot effects at the effects volume.
  void PlayButtonClickSound() { playEffect(buttonClickSound); }
  void PlayEnemyDieSound() { playEffect(enemyDieSound); }
  void PlayBlastSound() { playEffect(blastSound); }
  void PlayStampSound() { playEffect(stampSound); }
  void PlaycoinSound() { playEffect(coinSound); }
  void PlayRobotDeathSound() { playEffect(robotDeath); }
  void PlayCarCrashSound() { playEffect(carCrash); }
  void PlayDialogueBoxSound() { playEffect(dialogueBox); }
  void PlayLevelCompleteSound() { playEffect(levelComplete); }
  void PlayLevelFailSound() { playEffect(levelFail); }
  void PlayOuchSound() { playEffect(ouch); }
  void PlayFlyTakeOffSound() { playEffect(flyTakeOff); }
  void PlayClaimRewardSound() { playEffect(claimReward); }
  void PlayScrollSound() { playEffect(scrollSound); }
  void PlayDeathSound() { playEffect(DeathSound); }

  // Called every frame while the minigun fires: the loop is not restarted.
  void SetMiniGunFiredSound(bool check);
  // Once per rocket-button cycle (the HUD clears playRocketSoundOnce).
  void SetRocketFiredSound(bool check);
  // Every enemy shot, overlapping, at a third of the effects volume and a random pitch.
  void PlayEnemyFireSound();

  // The settings sliders.
  void musicValueChanged(float val);
  void soundValueChanged(float val);

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onCreate() override;

 private:
  void switchTrack(const Source& source, bool check, float volume);
  void playEffect(const Source& source);
};
