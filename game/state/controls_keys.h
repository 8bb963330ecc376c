#pragma once
// The saved keys of the controls: the player's own bindings and the look
// settings. Each binding is a string under "Bind.<button or axis>.<place>",
// the place being "key", "key-" / "key+" (the two keys of a key axis) or "pad";
// the value is the name of the key, pad button or stick axis.

namespace controls_keys {

inline constexpr const char* kBindPrefix = "Bind.";
inline constexpr const char* kLookMouse = "LookMouse";    // float, the mouse drag's scale, default 1
inline constexpr const char* kLookPad = "LookPad";        // float, the right stick's scale, default 1
inline constexpr const char* kLookTouch = "LookTouch";    // float, a finger drag's scale, default 1
inline constexpr const char* kInvertLook = "InvertLook";  // int, 1: pushing up looks down

inline constexpr float kLookDefault = 1.0f;
inline constexpr float kLookLowest = 0.25f;
inline constexpr float kLookHighest = 3.0f;

}  // namespace controls_keys
