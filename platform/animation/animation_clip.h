#pragma once
// A clip: keyed curves that move the child parts of an animated object, plus
// events at clip times. Parts are named by their path under the animated
// object ("Body/Arm_L"); the empty path is the animated object itself.
//
//   auto wave = std::make_shared<AnimationClip>("Wave", WrapMode::Loop);
//   wave->rotationKey("Body/Arm_L", 0.0, glm::quat(1, 0, 0, 0))
//       .rotationKey("Body/Arm_L", 0.5, glm::angleAxis(1.2f, glm::vec3(0, 0, 1)), Interpolation::Smooth)
//       .event(0.25, "onWaveTop");
//
// The clip's length is the time of its last key or event unless set.
// Clips are shared, read-only assets once built: several animators and players
// sample the same clip.

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/keyframe_curve.h"

namespace sky {

enum class WrapMode { Once, Loop };

// Sends `function` as a named message to the animated object when the clip's
// time passes `time`.
struct AnimationEvent {
  double time = 0;
  std::string function;
};

class AnimationClip {
 public:
  enum class Channel { Position, Rotation, Scale };

  struct Track {
    std::string path;
    Channel channel = Channel::Position;
    KeyframeCurve<glm::vec3> vectors;    // position or scale
    KeyframeCurve<glm::quat> rotations;  // rotation
  };

  explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

  const std::string& name() const { return name_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool looping() const { return wrapMode_ == WrapMode::Loop; }

  // Seconds; a negative value goes back to "last key or event".
  double length() const;
  void setLength(double seconds) { length_ = seconds; }

  AnimationClip& positionKey(std::string_view path, double time, const glm::vec3& value,
                             Interpolation interpolation = Interpolation::Linear);
  AnimationClip& rotationKey(std::string_view path, double time, const glm::quat& value,
                             Interpolation interpolation = Interpolation::Linear);
  AnimationClip& scaleKey(std::string_view path, double time, const glm::vec3& value,
                          Interpolation interpolation = Interpolation::Linear);
  AnimationClip& event(double time, std::string function);

  const std::vector<Track>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Clip time (seconds, inside the clip) for a play time that has run `elapsed`
  // seconds: wrapped when `loop`, held at the end otherwise.
  double clipTime(double elapsed, bool loop) const;

  // Calls fn(event) for every event whose time is passed while the play time
  // runs from `from` to `to` (seconds since the clip started, not wrapped):
  // each event time t counts when from <= t < to, or t <= to as well when
  // `includeEnd`. A looping clip repeats its events every length.
  template <class Fn>
  void forEachEventBetween(double from, double to, bool loop, bool includeEnd, Fn&& fn) const {
    if (events_.empty() || !(to > from)) return;
    const double len = length();
    auto passed = [&](double t) { return t >= from && (t < to || (includeEnd && t == to)); };
    if (!loop || len <= kMinLoopLength) {
      for (const AnimationEvent& e : events_)
        if (passed(e.time)) fn(e);
      return;
    }
    for (double cycle = std::floor(from / len) - 1; cycle * len <= to; ++cycle)
      for (const AnimationEvent& e : events_)
        if (passed(cycle * len + e.time)) fn(e);
  }

 private:
  static constexpr double kMinLoopLength = 1e-3;  // shorter clips do not repeat

  Track& track(std::string_view path, Channel channel);

  std::string name_;
  WrapMode wrapMode_;
  double length_ = -1;
  std::vector<Track> tracks_;
  std::vector<AnimationEvent> events_;  // in time order
};

}  // namespace sky
