#include "app/autopilot/steering.h"

#include <algorithm>
#include <cmath>

namespace autopilot {
namespace {

constexpr float kHoverTurnGain = 0.8f;   // share of a heading error turned in one hovering frame
constexpr float kFlightTurnGain = 0.5f;  // look units per degree of heading error in flight
constexpr float kTiltGain = 0.6f;        // share of a tilt error corrected in one frame
constexpr float kResting = 0.4f;         // metres a second that count as at rest
constexpr float kStuck = 1.0f;           // metres a second, pushing, that mean something is in the way
constexpr double kStuckAfter = 0.3;      // seconds held like that before climbing
constexpr double kVelocityWindow = 0.1;  // seconds of sightings the speed is measured over
constexpr float kCoastSlack = 3.0f;  // metres a second between the drift and the sightings that mean a bump

float horizontalLength(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

float headingOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

float tiltOf(const glm::vec3& forward) {
  return glm::degrees(std::atan2(-forward.y, std::max(horizontalLength(forward), 1e-6f)));
}

float angleBetween(float a, float b) {
  const float d = std::remainder(a - b, 360.0f);
  return d <= -180.0f ? d + 360.0f : d;
}

void Steering::see(const glm::vec3& robot, const glm::vec3& viewForward, double dt) {
  clock_ += dt;
  lastDt_ = dt;
  sinceStick_ = stickHeld_ ? 0 : sinceStick_ + dt;
  recent_.push_back({clock_, robot});
  while (recent_.size() > 2 && clock_ - recent_[1].time >= kVelocityWindow) recent_.pop_front();
  const Sighting& first = recent_.front();
  measured_ =
      clock_ > first.time ? (robot - first.at) / static_cast<float>(clock_ - first.time) : glm::vec3(0.0f);
  // The stick sets the robot's speed at once, and let go the speed dies away as the drift has
  // it: the sightings, taken on frames that do not fall on the physics steps, only say whether
  // something else (a wall, a roof) has stopped the robot.
  if (stickHeld_) {
    pushed_ = forward_ * (stickForward_ * feel_.cruiseSpeed);
    velocity_ = pushed_;
  } else {
    const glm::vec3 coasting = pushed_ * static_cast<float>(std::exp(-sinceStick_ / feel_.driftSeconds));
    const bool asCoasting = sinceStick_ < kVelocityWindow || glm::length(measured_ - coasting) < kCoastSlack;
    velocity_ = asCoasting ? coasting : measured_;
  }
  robot_ = robot;
  forward_ = glm::length(viewForward) > 0 ? glm::normalize(viewForward) : glm::vec3(0, 0, 1);
}

Press Steering::turnTowards(float headingError, float tiltError, bool flying) const {
  Press press;
  const float turn =
      flying ? headingError * kFlightTurnGain : headingError * kHoverTurnGain / feel_.hoverTurnDegrees;
  press.look.x = std::clamp(turn, -feel_.maxLook, feel_.maxLook);
  // Dragging up tilts the view up, which is a negative tilt.
  press.look.y = std::clamp(-tiltError * kTiltGain / feel_.pitchDegrees, -feel_.maxLook, feel_.maxLook);
  return press;
}

Press Steering::face(const glm::vec3& point) const {
  const glm::vec3 towards = point - robot_;
  if (glm::length(towards) < 1e-3f) return {};
  const float tilt = std::clamp(tiltOf(towards), feel_.highestLook, feel_.lowestLook);
  return turnTowards(angleBetween(headingOf(towards), headingOf(forward_)), tilt - tiltOf(forward_), false);
}

Press Steering::aim(const glm::vec2& onScreen, const glm::vec2& aimAt, float fieldOfView,
                    float height) const {
  const float degreesPerPixel = fieldOfView / std::max(height, 1.0f);
  const glm::vec2 off = (onScreen - aimAt) * degreesPerPixel;
  return turnTowards(off.x, off.y, false);
}

Press Steering::walkTo(const glm::vec3& target) {
  const glm::vec3 towards = target - robot_;
  const float headingError = angleBetween(headingOf(towards), headingOf(forward_));
  Press press = turnTowards(headingError, -tiltOf(forward_), false);
  const bool facing = std::abs(headingError) <= feel_.turnInPlaceAbove;
  press.stick = {0, facing ? 1.0f : 0.0f};
  stickHeld_ = facing;
  stickForward_ = facing ? 1.0f : 0.0f;
  pushing_ = facing;
  return press;
}

Press Steering::flyTo(const glm::vec3& target, float within, bool* done) {
  const glm::vec3 towards = target - robot_;
  const float distance = glm::length(towards);
  const float speed = glm::length(velocity_);
  // Inside the circle the stick stays at rest: the drift settles it, and it is there once the
  // drift would end inside too.
  if (distance <= within) {
    if (done) *done = !stickHeld_ && (speed <= kResting || glm::distance(driftEnd(), target) <= within);
    backingOff_ = false;
    pushing_ = false;
    stickHeld_ = false;
    return {};
  }
  if (done) *done = false;
  // Held against something (a wall, a roof edge): climb over it.
  stuckFor_ = pushing_ && glm::length(measured_) < kStuck ? stuckFor_ + lastDt_ : 0;
  const bool climbing = stuckFor_ > kStuckAfter;
  const float tilt =
      climbing ? feel_.highestLook : std::clamp(tiltOf(towards), feel_.highestLook, feel_.lowestLook);
  const float headingError = angleBetween(headingOf(towards), headingOf(forward_));
  const float tiltError = tilt - tiltOf(forward_);
  // Far off to one side: stop and turn on the spot, the quickest way round.
  if (std::abs(headingError) > feel_.turnInPlaceAbove && horizontalLength(towards) > within) {
    backingOff_ = false;
    pushing_ = false;
    stickHeld_ = false;
    return turnTowards(headingError, tiltError, false);
  }

  // Any push gives the robot its full speed, and with it a full drift: closer than that the
  // stick stays at rest (the drift carries it past), and once at rest it backs away and comes in again.
  const float fullDrift = feel_.cruiseSpeed * feel_.driftSeconds;
  const float driftTowards = glm::dot(velocity_, towards) / distance * feel_.driftSeconds;
  const bool reachable = distance >= fullDrift - within * 0.5f;
  if (!backingOff_ && speed <= kResting && !reachable) backingOff_ = true;
  if (backingOff_ && distance >= fullDrift + within * 0.5f) backingOff_ = false;
  float forward = 0;
  if (backingOff_)
    forward = -1;
  else if (reachable && distance > driftTowards + within * 0.25f)
    forward = 1;
  // The view turns the robot while the stick is held, and turns by itself while it hovers.
  Press press = turnTowards(horizontalLength(towards) > within ? headingError : 0, tiltError, forward != 0);
  press.stick = {0, forward};
  pushing_ = forward > 0;
  stickHeld_ = forward != 0;
  stickForward_ = forward;
  return press;
}

}  // namespace autopilot
