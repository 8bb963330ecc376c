#pragma once
// What each robot is painted in.

#include <memory>
#include <vector>

#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

// The five paint jobs, one per robot of the robot selection, and the burnt-out look.
struct RobotPaints {
  std::vector<std::shared_ptr<sky::Texture>> robots;
  std::shared_ptr<sky::Texture> burntOut;
};
const RobotPaints& robotPaints();

// The armour material of a robot made by buildRobot (its paint is swapped on it).
std::shared_ptr<sky::Material> robotArmour(const sky::GameObject& robot);
