#pragma once
// What the player presses for each named button and axis: keys, game pad
// buttons, pad sticks and triggers. The game builds its map and hands it to the
// Input (the constructor, or Input::setMap to rebind); the engine binds nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

namespace sky {

// Game pad buttons and axes, in the standard controller layout (Xbox names).
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis { None = -1, LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// Lower-case names, as keyName gives for keys: "a", "left shoulder", "dpad up";
// "left x" .. "right y", "left trigger", "right trigger"; empty for Count / None.
std::string_view padButtonName(PadButton button);
std::string_view padAxisName(PadAxis axis);

struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;
  std::vector<PadButton> padButtons;
  // Pad axes (the triggers) that press the button once pulled past kTriggerPress.
  std::vector<PadAxis> padTriggers;
  static constexpr float kTriggerPress = 0.5f;
};

struct KeyPair {
  Key negative = Key::Unknown;
  Key positive = Key::Unknown;
};

// A named axis. Two kinds:
//  - a position axis (-1..1): key pairs, a pad stick, values set by the on-screen
//    joysticks or injected; the source with the largest magnitude wins.
//  - a delta axis (isDelta): how far something moved this frame, in canvas
//    pixels (the look pad's drag); not clamped. A pad stick bound to it moves it
//    by padRate pixels per second at full tilt, so the stick and a drag read alike.
struct AxisBinding {
  std::string name;
  std::vector<KeyPair> keys;
  PadAxis padAxis = PadAxis::None;
  bool invertPad = false;    // pads report sticks with down positive; up reads +1 here
  float padDeadZone = 0.2f;  // stick travel (0..1) that reads as 0; the rest is rescaled to 0..1
  bool isDelta = false;
  float padRate = 400;  // delta axes only
  // Keyboard smoothing, in units per real second (it keeps working while the
  // game is paused): sensitivity moves toward the held direction, gravity back
  // to 0; 0 means immediate (the default). With snap, pressing the opposite
  // direction jumps through 0 at once.
  float sensitivity = 0;
  float gravity = 0;
  bool snap = true;
};

struct InputMap {
  std::vector<ButtonBinding> buttons;
  std::vector<AxisBinding> axes;

  ButtonBinding* button(std::string_view name);
  const ButtonBinding* button(std::string_view name) const;
  AxisBinding* axis(std::string_view name);
  const AxisBinding* axis(std::string_view name) const;
};

}  // namespace sky
