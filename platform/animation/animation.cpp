#include "platform/animation/animation.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace sky {

Animation::Animation(const Animation& other)
    : Component(other),
      defaultClip(other.defaultClip),
      playAutomatically(other.playAutomatically),
      speed(other.speed) {
  for (const ClipState& s : other.clips_) {
    ClipState copy;
    copy.name = s.name;
    copy.clip = s.clip;
    copy.wrapMode = s.wrapMode;
    clips_.push_back(std::move(copy));
  }
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) {
    log::warn("animation on '{}': an empty clip was not added", gameObject().name);
    return;
  }
  if (name.empty()) name = clip->name();
  ClipState s;
  s.name = std::move(name);
  s.wrapMode = clip->wrapMode();
  s.clip = std::move(clip);
  if (const int i = find(s.name); i >= 0) {
    // An event handler may replace a clip whose events are still being sent.
    if (updating_) retired_.push_back(clips_[static_cast<size_t>(i)].clip);
    clips_[static_cast<size_t>(i)] = std::move(s);
  } else
    clips_.push_back(std::move(s));
}

int Animation::find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animation::findLogged(std::string_view name, const char* what) const {
  const int i = find(name);
  if (i < 0) log::warn("animation on '{}': no clip '{}', {} ignored", gameObject().name, name, what);
  return i;
}

void Animation::setWrapMode(std::string_view name, WrapMode mode) {
  if (const int i = findLogged(name, "setWrapMode"); i >= 0) clips_[static_cast<size_t>(i)].wrapMode = mode;
}

void Animation::halt(ClipState& s) {
  s.playing = false;
  s.time = 0;
  s.weight = s.targetWeight = 0;
  s.fadeRate = 0;
}

bool Animation::play() {
  if (!defaultClip.empty()) return play(defaultClip);
  if (clips_.empty()) {
    log::warn("animation on '{}': no clips to play", gameObject().name);
    return false;
  }
  return play(clips_.front().name);
}

bool Animation::play(std::string_view name) {
  const int i = findLogged(name, "play");
  if (i < 0) return false;
  for (size_t k = 0; k < clips_.size(); ++k) {
    ClipState& s = clips_[k];
    if (static_cast<int>(k) != i) {
      halt(s);
      continue;
    }
    if (!s.playing) s.time = 0;
    s.playing = true;
    s.weight = s.targetWeight = 1;
    s.fadeRate = 0;
  }
  return true;
}

void Animation::crossFade(std::string_view name, double fadeLength) {
  const int i = findLogged(name, "crossFade");
  if (i < 0) return;
  if (fadeLength <= 0) {
    play(name);
    return;
  }
  const float rate = static_cast<float>(1.0 / fadeLength);
  for (size_t k = 0; k < clips_.size(); ++k) {
    ClipState& s = clips_[k];
    if (static_cast<int>(k) == i) {
      if (!s.playing) {
        s.time = 0;
        s.weight = 0;
      }
      s.playing = true;
      s.targetWeight = 1;
      s.fadeRate = rate;
    } else if (s.playing) {
      s.targetWeight = 0;
      s.fadeRate = rate;
    }
  }
}

void Animation::stop() {
  for (ClipState& s : clips_) halt(s);
}

void Animation::stop(std::string_view name) {
  if (const int i = findLogged(name, "stop"); i >= 0) halt(clips_[static_cast<size_t>(i)]);
}

bool Animation::isPlaying() const {
  return std::any_of(clips_.begin(), clips_.end(), [](const ClipState& s) { return s.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
  const int i = findLogged(name, "isPlaying");
  return i >= 0 && clips_[static_cast<size_t>(i)].playing;
}

double Animation::timePlayed(std::string_view name) const {
  const int i = findLogged(name, "timePlayed");
  return i >= 0 ? clips_[static_cast<size_t>(i)].time : 0.0;
}

float Animation::weight(std::string_view name) const {
  const int i = findLogged(name, "weight");
  return i >= 0 ? clips_[static_cast<size_t>(i)].weight : 0.0f;
}

void Animation::update(double deltaTime) {
  if (updating_) {
    log::warn("animation on '{}': update called from inside its own update, ignored", gameObject().name);
    return;
  }
  if (!(deltaTime >= 0)) return;
  updating_ = true;
  const double dt = deltaTime * std::max(speed, 0.0);
  bool anyPose = false;
  for (ClipState& s : clips_) {
    s.sampleAt = -1;
    s.endsNow = false;
    if (!s.playing) continue;
    if (s.weight != s.targetWeight) {
      const float step = s.fadeRate * static_cast<float>(dt);
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                           : std::max(s.targetWeight, s.weight - step);
    }
    const bool loop = s.wrapMode == WrapMode::Loop;
    const double before = s.time;
    s.time += dt;
    const double length = s.clip->length();
    s.endsNow = !loop && s.time >= length;
    s.clip->forEachEventBetween(before, s.time, loop, s.endsNow,
                                [&](const AnimationEvent& e) { pendingEvents_.push_back(&e); });
    s.sampleAt = s.clip->clipTime(s.time, loop);
    anyPose = true;
  }
  if (anyPose) {
    GameObject& root = gameObject();
    mixer_.beginFrame();
    mixer_.beginLayer();
    for (const ClipState& s : clips_)
      if (s.sampleAt >= 0) mixer_.add(root, *s.clip, s.sampleAt, s.weight);
    mixer_.endLayer(1.0f);
    mixer_.apply();
  }
  for (ClipState& s : clips_)
    if (s.playing && (s.endsNow || (s.targetWeight <= 0 && s.weight <= 0))) halt(s);
  for (size_t i = 0; i < pendingEvents_.size(); ++i) gameObject().sendMessage(pendingEvents_[i]->function);
  pendingEvents_.clear();
  retired_.clear();
  updating_ = false;
}

void Animation::onStart() {
  if (playAutomatically && !clips_.empty() && !isPlaying()) play();
}

void Animation::onUpdate() { update(time().deltaTime); }

}  // namespace sky
