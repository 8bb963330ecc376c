#pragma once
// The robot's animation controllers: on the ground and in flight, each empty-
// handed and carrying a person. Built once, shared by every robot.

#include "hero/hero_ctrl.h"

// Part paths under the robot that the clips move; the robot's template names
// its parts after the last step of each path.
namespace robot_parts {
inline constexpr const char* kBody = "Body";  // the root bone, tilted in flight
inline constexpr const char* kTorso = "Body/Torso";
inline constexpr const char* kHead = "Body/Torso/head";  // object_names::kHeadBone
inline constexpr const char* kArmLeft = "Body/Torso/Arm_L";
inline constexpr const char* kArmRight = "Body/Torso/Arm_R";
inline constexpr const char* kLegLeft = "Body/Leg_L";
inline constexpr const char* kLegRight = "Body/Leg_R";
}  // namespace robot_parts

const HeroCtrl::AnimControllers& robotAnimControllers();
