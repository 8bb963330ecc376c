#pragma once
// The named axes and buttons the game reads and the controls press. The keys and
// pad buttons behind each are bound in content/scenes/input_bindings.

namespace input_names {

// Position axes, -1..1: the movement keys, the left stick, the on-screen joystick.
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
// Delta axes: this frame's look-pad drag and the right stick.
inline constexpr const char* kHorizontalTouch = "Horizontal_Touch";
inline constexpr const char* kVerticalTouch = "Vertical_Touch";

inline constexpr const char* kJump = "Jump";
inline constexpr const char* kFly = "Fly";
inline constexpr const char* kFire = "Fire";
inline constexpr const char* kRocket = "Rocket";
inline constexpr const char* kPickUp = "PickUp";
inline constexpr const char* kShield = "Shield";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kConfirm = "Confirm";  // the OK / Next / Resume of an open dialog
inline constexpr const char* kBack = "Back";

}  // namespace input_names
