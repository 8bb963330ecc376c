/*
 * Builds a clip key by key and works out its length and where a running clock falls inside it. The
 * key methods share one lookup that finds or makes the track for a path and channel, and they
 * return the clip so that calls can be chained.
 */
#include "platform/animation/animation_clip.h"

#include <cmath>

namespace sky {

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode)
    : name_(std::move(name)), wrapMode_(wrapMode) {}

double AnimationClip::length() const {
  // Without a set length, each call walks all tracks and events again, so a key added later counts
  // at once.
  if (length_ >= 0) return length_;
  double end = 0;
  for (const Track& t : tracks_)
    end = std::max(end, t.channel == Channel::Rotation ? t.rotations.endTime() : t.vectors.endTime());
  for (const AnimationEvent& e : events_) end = std::max(end, e.time);
  return end;
}

AnimationClip::Track& AnimationClip::track(std::string_view path, Channel channel) {
  for (Track& t : tracks_)
    if (t.channel == channel && t.path == path) return t;
  // Adding a track can move the others, so the returned reference holds only until the next one is
  // made.
  Track& made = tracks_.emplace_back();
  made.path = std::string(path);
  made.channel = channel;
  return made;
}

AnimationClip& AnimationClip::positionKey(std::string_view path, double time, const glm::vec3& value,
                                          Interpolation interpolation) {
  track(path, Channel::Position).vectors.add(time, value, interpolation);
  return *this;
}

AnimationClip& AnimationClip::rotationKey(std::string_view path, double time, const glm::quat& value,
                                          Interpolation interpolation) {
  track(path, Channel::Rotation).rotations.add(time, glm::normalize(value), interpolation);
  return *this;
}

AnimationClip& AnimationClip::scaleKey(std::string_view path, double time, const glm::vec3& value,
                                       Interpolation interpolation) {
  track(path, Channel::Scale).vectors.add(time, value, interpolation);
  return *this;
}

AnimationClip& AnimationClip::event(double time, std::string function) {
  // Inserting after equal times keeps events of the same moment in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](double t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, AnimationEvent{time, std::move(function)});
  return *this;
}

double AnimationClip::clipTime(double elapsed, bool loop) const {
  const double len = length();
  if (elapsed <= 0) return 0;
  // With a length of 2, an elapsed 5 gives 1 when looping and 2 when held; a looping 4 gives 0,
  // the start of a new round.
  if (!loop || len <= kMinLoopLength) return std::min(elapsed, len);
  const double t = std::fmod(elapsed, len);
  return t < 0 ? t + len : t;
}

}  // namespace sky
