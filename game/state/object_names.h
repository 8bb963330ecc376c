#pragma once
// Object names that behaviour looks for: a trigger or a part is recognised by
// its name, so the scenes must spell them exactly so.

#include <array>
#include <string_view>

namespace object_names {

inline constexpr const char* kWaterTrigger = "WaterTrigger";  // entering it puts the robot in the water
inline constexpr const char* kHeadBone = "head";              // the first-person eye, under the robot
inline constexpr const char* kMainCamera = "MainCamera";      // the player camera rig
inline constexpr const char* kPlayerMeleeCharacter = "Bat3rdPerson Instance";  // the player's own fighter

// What the robot may climb, when it finds one of these ahead.
inline constexpr std::array<std::string_view, 6> kClimbables{
    "climbObject", "climbObjectTop", "climbObjectOh", "climbObjectTopOh", "climbWall", "climbArea"};

}  // namespace object_names
