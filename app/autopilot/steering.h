#pragma once
// How the autopilot flies: from what it sees of the robot (where it is, how
// it moves) and of the view (where the camera looks), the stick and the look
// drag that take it somewhere. The robot flies where the camera looks, at one
// speed while the stick is held, and drifts to a hover when let go; the look
// drag turns the view at once while the robot hovers and turns the robot (the
// camera following) while it flies. The approach lets go early enough that the
// drift ends on the point.

#include <deque>

#include <glm/glm.hpp>

#include "state/robot_speeds.h"

namespace autopilot {

// What one frame presses: the stick (right, forward) and the look drag (right, up).
struct Press {
  glm::vec2 stick{0.0f};
  glm::vec2 look{0.0f};
};

struct FlightFeel {
  float cruiseSpeed = kFlySpeed;             // metres a second with the stick held
  float driftSeconds = 0.714f;               // how far the let-go drift carries, in seconds of cruise speed
  float hoverTurnDegrees = 4;                // view turn per look unit while hovering
  float flightTurnDegrees = 0.1f;            // robot turn per look unit per physics step in flight
  float pitchDegrees = 4;                    // view tilt per look unit
  float highestLook = -45, lowestLook = 55;  // the view's tilt range in flight (positive looks down)
  float turnInPlaceAbove = 30;               // heading error (degrees) that is turned hovering
  float maxLook = 8;                         // look units a frame
};

// The view's heading (degrees, from +z towards +x) and tilt (degrees, positive down).
float headingOf(const glm::vec3& forward);
float tiltOf(const glm::vec3& forward);
// a - b, the short way round, in (-180, 180].
float angleBetween(float a, float b);

class Steering {
 public:
  explicit Steering(FlightFeel feel = {}) : feel_(feel) {}

  // Once a frame, before asking for a press: where the robot is, where the view looks,
  // and the scaled game time the frame took.
  void see(const glm::vec3& robot, const glm::vec3& viewForward, double dt);
  glm::vec3 velocity() const { return velocity_; }
  glm::vec3 robot() const { return robot_; }
  // Where the robot would come to rest if let go now.
  glm::vec3 driftEnd() const { return robot_ + velocity_ * feel_.driftSeconds; }

  // Flies towards `target`, ending its drift there; `done` is set once the robot rests within `within`.
  Press flyTo(const glm::vec3& target, float within, bool* done = nullptr);
  // On foot: turns the view towards `target` and walks there, the stick full on
  // once the view looks its way (a walk stops dead when let go: no drift).
  Press walkTo(const glm::vec3& target);
  // Hovers and turns the view towards a world point.
  Press face(const glm::vec3& point) const;
  // Hovers and turns the view so that a point now at `onScreen` comes to `aimAt`, for a view
  // `fieldOfView` degrees high on a picture `height` pixels high.
  Press aim(const glm::vec2& onScreen, const glm::vec2& aimAt, float fieldOfView, float height) const;

  const FlightFeel& feel() const { return feel_; }

 private:
  Press turnTowards(float headingError, float tiltError, bool flying) const;

  FlightFeel feel_;
  struct Sighting {
    double time;
    glm::vec3 at;
  };
  glm::vec3 robot_{0.0f}, forward_{0, 0, 1}, velocity_{0.0f};
  double clock_ = 0;
  std::deque<Sighting> recent_;  // the last tenth of a second: physics moves the robot in steps, not frames
  bool backingOff_ = false;
  bool pushing_ = false;
  bool stickHeld_ = false;    // the last press moved the stick
  float stickForward_ = 0;    // and how: 1 forward, -1 back
  double sinceStick_ = 1e9;   // seconds since the stick was last held
  glm::vec3 measured_{0.0f};  // the speed the sightings show
  glm::vec3 pushed_{0.0f};    // the speed the stick gave when last held
  double lastDt_ = 0;
  double stuckFor_ = 0;
};

}  // namespace autopilot
