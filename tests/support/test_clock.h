#pragma once
// The clock a test advances: frames of 1/60 s of real time through the engine,
// as the game's own loop would run them, and the taps a player's finger makes.

#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/canvas_service.h"
#include "platform/ui/rect_transform.h"

namespace skytest {

class TestClock {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit TestClock(sky::Engine& engine) : engine_(engine) {}

  // Runs frames until `seconds` more of scaled game time have passed.
  void advance(double seconds) {
    const double until = engine_.time().time + seconds - 1e-9;
    while (engine_.time().time < until) engine_.frame(kFrame);
  }
  // Runs frames until `done` holds or `seconds` of scaled game time pass; true when it held.
  template <class Done>
  bool advanceUntil(double seconds, Done done) {
    const double until = engine_.time().time + seconds;
    while (engine_.time().time < until) {
      engine_.frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kFrame);
  }
  // Runs the frames `seconds` of real time take, whatever the time scale.
  void waitReal(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  sky::Engine& engine_;
};

// Where a named canvas element sits on the screen of the loaded scene.
inline glm::vec2 centreOf(sky::Engine& engine, const char* name) {
  return engine.scene()->find(name)->get<sky::RectTransform>()->rect().center();
}

// A finger down and up on a named canvas element.
inline void tap(sky::Engine& engine, sky::CanvasService& canvases, const char* name, int finger = 1) {
  const glm::vec2 at = centreOf(engine, name);
  canvases.fingerDown(finger, at);
  canvases.fingerUp(finger, at);
}

}  // namespace skytest
