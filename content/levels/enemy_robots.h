#pragma once
// The enemy robots of the battles: hovering gun drones on the enemy kit (one
// kinematic body, a capsule to be hit on, a gun, a mind that patrols a ring
// round where it was placed, hit points, a rocket volume), tagged "Enemy".
// Each battle flies its own machine, built and painted nothing like the
// player's humanoid robot: a round hull on a thruster skirt, gun pods on
// stubby wings and one glowing eye.

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

enum class EnemyRobot { Sentinel, Warden, Enforcer, Specimen };

// The machine's hull and eye alone, for a cut-scene's staged robots.
sky::GameObject& enemyRobotLooks(sky::Scene& scene, sky::GameObject& parent, EnemyRobot kind, glm::vec3 at,
                                 float yaw = 0);

// A fighting robot, switched off: the template a battle copies.
sky::GameObject& enemyRobotTemplate(sky::Scene& scene, sky::GameObject& parent, EnemyRobot kind);

}  // namespace level_parts
