/*
 * Assembles an enemy from its components in code and returns it, still owned by the scene, so that
 * a caller can go on tuning it.
 */
#include "enemies/armed_criminal.h"

#include <glm/gtc/quaternion.hpp>

#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "state/layers.h"
#include "state/tags.h"

sky::GameObject& makeArmedCriminal(sky::Scene& scene, const ArmedCriminalSetup& setup,
                                   sky::GameObject* parent) {
  sky::GameObject& criminal = scene.create("ArmedCriminal", parent);
  criminal.tag = tags::kEnemy;
  criminal.layer = kEnemyLayer;
  criminal.transform().localPosition = setup.position;
  criminal.transform().localRotation = glm::angleAxis(glm::radians(setup.heading), glm::vec3(0, 1, 0));
  criminal.add<sky::Rigidbody>({.isKinematic = true});
  // The centre is raised by half the height, 0.9 for 1.8, so the object's origin lies at the feet
  // and a position on the ground stands the criminal on it.
  criminal.add<sky::CapsuleCollider>(
      {.radius = kCriminalRadius, .height = kCriminalHeight, .center = {0, kCriminalHeight / 2, 0}});
  criminal.add<NPCAttack>();
  criminal.add<EnemyAI>().duty = setup.duty;
  criminal.add<CharacterDamage>();
  return criminal;
}
