#pragma once
// One hit of the robot's weapons on an enemy: how hard, from where and by whom.
// Only the damage is needed; the rest tells the enemy where to turn and which
// way a limp body is pushed.
//
//   CharacterDamage::applyTo(enemy, Hit{.damage = 12, .attacker = &robot.transform()});

#include <glm/vec3.hpp>

namespace sky {
class Rigidbody;
class Transform;
}  // namespace sky

struct Hit {
  float damage = 0;
  glm::vec3 attackDir{0.0f};    // the way the hit travelled; zero: no push
  glm::vec3 attackerPos{0.0f};  // where it came from, when there is no attacker to face
  const sky::Transform* attacker = nullptr;
  bool isPlayer = true;  // the robot's own weapons are the only ones that land hits
  bool isExplosion = false;
  sky::Rigidbody* hitBody = nullptr;  // the limb hit, pushed when the enemy dies as a ragdoll
  float bodyForce = 0;                // that push; 0: the enemy's own attackForce
};
