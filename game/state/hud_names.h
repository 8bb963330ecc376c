#pragma once
// The names of what a player sees and presses on the gameplay HUD, and of the
// markers over the city. The HUD is laid out under these names; the autopilot
// and the level tests find what to press and what to read by them.

namespace hud_names {

// Controls.
inline constexpr const char* kJoystick = "Joystick";  // the movement stick
inline constexpr const char* kLookPad = "LookPad";    // everywhere else: drag to look
inline constexpr const char* kFlyButton = "FlyButton";
inline constexpr const char* kFireButton = "FireButton";
inline constexpr const char* kRocketButton = "RocketButton";
inline constexpr const char* kRocketCoolDown =
    "RocketCoolDown";  // the ring filling on the rocket button while it waits
inline constexpr const char* kShieldButton = "ShieldButton";
inline constexpr const char* kPickUpButton = "PickUpButton";
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kEquipWeaponButton = "EquipWeaponButton";
inline constexpr const char* kThirdPersonJoystick = "ThirdPersonJoystick";  // the fighter's stick
// The fighter's blows and guard.
inline constexpr const char* kPunchButton = "PunchButton";
inline constexpr const char* kKickButton = "KickButton";
inline constexpr const char* kBlockButton = "BlockButton";

// Bars and counters.
inline constexpr const char* kHealthBar = "HealthBar";
inline constexpr const char* kTimerBar = "TimerBar";
inline constexpr const char* kStaminaBar = "StaminaBar";
inline constexpr const char* kShieldBar = "ShieldBar";
inline constexpr const char* kCriminalCount = "CriminalCount";  // "3/5"
inline constexpr const char* kCriminalCountPunch = "CriminalCountPunch";
inline constexpr const char* kTimerText = "TimerText";        // the time left, "1:40"
inline constexpr const char* kCrosshair = "Crosshair";        // the minigun's aim at the screen centre
inline constexpr const char* kScanner = "Scanner";            // the minigun looking at a target
inline constexpr const char* kTargetLocked = "TargetLocked";  // the minigun's lock-on marker
inline constexpr const char* kMap = "Map";
inline constexpr const char* kLowHealthGlow = "LowHealthGlow";
inline constexpr const char* kCoinText = "CoinText";    // coins after a level won
inline constexpr const char* kCoinField = "CoinField";  // the coin panel of the level-complete screen

// Dialogs, each with its buttons as children.
inline constexpr const char* kObjectiveDialogue = "ObjectiveDialogue";
inline constexpr const char* kObjectiveText = "ObjectiveText";
inline constexpr const char* kOkButton = "OkButton";
inline constexpr const char* kPauseDialogue = "PauseDialogue";
inline constexpr const char* kResumeButton = "ResumeButton";
inline constexpr const char* kLevelCompleteDialogue = "LevelCompleteDialogue";
inline constexpr const char* kLevelFailDialogue = "LevelFailDialogue";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kHomeButton = "HomeButton";
inline constexpr const char* kWatchVideoToUnlock = "WatchVideoToUnlock";
inline constexpr const char* kTutorialEndDialogue = "TutorialEndDialogue";
inline constexpr const char* kReasonTimeUp = "ReasonTimeUp";        // fail reason 0
inline constexpr const char* kReasonDestroyed = "ReasonDestroyed";  // fail reason 1
inline constexpr const char* kRealLoading = "RealLoading";
inline constexpr const char* kDummyLoading = "DummyLoading";
inline constexpr const char* kScreenFade = "ScreenFade";  // a fade through black over everything

// The robot's moves the HUD plays: on the shield's animator (its states and
// bools) and the robot's own death.
inline constexpr const char* kMoveState = "MoveTree";            // shield lowered
inline constexpr const char* kBlockState = "Block_Animation";    // shield raised
inline constexpr const char* kShieldState = "shield_animation";  // shield moved to the back
inline constexpr const char* kBlockBool = "block";
inline constexpr const char* kShieldBool = "shield_bool";
inline constexpr const char* kDeathState = "pdeath";

// Over the city: the beacon of a spot the player must reach (pick-up, safe, drop).
inline constexpr const char* kMapMarker = "MapMarker";

}  // namespace hud_names
