#pragma once
// The tags the game looks objects up by.

namespace tags {

inline constexpr const char* kPlayer = "Player";          // the robot, or the fighter in a duel
inline constexpr const char* kMainCamera = "MainCamera";  // the rig the player camera moves

}  // namespace tags
