#pragma once
// The robot's animator vocabulary: the parameters HeroCtrl sets and the
// controllers' transitions read, the events its clips send, and the state tags
// and names HeroCtrl asks about.
// Every robot controller declares every parameter (see allBools), so a value
// survives a swap between controllers.

#include <array>

namespace hero_params {

// Floats: the movement stick, damped.
inline constexpr const char* kAxisX = "AxisX";
inline constexpr const char* kAxisY = "AxisY";
// Int: which dance, or how to stand up.
inline constexpr const char* kRandomM = "RandomM";
// Bools.
inline constexpr const char* kGrounded = "Grounded";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kCanLand = "CanLand";
inline constexpr const char* kPickUp = "PickUp";
inline constexpr const char* kWalking = "Walking";
inline constexpr const char* kSprinting = "Sprinting";
inline constexpr const char* kSneaking = "Sneaking";
inline constexpr const char* kBalancing = "Balancing";
inline constexpr const char* kDance = "Dance";
inline constexpr const char* kPull = "Pull";
inline constexpr const char* kPush = "Push";
inline constexpr const char* kThrow = "Throw";
inline constexpr const char* kAttack1 = "Attack1";
inline constexpr const char* kAttack2 = "Attack2";
inline constexpr const char* kStandUp = "StandUp";
inline constexpr const char* kEvadeF = "Evade_F";
inline constexpr const char* kEvadeB = "Evade_B";
inline constexpr const char* kEvadeL = "Evade_L";
inline constexpr const char* kEvadeR = "Evade_R";
inline constexpr const char* kWallRunL = "WallRunL";
inline constexpr const char* kWallRunR = "WallRunR";
inline constexpr const char* kWallRunUp = "WallRunUp";
inline constexpr const char* kSword = "Sword";
inline constexpr const char* kBow = "Bow";
inline constexpr const char* kRifle = "Rifle";
inline constexpr const char* kPistol = "Pistol";

inline constexpr std::array<const char*, 2> kFloats{kAxisX, kAxisY};
inline constexpr std::array<const char*, 1> kInts{kRandomM};
inline constexpr std::array<const char*, 26> kBools{
    kGrounded, kJump,     kCanLand,  kPickUp,    kWalking, kSprinting, kSneaking, kBalancing, kDance,
    kPull,     kPush,     kThrow,    kAttack1,   kAttack2, kStandUp,   kEvadeF,   kEvadeB,    kEvadeL,
    kEvadeR,   kWallRunL, kWallRunR, kWallRunUp, kSword,   kBow,       kRifle,    kPistol};

}  // namespace hero_params

// Events in the robot's clips, handled by HeroControllerExtension (by these names).
namespace hero_events {

inline constexpr const char* kHandleLandingEffect = "HandleLandingEffect";  // the feet touch down
inline constexpr const char* kSwitchPersonInHand = "SwitchPersonInHand";    // the person leaves the ground
inline constexpr const char* kHasPickedUp = "HasPickedUp";
inline constexpr const char* kPickupAnimHandler = "pickupAnimHandler";  // the end of the pick-up move

}  // namespace hero_events

// Tags and names of animator states that HeroCtrl asks about.
namespace hero_states {

inline constexpr const char* kJumpTag = "Jump";
inline constexpr const char* kLedgeJumpTag = "LedgeJump";
inline constexpr const char* kLandTag = "Land";
inline constexpr const char* kFallTag = "Fall";
inline constexpr const char* kDanceTag = "Dance";
inline constexpr const char* kActionTag = "Action";
inline constexpr const char* kStandUpTag = "StandUp";
inline constexpr const char* kEvadeTag = "Evade";
inline constexpr const char* kWallRunTag = "WallRun";

inline constexpr const char* kPunch1 = "PunchCombo.Punch1";
inline constexpr const char* kPunch2 = "PunchCombo.Punch2";
inline constexpr const char* kKick1 = "KickCombo.Kick1";
inline constexpr const char* kKick2 = "KickCombo.Kick2";
inline constexpr const char* kWalkTree = "WalkTree.TreeW";
inline constexpr const char* kSprintTree = "SprintTree.TreeS";
inline constexpr const char* kSneakTree = "SneakTree.TreeSn";

}  // namespace hero_states
