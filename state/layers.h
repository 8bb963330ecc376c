#pragma once
// The game's collision layers, by number, and the masks built from them. A
// layer mask has bit `1 << layer` set for each layer a cast or a filter sees.

#include <cstdint>

inline constexpr int kRobotLayer = 8;    // the player's robot and every part of it
inline constexpr int kBalanceLayer = 9;  // beams and ledges: walked along balancing, and climbed

constexpr uint32_t layerMask(int layer) { return 1u << layer; }
// Every layer but the given one (a ray from the robot that must not stop at the robot).
constexpr uint32_t allLayersBut(int layer) { return ~layerMask(layer); }
