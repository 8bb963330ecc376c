#pragma once
// The robot's shield: a plate on the left forearm that it raises to block, the
// same plate worn on the back, and the bubble of glowing cells round the robot
// while the shield is up.

#include "content/robot/robot_body.h"
#include "platform/game_object.h"
#include "platform/scene.h"

// The robot's shield, as the HUD drives it: `shield` carries the animator of
// its moves ("MoveTree", "Block_Animation", "shield_animation"; bools
// "shield_bool" and "block"), `arm_shield` is the plate worn on the forearm,
// `back_shield` the one on the back (switched off), `robot_shield` holds the
// raised shield round the robot and `shieldParticles`, under it and switched
// off, its glowing bubble and shimmer. Null when the robot has none.
struct RobotShieldParts {
  sky::GameObject* shield = nullptr;
  sky::GameObject* arm_shield = nullptr;
  sky::GameObject* back_shield = nullptr;
  sky::GameObject* robot_shield = nullptr;
  sky::GameObject* shieldParticles = nullptr;
};
RobotShieldParts robotShieldParts(const sky::GameObject& robot);

namespace robot_parts {

// The shield on the body's left forearm, its back and round the robot.
void buildRobotShield(sky::Scene& scene, const RobotBody& parts);

}  // namespace robot_parts
