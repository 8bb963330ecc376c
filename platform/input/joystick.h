#pragma once
// An on-screen joystick: a round pad with a knob that follows the finger.
// The canvas (or a test, or the autoplayer) drives it in canvas pixels, y down:
// press where the finger lands, drag as it moves, lift when it leaves.
//
// It reads x/y in -1..1 (right and up positive), 0 inside the dead zone, the
// knob held to the pad's radius. While held it also writes x/y into the Input's
// named axes (by default "Horizontal"/"Vertical"), where they meet the keyboard
// and pads: the larger magnitude wins. Leave an axis name empty to keep the
// joystick to itself and read it directly.

#include <glm/vec2.hpp>
#include <string>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/ui/pointer_target.h"

namespace sky {

class Input;

class Joystick : public Component, public PointerTarget {
 public:
  struct Settings {
    glm::vec2 center{0, 0};  // where the pad sits, canvas pixels
    float radius = 100;      // knob travel, canvas pixels
    float deadZone = 0.1f;   // fraction of the radius that reads as 0
    bool floating = false;   // the pad moves to where the finger lands, anywhere
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
  };

  Joystick() = default;
  explicit Joystick(Settings settings);

  const Settings& settings() const { return settings_; }
  // Lets go first; a radius that is not positive, or a dead zone outside 0..1,
  // is reported and replaced by the default.
  void setSettings(Settings settings);

  // A finger lands. False when it misses a fixed pad, the joystick is already
  // held, or it is not active.
  bool press(glm::vec2 point);
  void drag(glm::vec2 point);  // ignored unless held
  void lift();
  // As if the finger lifted (a menu opened over the pad, the robot was lost).
  void release() { lift(); }

  // A finger the canvas hands over: window pixels become canvas pixels.
  void pointerDown(const PointerEvent& e) override { press(e.position / e.canvasScale); }
  void pointerDrag(const PointerEvent& e) override { drag(e.position / e.canvasScale); }
  void pointerUp(const PointerEvent&) override { lift(); }

  // The fighter's joystick: while stopped it reads 0, held or not.
  void setStopMovement(bool stop);
  bool stopMovement() const { return stopMovement_; }

  bool held() const { return state_->held; }
  glm::vec2 value() const;
  float horizontal() const { return value().x; }
  float vertical() const { return value().y; }
  // Where to draw the pad and the knob, canvas pixels.
  glm::vec2 base() const { return state_->held && settings_.floating ? state_->base : settings_.center; }
  glm::vec2 knob() const { return base() + state_->knob; }

 protected:
  void onDisable() override;

 private:
  void publish();
  Input* input() const;

  // The finger and the input source; a copy of a held joystick starts let go.
  struct State {
    bool held = false;
    glm::vec2 base{0, 0};
    glm::vec2 knob{0, 0};  // offset from the base, within the radius
    glm::vec2 raw{0, 0};   // knob offset as -1..1 with the dead zone applied, y up
    Input* sourceOwner = nullptr;
    int source = -1;
  };

  Settings settings_;
  bool stopMovement_ = false;  // kept by a copy: a stopped fighter's stick stays stopped
  Fresh<State> state_;
};

}  // namespace sky
