/*
 * Builds the battle drones: a bare body for cut-scenes, and a fighting template that wears the
 * same body. The template starts as an armed criminal on patrol, then gains a hover drive, weaker
 * gun settings, more hit points, a blast for its death and a rocket volume. Paint and size come
 * from one table by kind, and the size also sets where the shots leave the gun.
 */
#include "content/levels/enemy_robots.h"

#include "content/levels/level_looks.h"
#include "content/levels/particle_effects.h"
#include "content/levels/rocket_volumes.h"
#include "content/levels/staging.h"
#include "enemies/armed_criminal.h"
#include "enemies/character_damage.h"
#include "enemies/hover_drive.h"
#include "enemies/npc_attack.h"

namespace level_parts {

namespace {

struct Paint {
  glm::vec3 hull, trim, eye;
  float size;  // of the hull, metres across
};

// Specimen leaves the switch for the return below it, which also gives the compiler a value on
// every path.
Paint paintOf(EnemyRobot kind) {
  switch (kind) {
    case EnemyRobot::Sentinel: return {{0.28f, 0.3f, 0.33f}, {0.1f, 0.1f, 0.11f}, {1.0f, 0.12f, 0.08f}, 1.3f};
    case EnemyRobot::Warden: return {{0.95f, 0.5f, 0.08f}, {0.12f, 0.12f, 0.12f}, {1.0f, 0.95f, 0.3f}, 1.4f};
    case EnemyRobot::Enforcer: return {{0.35f, 0.12f, 0.45f}, {0.08f, 0.06f, 0.1f}, {0.3f, 1.0f, 0.9f}, 1.2f};
    case EnemyRobot::Specimen: break;
  }
  return {{0.55f, 0.85f, 0.2f}, {0.2f, 0.22f, 0.24f}, {0.85f, 0.2f, 1.0f}, 1.5f};
}

struct Materials {
  MaterialPtr hull, trim, eye;
};

// Materials are made once, on the first call, and shared by all drones of a kind, so changing one
// recolours them all. The array is indexed by the enum's value, so its order must follow the enum:
// Enforcer is 2, the third entry.
const Materials& materialsOf(EnemyRobot kind) {
  static const auto make = [](EnemyRobot k) {
    const Paint p = paintOf(k);
    Materials m{sky::Material::make(glm::vec4(p.hull, 1)), sky::Material::make(glm::vec4(p.trim, 1)),
                sky::Material::make(glm::vec4(p.eye, 1))};
    m.hull->shininess = 0.6f;
    // Unlit, so the eye keeps its full colour in shadow and seems to glow.
    m.eye->unlit = true;
    return m;
  };
  static const Materials made[] = {make(EnemyRobot::Sentinel), make(EnemyRobot::Warden),
                                   make(EnemyRobot::Enforcer), make(EnemyRobot::Specimen)};
  return made[int(kind)];
}

// Drones tougher than a street thug: a rocket still downs one, the minigun needs a burst of seconds.
constexpr float kHitPoints = 150;

}  // namespace

sky::GameObject& enemyRobotLooks(sky::Scene& scene, sky::GameObject& parent, EnemyRobot kind, glm::vec3 at,
                                 float yaw) {
  const Paint p = paintOf(kind);
  const Materials& m = materialsOf(kind);
  static const auto sphere = sky::Mesh::sphere(16, 10);
  static const auto box = sky::Mesh::box();
  const auto& cylinder = looks().cylinder;
  sky::GameObject& root = point(scene, parent, "RobotLooks", at, yaw);
  const float s = p.size;
  shape(scene, root, "Hull", sphere, m.hull, {0, 1.1f, 0}, glm::vec3(s, s * 0.8f, s));
  shape(scene, root, "Skirt", cylinder, m.trim, {0, 0.55f, 0}, {s * 0.8f, 0.12f, s * 0.8f});
  shape(scene, root, "Eye", sphere, m.eye, {0, 1.2f, s * 0.42f}, glm::vec3(0.32f));
  // The wing reaches from 0.4 to 0.9 of the hull size, so its root is buried in the hull and its
  // tip meets the middle of the gun pod at any size. The pod's cylinder is turned from upright to
  // point forwards.
  for (const float side : {-1.0f, 1.0f}) {
    shape(scene, root, "Wing", box, m.trim, {side * s * 0.65f, 1.05f, 0}, {s * 0.5f, 0.1f, 0.5f});
    shape(scene, root, "GunPod", cylinder, m.trim, {side * s * 0.9f, 1.0f, 0.25f}, {0.16f, 0.35f, 0.16f})
        .transform()
        .localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  }
  return root;
}

sky::GameObject& enemyRobotTemplate(sky::Scene& scene, sky::GameObject& parent, EnemyRobot kind) {
  sky::GameObject& robot = makeArmedCriminal(scene, {.duty = EnemyAI::Duty::Patrol}, &parent);
  robot.name = "EnemyRobot";
  // Switched off early, before the drive, the body and the blast are added, so the template itself
  // never joins the fight.
  robot.setActive(false);
  robot.add<HoverDrive>();
  // Slow, inaccurate bursts: a wave of four wears the robot down in half a minute, not seconds.
  NPCAttack& gun = *robot.get<NPCAttack>();
  gun.damage = 1;
  gun.range = 60;
  gun.inaccuracy = 3;
  gun.burstPause = 2.5f;
  // Matches the pod on the +x side, 0.9 of the hull size out and 1.0 up, but further forward: 1.17
  // metres out for a Sentinel. Move the pods and this has to move too.
  gun.muzzleOffset = {paintOf(kind).size * 0.9f, 1.0f, 0.6f};
  enemyRobotLooks(scene, robot, kind, glm::vec3(0.0f));
  CharacterDamage& damage = *robot.get<CharacterDamage>();
  damage.hitPoints = kHitPoints;
  damage.deathEffect = &explosion(scene, robot, "Blast", {0, 1, 0});  // switched off until it dies
  enemyRocketVolume(scene, robot);
  return robot;
}

}  // namespace level_parts
