/*
 * Plays the game's sounds through audio sources picked by member pointer. The slot table gives
 * each source's volume group and voice: the group chooses between musicValue and soundValue, the
 * voice decides whether switching glides. Volume is set as a source starts, so a changed setting
 * reaches most sounds at their next start.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <random>

#include "platform/engine.h"
#include "platform/log.h"
#include "state/my_player_prefs.h"
#include "state/saved_values.h"

namespace {

constexpr float kEnemyFireVolumeDivisor = 3.0f;
constexpr float kEnemyFireOneShotScale = 0.2f;
constexpr float kEnemyFireLowestPitch = 0.86f;
constexpr float kEnemyFireHighestPitch = 1.0f;

}  // namespace

// The saved volumes replace the header's starting values here, with the defaults from
// MyPlayerPrefs passed along.
void SoundManager::onCreate() {
  instance.replace(*this);
  sky::Prefs& prefs = engine().prefs();
  musicValue = readVolume(prefs, MyPlayerPrefs::musicValue, MyPlayerPrefs::musicValueDefault);
  soundValue = readVolume(prefs, MyPlayerPrefs::fxValue, MyPlayerPrefs::fxValueDefault);
}

void SoundManager::handles(sky::HandleFields& fields) const {
  for (const Slot& slot : kSources) fields.required(slot.field, this->*slot.source);
}

// The result is dereferenced without an end check, so the source must have a row in the table.
// Every Source field has one, as both are generated from the same list.
const SoundManager::Slot& SoundManager::slotOf(Source SoundManager::*source) const {
  return *std::find_if(kSources.begin(), kSources.end(),
                       [&](const Slot& slot) { return slot.source == source; });
}

float SoundManager::volumeOf(Source SoundManager::*source) const {
  return slotOf(source).group == Group::Music ? musicValue : soundValue;
}

void SoundManager::placeSound(Source SoundManager::*source, const glm::vec3& at) {
  if (sky::AudioSource* s = (this->*source).get()) s->transform().setPosition(at);
}

// Voice and group are separate: warningBeep is Flat in the Music group, so it takes the music
// volume but stops and starts without a glide. A Flat source that is already playing only has its
// volume renewed.
void SoundManager::switchTrack(Source SoundManager::*source, bool check) {
  sky::AudioSource* s = (this->*source).get();
  if (!s) return;  // reported when the scene was built
  const bool glides = slotOf(source).voice == Voice::Track;
  if (!check) {
    if (glides && s->isPlaying())
      s->fadeOut(kTrackFadeSeconds);
    else
      s->pause();
    return;
  }
  s->setVolume(volumeOf(source));
  // A track switched on again carries on where it was paused instead of starting over.
  if (glides)
    s->fadeIn(kTrackFadeSeconds);
  else if (s->isPaused())
    s->resume();
  else if (!s->isPlaying())
    s->play();
}

void SoundManager::playEffect(Source SoundManager::*source) {
  if (sky::AudioSource* s = (this->*source).get()) {
    s->setVolume(volumeOf(source));
    s->play();
  }
}

void SoundManager::playBlast(bool placed) {
  // Set on every blast, because one source serves both kinds and would otherwise keep the last
  // one's setting.
  if (blastSound) blastSound->setPositional(placed);
  playEffect(&SoundManager::blastSound);
}

// Volume is set only when the loop starts, so calls made each frame leave a running loop alone.
void SoundManager::SetMiniGunFiredSound(bool check) {
  sky::AudioSource* s = miniGunFireSound.get();
  if (levelCompleted || !s) return;
  if (!check) {
    s->stop();
  } else if (!s->isPlaying()) {
    s->setVolume(soundValue);
    s->play();
  }
}

// Stopping does not clear playRocketSoundOnce, so a later true stays silent until the flag is
// cleared elsewhere.
void SoundManager::SetRocketFiredSound(bool check) {
  sky::AudioSource* s = rocketFireSound.get();
  if (!s) return;
  if (!check) {
    s->stop();
  } else if (!playRocketSoundOnce) {
    playRocketSoundOnce = true;
    s->setVolume(soundValue);
    s->play();
  }
}

// At a soundValue of 0.8 the source is set to about 0.27, and the one-shot gets its own 0.2 scale
// on top. Each shot draws a new pitch from 0.86 up to 1; at zero volume nothing is played.
void SoundManager::PlayEnemyFireSound() {
  sky::AudioSource* s = enemyFireSound.get();
  if (playerDied || !s) return;
  const float volume = soundValue / kEnemyFireVolumeDivisor;
  s->setVolume(volume);
  std::uniform_real_distribution<float> pitch(kEnemyFireLowestPitch, kEnemyFireHighestPitch);
  s->setPitch(pitch(engine().random()));
  if (volume > 0) s->playOneShot(s->clip(), kEnemyFireOneShotScale);
}

void SoundManager::musicValueChanged(float val) {
  musicValue = val;
  engine().prefs().setFloat(MyPlayerPrefs::musicValue, val);
  // Only the menu music follows the slider live; the other sources in the group take the new value
  // when next switched on.
  if (mm) mm->setVolume(val);
}

// Touches no source: effects read soundValue when they next start.
void SoundManager::soundValueChanged(float val) {
  soundValue = val;
  engine().prefs().setFloat(MyPlayerPrefs::fxValue, val);
}
