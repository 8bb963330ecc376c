#pragma once
// Moves its object along a SplinePath at a constant speed (metres of arc per
// scaled second), facing along the path.
//
//   auto& car = scene.create("Car").add<sky::PathFollower>();
//   car.path = route;  car.speed = 12;  car.loop = true;  car.startOnAwake = true;
//   car.onLastWaypoint.add(handler, &BombRun::onArrived);  // a component's method, or a function
//
// When it starts it is placed at `startDistance`. startMoving, stop, pause and
// resume may come at any time: stop stands still where it is (startMoving goes
// on from there), pause(s) stands still for s scaled seconds and then goes on
// by itself, pause(0) until resume(). At the end of an open path it stops, or
// with `loop` jumps back to the start; a closed path goes round with `loop`.
//
// A control point is reached when the follower arrives at it while moving (the
// point it starts on does not count): onWaypoint is raised with its index, and
// for the path's last point onLastWaypoint follows, on every lap. Several points
// passed in one frame are raised in order, each with the object placed on it,
// so a listener that stops or pauses the follower holds it on that point. On a
// closed path the lap ends back on point 0. Given another path, it goes on at the
// same distance along the new one.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/motion/spline_path.h"
#include "platform/ui/ui_event.h"

namespace sky {

class PathFollower : public Component {
 public:
  Handle<SplinePath> path;    // required
  float speed = 8;            // metres per second along the path; a negative one counts as 0
  bool loop = false;          // at the end: start again (closed paths go round); else stop
  bool orient = true;         // face along the path (yaw and pitch from the tangent)
  bool startOnAwake = false;  // starts moving when the component starts
  float startDistance = 0;    // where on the path it is placed when it starts

  void startMoving();          // from its current distance (a stopped follower starts again)
  void stop();                 // stands still where it is; startMoving goes on from there
  void pause(double seconds);  // 0 = until resume(); otherwise resumes by itself (scaled time)
  void resume();
  // Puts it at `distance` along the path, moving or standing as it was; the points
  // behind it count as passed (how a follower that reached the end starts over).
  void placeAt(float distance);
  bool moving() const;     // started, not stopped, not paused
  float distance() const;  // along the path

  UiEvent<int> onWaypoint;   // each control point reached, with its index
  UiEvent<> onLastWaypoint;  // the last point reached (each lap of a loop)

  void handles(HandleFields& fields) const override;
  void onCloned(const CloneMap& map) override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  struct State {
    bool placed = false;
    bool running = false;
    bool paused = false;
    double pauseLeft = 0;  // 0 while paused: until resume()
    float distance = 0;
    int next = 0;  // the control point it reaches next; waypointCount() is the end of a closed lap
    SplinePath::Cursor cursor;
    Handle<SplinePath> placedOn;  // the path `next` and `cursor` belong to
  };

  void advance(float metres);
  // Arrived at point `next`: raises its events and goes on to the one after.
  void arrive(const SplinePath& line);
  void pose();

  Fresh<State> state_;
};

}  // namespace sky
