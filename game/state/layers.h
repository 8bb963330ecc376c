#pragma once
// The game's collision layers, by number. Masks are built with the engine's
// sky::layerBit (one bit per layer a cast or a filter sees).

#include <cstdint>

#include "platform/physics/physics_world.h"

inline constexpr int kRobotLayer = 8;    // the player's robot and every part of it
inline constexpr int kBalanceLayer = 9;  // beams and ledges: walked along balancing, and climbed
inline constexpr int kEnemyLayer =
    13;  // armed criminals: their shots and their looks pass through each other

// Every layer but the given one (a ray from the robot that must not stop at the robot).
constexpr uint32_t allLayersBut(int layer) { return ~sky::layerBit(layer); }
