#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace sky {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      playOnEnable_(other.playOnEnable_) {}

AudioDevice* AudioSource::device() {
  if (!lookedForDevice_) {
    lookedForDevice_ = true;
    device_ = engine().service<AudioDevice>();
  }
  return device_.get();
}

bool AudioSource::mayPlay(const char* what) const {
  if (enabled() && gameObject().activeInHierarchy() && !gameObject().isDestroying()) return true;
  log::warn("AudioSource on '{}': {} refused, the source is switched off", gameObject().name, what);
  return false;
}

void AudioSource::setClip(ClipRef clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (AudioDevice* d = device_.get()) d->setChannelLoop(channel_, loop);
}

void AudioSource::setVolume(float volume) {
  if (!std::isfinite(volume)) {
    log::warn("AudioSource on '{}': volume {} is not a number, kept {}", gameObject().name, volume, volume_);
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* d = device_.get()) {
    d->setChannelGain(channel_, volume_);
    d->setOneShotGain(id_, volume_);
  }
}

void AudioSource::setPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    log::warn("AudioSource on '{}': pitch {} is not a number, kept {}", gameObject().name, pitch, pitch_);
    return;
  }
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (AudioDevice* d = device_.get()) {
    d->setChannelPitch(channel_, pitch_);
    d->setOneShotPitch(id_, pitch_);
  }
}

void AudioSource::play() {
  if (!mayPlay("play")) return;
  if (!clip_ || clip_->empty()) {
    log::warn("AudioSource on '{}': play refused, {}", gameObject().name,
              clip_ ? "its clip is empty" : "it has no clip");
    return;
  }
  clipState_ = State::Playing;
  position_ = 0;
  if (AudioDevice* d = device()) {
    if (channel_ < 0) channel_ = d->openChannel();
    d->startChannel(channel_, clip_, loop_, volume_, pitch_);
  }
}

void AudioSource::pause() {
  if (clipState_ == State::Playing) clipState_ = State::Paused;
  for (int i = 0; i < oneShotCount_; ++i) oneShots_[static_cast<size_t>(i)].paused = true;
  if (AudioDevice* d = device_.get()) {
    d->pauseChannel(channel_);
    d->pauseOneShots(id_);
  }
}

void AudioSource::resume() {
  if (clipState_ == State::Paused) clipState_ = State::Playing;
  for (int i = 0; i < oneShotCount_; ++i) oneShots_[static_cast<size_t>(i)].paused = false;
  if (AudioDevice* d = device_.get()) {
    d->resumeChannel(channel_);
    d->resumeOneShots(id_);
  }
}

void AudioSource::stop() {
  clipState_ = State::Stopped;
  position_ = 0;
  clearOneShots();
  if (AudioDevice* d = device_.get()) {
    d->stopChannel(channel_);
    d->stopOneShots(id_);
  }
}

void AudioSource::clearOneShots() { oneShotCount_ = 0; }

void AudioSource::playOneShot(ClipRef clip, float volumeScale) {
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
  if (oneShotCount_ < kMaxOneShots) {
    oneShots_[static_cast<size_t>(oneShotCount_++)] = sounding;
  } else {
    auto nearestEnd =
        std::min_element(oneShots_.begin(), oneShots_.end(),
                         [](const Sounding& a, const Sounding& b) { return a.secondsLeft < b.secondsLeft; });
    *nearestEnd = sounding;
  }
  record_[static_cast<size_t>(oneShotsStarted_ % kOneShotRecord)] =
      OneShot{clip, volumeScale, time().unscaledTime};
  ++oneShotsStarted_;
  if (AudioDevice* d = device()) d->playOneShot(id_, clip, volume_, volumeScale, pitch_);
}

bool AudioSource::isPaused() const {
  if (clipState_ == State::Paused) return true;
  for (int i = 0; i < oneShotCount_; ++i)
    if (oneShots_[static_cast<size_t>(i)].paused) return true;
  return false;
}

const AudioSource::OneShot* AudioSource::lastOneShot() const {
  if (oneShotsStarted_ == 0) return nullptr;
  return &record_[static_cast<size_t>((oneShotsStarted_ - 1) % kOneShotRecord)];
}

std::vector<AudioSource::OneShot> AudioSource::recentOneShots() const {
  std::vector<OneShot> recent;
  const int count = std::min(oneShotsStarted_, kOneShotRecord);
  for (int i = oneShotsStarted_ - count; i < oneShotsStarted_; ++i)
    recent.push_back(record_[static_cast<size_t>(i % kOneShotRecord)]);
  return recent;
}

void AudioSource::advance(double seconds) {
  if (clipState_ == State::Playing && clip_) {
    position_ += seconds;
    const double length = clip_->length();
    if (position_ >= length) {
      if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
      } else {
        clipState_ = State::Stopped;
        position_ = 0;
        if (AudioDevice* d = device_.get()) d->stopChannel(channel_);
      }
    }
  }
  for (int i = 0; i < oneShotCount_;) {
    Sounding& s = oneShots_[static_cast<size_t>(i)];
    if (!s.paused) s.secondsLeft -= seconds;
    if (s.secondsLeft <= 0)
      s = oneShots_[static_cast<size_t>(--oneShotCount_)];
    else
      ++i;
  }
}

void AudioSource::onCreate() { device(); }

void AudioSource::onEnable() {
  if (playOnEnable_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onUpdate() {
  if (AudioDevice* d = device_.get(); d && d->suspended()) return;
  advance(time().unscaledDeltaTime * pitch_);
}

void AudioSource::onDestroy() {
  stop();
  if (AudioDevice* d = device_.get()) d->closeChannel(channel_);
  channel_ = -1;
}

}  // namespace sky
