#pragma once
// The robot's speeds as a player feels them at the controls: the robot is built
// with them, and the autopilot flies by them as a practised player would.

// The robot's cruising speed in flight, metres a second: a city block and its
// street (19 m) are crossed in about a second and a half.
inline constexpr float kFlySpeed = 12;
