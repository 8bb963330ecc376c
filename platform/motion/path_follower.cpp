#include "platform/motion/path_follower.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/time.h"

namespace sky {

namespace {

// A frame that would pass more points than this (a tiny looped path, a huge
// frame) drops the rest of its distance rather than spin.
constexpr int kMaxArrivalsPerFrame = 1000;

// The turn that points forward (+z) along `d`: a yaw about the vertical, then a
// pitch up or down, with no roll. Built from half-angle cosines, without trigonometry,
// as every follower does it every frame.
glm::quat facing(const glm::vec3& d) {
  const float level = std::sqrt(d.x * d.x + d.z * d.z);  // cosine of the pitch
  const float cosYaw = level > 1e-6f ? d.z / level : 1.0f;
  const float cosYawHalf = std::sqrt(std::max(0.0f, (1 + cosYaw) / 2));
  const float sinYawHalf = std::copysign(std::sqrt(std::max(0.0f, (1 - cosYaw) / 2)), d.x);
  const float cosPitchHalf = std::sqrt(std::max(0.0f, (1 + level) / 2));
  const float sinPitchHalf = std::copysign(std::sqrt(std::max(0.0f, (1 - level) / 2)), -d.y);
  return {cosYawHalf * cosPitchHalf, cosYawHalf * sinPitchHalf, sinYawHalf * cosPitchHalf,
          -sinYawHalf * sinPitchHalf};
}

}  // namespace

void PathFollower::handles(HandleFields& fields) const { fields.required("path", path, kSceneWide); }

void PathFollower::onCloned(const CloneMap& map) {
  onWaypoint.remap(map);
  onLastWaypoint.remap(map);
}

void PathFollower::onStart() {
  placeAt(startDistance);
  if (startOnAwake) startMoving();
}

void PathFollower::startMoving() {
  state_->running = true;
  state_->paused = false;
}

void PathFollower::stop() {
  state_->running = false;
  state_->paused = false;
}

void PathFollower::pause(double seconds) {
  state_->paused = true;
  state_->pauseLeft = seconds > 0 ? seconds : 0;
}

void PathFollower::resume() {
  state_->paused = false;
  state_->pauseLeft = 0;
}

bool PathFollower::moving() const { return state_->running && !state_->paused; }

float PathFollower::distance() const { return state_->placed ? state_->distance : startDistance; }

void PathFollower::onUpdate() {
  double seconds = time().deltaTime;
  State& s = *state_;
  if (s.paused) {
    if (s.pauseLeft <= 0) return;  // until resume()
    s.pauseLeft -= seconds;
    if (s.pauseLeft > 0) return;
    seconds = -s.pauseLeft;  // the part of the frame after the pause ended
    s.paused = false;
    s.pauseLeft = 0;
  }
  const SplinePath* line = path.get();
  if (!s.running || !line) return;
  if (s.placedOn.get() != line) placeAt(distance());
  advance(static_cast<float>(std::max(0.0f, speed) * seconds));
  pose();
}

void PathFollower::placeAt(float at) {
  SplinePath* line = path.get();
  if (!line) return;
  State& s = *state_;
  s.placed = true;
  s.placedOn = line;
  const float length = line->length();
  s.distance = line->closed && length > 0 ? std::fmod(std::fmod(at, length) + length, length)
                                          : std::clamp(at, 0.0f, length);
  const int points = line->waypointCount();
  s.next = 0;
  while (s.next < points && line->waypointDistance(s.next) <= s.distance) ++s.next;
  pose();
}

void PathFollower::advance(float metres) {
  const SplinePath* line = path.get();
  if (line->length() <= 0) return;
  State& s = *state_;
  const int points = line->waypointCount();
  for (int arrivals = 0; metres > 0 && moving() && arrivals < kMaxArrivalsPerFrame; ++arrivals) {
    if (s.next >= points && !line->closed) {  // at the end of an open path
      if (!loop) {
        s.running = false;
        return;
      }
      s.distance = 0;
      s.next = 0;
    }
    const float target = s.next < points ? line->waypointDistance(s.next) : line->length();
    const float gap = target - s.distance;
    if (metres < gap) {
      s.distance += metres;
      return;
    }
    metres -= gap;
    s.distance = target;
    arrive(*line);
    if (path.get() != line) {  // a listener gave it another path
      placeAt(s.distance);
      return;
    }
  }
}

void PathFollower::arrive(const SplinePath& line) {
  State& s = *state_;
  const int points = line.waypointCount();
  const int index = s.next < points ? s.next : 0;  // past the last point of a closed path: point 0 again
  ++s.next;
  if (s.next > points) {  // a closed lap is done
    s.distance = 0;
    s.next = 1;
    if (!loop) s.running = false;
  } else if (s.next == points && !line.closed && !loop) {
    s.running = false;  // the end of an open path
  }
  pose();
  onWaypoint.invoke(index);
  if (index == points - 1) onLastWaypoint.invoke();
}

void PathFollower::pose() {
  const SplinePath* line = path.get();
  if (!line) return;
  const PathPoint at = line->pointAt(state_->distance, state_->cursor);
  transform().setPosition(at.position);
  if (orient) transform().setRotation(facing(at.direction));
}

}  // namespace sky
