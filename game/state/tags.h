#pragma once
// The tags the game looks objects up by.

namespace tags {

inline constexpr const char* kPlayer = "Player";          // the robot, or the fighter in a duel
inline constexpr const char* kMainCamera = "MainCamera";  // the rig the player camera moves
inline constexpr const char* kEnemy = "Enemy";            // a live enemy's hit colliders
inline constexpr const char* kUntagged = "Untagged";      // what a dead enemy becomes
inline constexpr const char* kPlayerCar = "PlayerCar";    // a car the player drives
inline constexpr const char* kLauncher = "Launcher";      // the robot's rocket launcher
inline constexpr const char* kRocket = "Rocket";          // every rocket in flight
inline constexpr const char* kRocketDistraction =
    "RocketDistraction";  // where a rocket goes with no enemy about

}  // namespace tags
