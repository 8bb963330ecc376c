#pragma once
// The names of the CONTROLS page's parts: the page builds them, and the tests
// find them by these names, as a player finds them by sight.

#include <string>
#include <string_view>

namespace controls_names {

inline constexpr const char* kSettingsControlsButton = "SettingsControlsButton";  // on the settings screen
inline constexpr const char* kControlsPage = "ControlsPage";
inline constexpr const char* kMouseLookSlider = "MouseLookSlider";
inline constexpr const char* kPadLookSlider = "PadLookSlider";
inline constexpr const char* kTouchLookSlider = "TouchLookSlider";
inline constexpr const char* kInvertLookButton = "InvertLookButton";  // "INVERT LOOK: OFF"
inline constexpr const char* kResetControlsButton = "ResetControlsButton";
inline constexpr const char* kControlsBackButton = "ControlsBackButton";
// The question asked before a key in use is swapped: "F is FIRE's. Swap them?"
inline constexpr const char* kSwapDialogue = "SwapDialogue";
inline constexpr const char* kSwapText = "SwapText";
inline constexpr const char* kSwapYesButton = "SwapYesButton";
inline constexpr const char* kSwapNoButton = "SwapNoButton";
// "Bind.Jump.key": the button of one binding; its caption names what is bound, "SPACE".
inline std::string bindButton(std::string_view slot) { return "Bind." + std::string(slot); }

}  // namespace controls_names
