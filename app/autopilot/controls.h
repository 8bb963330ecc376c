#pragma once
// What the autopilot presses: only what a player can. The movement stick and
// the look drag go in as the named axes the keyboard, a pad or the on-screen
// joystick and look pad write; buttons are tapped by a finger on their
// on-screen rectangle. Everything takes effect from the next frame, as a real
// press would.

#include <glm/vec2.hpp>

#include "app/autopilot/steering.h"
#include "platform/engine.h"

namespace autopilot {

class Screen;

class Controls {
 public:
  static constexpr int kFinger = 7;  // the autopilot's own finger, apart from a watching player's mouse

  Controls(sky::Engine& engine, const Screen& screen) : engine_(&engine), screen_(&screen) {}

  // The stick held at (right, forward), each -1..1, until changed.
  void stick(float right, float forward);
  // One frame's look drag in look units (a pad's right stick moves one unit a frame at full tilt):
  // right and up positive.
  void look(float right, float up);
  // A finger down and up on a shown button; false when it is not on the screen.
  bool tap(const char* button);
  // A frame of steering: the stick held so, the look dragged so.
  void press(const Press& press);
  // The stick back to rest and no drag.
  void letGo();

  glm::vec2 stickHeld() const { return stick_; }

 private:
  sky::Engine* engine_;
  const Screen* screen_;
  glm::vec2 stick_{0.0f};
};

}  // namespace autopilot
