/*
 * Keeps a source's play state and clock by itself and passes each change on to the audio device
 * when there is one, so game logic sees the same states in a silent run. Playing opens a channel
 * on first use, and onUpdate then moves the clip position and the one-shots' remaining time
 * forward by real time multiplied by pitch. The channel index is kept from the first play until
 * onDestroy; the device ignores an index of -1, so the setters need no check of their own.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace sky {
namespace {

// A volume or pitch clamped to its range; one that is not a number is reported and `kept`.
float checked(float value, float low, float high, float kept, const char* what, std::string_view who) {
  if (std::isfinite(value)) return std::clamp(value, low, high);
  log::warn("AudioSource on '{}': {} {} is not a number, kept {}", who, what, value, kept);
  return kept;
}

}  // namespace

AudioSource::AudioSource(Settings settings) : settings_(std::move(settings)) {
  const Settings defaults;
  settings_.volume = checked(settings_.volume, 0, 1, defaults.volume, "volume", "a new source");
  settings_.pitch = checked(settings_.pitch, kMinPitch, kMaxPitch, defaults.pitch, "pitch", "a new source");
}

void AudioSource::setSettings(Settings settings) {
  // The clip goes first: a different one stops everything this source plays, one-shots included.
  // The same clip leaves the sound running, and the setters below change it as it plays.
  setClip(std::move(settings.clip));
  setLoop(settings.loop);
  setVolume(settings.volume);
  setPitch(settings.pitch);
  setPlayOnEnable(settings.playOnEnable);
  setPositional(settings.positional);
  settings_.glideSeconds = settings.glideSeconds;
}

void AudioSource::setPositional(bool on) {
  settings_.positional = on;
  if (AudioDevice* d = state_->device.get()) d->placeChannel(state_->channel, place());
}

std::optional<glm::vec3> AudioSource::place() const {
  if (!settings_.positional) return std::nullopt;
  return gameObject().transform().position();
}

AudioDevice* AudioSource::device() {
  // One search only, even if it finds nothing: a device added to the engine later is not picked
  // up.
  if (!state_->lookedForDevice) {
    state_->lookedForDevice = true;
    state_->device = engine().service<AudioDevice>();
  }
  return state_->device.get();
}

bool AudioSource::mayPlay(const char* what) const {
  if (enabled() && gameObject().activeInHierarchy() && !gameObject().isDestroying()) return true;
  log::warn("AudioSource on '{}': {} refused, the source is switched off", gameObject().name, what);
  return false;
}

void AudioSource::setClip(ClipRef clip) {
  if (clip == settings_.clip) return;
  stop();
  settings_.clip = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
  if (loop == settings_.loop) return;
  settings_.loop = loop;
  if (AudioDevice* d = state_->device.get()) d->setChannelLoop(state_->channel, loop);
}

void AudioSource::setVolume(float volume) {
  settings_.volume = checked(volume, 0, 1, settings_.volume, "volume", gameObject().name);
  if (AudioDevice* d = state_->device.get()) {
    d->setChannelGain(state_->channel, settings_.volume);
    d->setOneShotGain(state_->id, settings_.volume);
  }
}

void AudioSource::setPitch(float pitch) {
  settings_.pitch = checked(pitch, kMinPitch, kMaxPitch, settings_.pitch, "pitch", gameObject().name);
  if (AudioDevice* d = state_->device.get()) {
    d->setChannelPitch(state_->channel, settings_.pitch);
    d->setOneShotPitch(state_->id, settings_.pitch);
  }
}

void AudioSource::play() {
  if (!mayPlay("play")) return;
  if (!settings_.clip || settings_.clip->empty()) {
    log::warn("AudioSource on '{}': play refused, {}", gameObject().name,
              settings_.clip ? "its clip is empty" : "it has no clip");
    return;
  }
  // Set before the device is asked for: with no device, or no channel to be had, the clip still
  // counts as playing and advance ends it on time.
  state_->clip = Play::Playing;
  state_->position = 0;
  if (AudioDevice* d = device()) {
    if (state_->channel < 0) state_->channel = d->openChannel();
    d->placeChannel(state_->channel, place());
    d->startChannel(state_->channel, settings_.clip, settings_.loop, settings_.volume, settings_.pitch);
  }
}

void AudioSource::pause() {
  if (state_->clip == Play::Playing) state_->clip = Play::Paused;
  for (int i = 0; i < state_->oneShotCount; ++i) state_->oneShots[static_cast<size_t>(i)].paused = true;
  if (AudioDevice* d = state_->device.get()) {
    d->pauseChannel(state_->channel);
    d->pauseOneShots(state_->id);
  }
}

void AudioSource::resume() {
  if (state_->clip == Play::Paused) state_->clip = Play::Playing;
  for (int i = 0; i < state_->oneShotCount; ++i) state_->oneShots[static_cast<size_t>(i)].paused = false;
  if (AudioDevice* d = state_->device.get()) {
    d->resumeChannel(state_->channel);
    d->resumeOneShots(state_->id);
  }
}

void AudioSource::stop() {
  state_->clip = Play::Stopped;
  state_->position = 0;
  state_->oneShotCount = 0;
  if (AudioDevice* d = state_->device.get()) {
    // A channel already fading down is left to finish, so the sound can outlast the Stopped state
    // set above.
    d->stopChannel(state_->channel);
    d->stopOneShots(state_->id);
  }
}

void AudioSource::fadeIn(double seconds) {
  if (state_->clip == Play::Playing) return;  // already sounding: no dip
  if (state_->clip == Play::Paused)
    resume();
  else if (state_->clip == Play::Stopped)
    play();
  // A refused play leaves the state Stopped and starts no fade. If a fadeOut was still gliding,
  // resume has turned it round, and this sets its new speed from the level it had reached.
  if (AudioDevice* d = state_->device.get(); d && state_->clip == Play::Playing)
    d->fadeInChannel(state_->channel, seconds);
}

void AudioSource::fadeOut(double seconds) {
  if (state_->clip != Play::Playing) return;
  // Paused at once, though the sound is still gliding down, so that a fadeIn during the glide
  // resumes the clip instead of returning early as already playing.
  state_->clip = Play::Paused;
  if (AudioDevice* d = state_->device.get()) d->fadeOutChannel(state_->channel, seconds, true);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
  if (!mayPlay("playOneShot")) return;
  if (!clip || clip->empty()) {
    log::warn("AudioSource on '{}': playOneShot refused, {}", gameObject().name,
              clip ? "the clip is empty" : "no clip given");
    return;
  }
  if (!std::isfinite(volumeScale)) {
    log::warn("AudioSource on '{}': one-shot volume scale {} is not a number, played at 1", gameObject().name,
              volumeScale);
    volumeScale = 1;
  }
  volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);

  Sounding sounding{clip->length(), false};
  if (state_->oneShotCount < kMaxOneShots) {
    state_->oneShots[static_cast<size_t>(state_->oneShotCount++)] = sounding;
  } else {
    // Every slot is live here, so the whole array can be searched. With 1.5, 0.2 and 0.9 seconds
    // left, the 0.2 entry is replaced. The device chooses the channel to reuse separately, by age.
    auto nearestEnd =
        std::min_element(state_->oneShots.begin(), state_->oneShots.end(),
                         [](const Sounding& a, const Sounding& b) { return a.secondsLeft < b.secondsLeft; });
    *nearestEnd = sounding;
  }
  // A ring indexed by the running count. If it had room for 4, the sixth one-shot, started at
  // count 5, would overwrite slot 1.
  state_->record[static_cast<size_t>(state_->oneShotsStarted % kOneShotRecord)] =
      OneShot{clip, volumeScale, time().unscaledTime};
  ++state_->oneShotsStarted;
  if (AudioDevice* d = device())
    d->playOneShot(state_->id, clip, settings_.volume, volumeScale, settings_.pitch, place());
}

bool AudioSource::isPaused() const {
  if (state_->clip == Play::Paused) return true;
  for (int i = 0; i < state_->oneShotCount; ++i)
    if (state_->oneShots[static_cast<size_t>(i)].paused) return true;
  return false;
}

const AudioSource::OneShot* AudioSource::lastOneShot() const {
  if (state_->oneShotsStarted == 0) return nullptr;
  return &state_->record[static_cast<size_t>((state_->oneShotsStarted - 1) % kOneShotRecord)];
}

std::vector<AudioSource::OneShot> AudioSource::recentOneShots() const {
  std::vector<OneShot> recent;
  const int count = std::min(state_->oneShotsStarted, kOneShotRecord);
  // Oldest first. With room for 4 and 6 started, i runs from 2 to 5 and reads slots 2, 3, 0 and 1.
  for (int i = state_->oneShotsStarted - count; i < state_->oneShotsStarted; ++i)
    recent.push_back(state_->record[static_cast<size_t>(i % kOneShotRecord)]);
  return recent;
}

void AudioSource::advance(double seconds) {
  if (state_->clip == Play::Playing && settings_.clip) {
    state_->position += seconds;
    const double length = settings_.clip->length();
    if (state_->position >= length) {
      // A 3-second loop at position 3.1 goes on from 0.1, and fmod also covers a frame longer than
      // several laps. A length of 0 would make it NaN, so such a clip ends instead.
      if (settings_.loop && length > 0) {
        state_->position = std::fmod(state_->position, length);
      } else {
        state_->clip = Play::Stopped;
        state_->position = 0;
        if (AudioDevice* d = state_->device.get()) d->stopChannel(state_->channel);
      }
    }
  }
  for (int i = 0; i < state_->oneShotCount;) {
    Sounding& s = state_->oneShots[static_cast<size_t>(i)];
    if (!s.paused) s.secondsLeft -= seconds;
    // The last entry fills the gap and i stays where it is, so the moved entry is counted down in
    // this same pass.
    if (s.secondsLeft <= 0)
      s = state_->oneShots[static_cast<size_t>(--state_->oneShotCount)];
    else
      ++i;
  }
}

void AudioSource::onCreate() { device(); }

void AudioSource::onEnable() {
  if (settings_.playOnEnable && settings_.clip) play();
}

void AudioSource::onDisable() {
  // The fade has to start before stop(): the device spares a channel that is already going down,
  // while the other order would cut the sound off.
  if (AudioDevice* d = state_->device.get(); d && settings_.glideSeconds > 0 && state_->clip == Play::Playing)
    d->fadeOutChannel(state_->channel, settings_.glideSeconds, false);  // the stop below lets it finish
  stop();
}

void AudioSource::onUpdate() {
  AudioDevice* d = state_->device.get();
  if (d && d->suspended()) return;
  if (d && settings_.positional && state_->clip == Play::Playing) d->placeChannel(state_->channel, place());
  // At pitch 2 a frame of 0.1 seconds uses up 0.2 seconds of the clip.
  advance(time().unscaledDeltaTime * settings_.pitch);
}

void AudioSource::onDestroy() {
  stop();
  // If the channel is still gliding out, the device finishes the fade and frees it; otherwise it
  // is freed now.
  if (AudioDevice* d = state_->device.get()) d->closeChannel(state_->channel);
  state_->channel = -1;
}

}  // namespace sky
