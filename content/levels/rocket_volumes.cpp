/*
 * Turns existing colliders into larger trigger boxes and hangs a RocketDamage_AreaHandler on the
 * object that holds them. An enemy gets one box of a fixed size, marked as an enemy's, while the
 * city's boxes are copied, widened and put together on a single child with one handler. The decoy
 * is an object with a tag and a position and no collider.
 */
#include "content/levels/rocket_volumes.h"

#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/static_box_set.h"
#include "state/tags.h"
#include "weapons/rocket_damage_area_handler.h"

namespace level_parts {
namespace {

// Round a criminal standing: a rocket flying to his feet or his chest is in it.
constexpr glm::vec3 kEnemyVolume{2.4f, 3.0f, 2.4f};
constexpr float kSceneryMargin = 0.4f;  // metres the volume stands out from each wall
constexpr glm::vec3 kDecoyAt{0, 140, 0};

}  // namespace

void enemyRocketVolume(sky::Scene& scene, sky::GameObject& enemy) {
  sky::GameObject& volume = scene.create("RocketVolume", &enemy);
  volume.layer = enemy.layer;
  // The centre is raised by half the height, so the box reaches from the enemy's origin up to 3 m.
  volume.add<sky::BoxCollider>({.size = kEnemyVolume, .center = {0, kEnemyVolume.y / 2, 0}, .trigger = true});
  volume.add<RocketDamage_AreaHandler>().isEnemy = true;
}

sky::GameObject& sceneryRocketVolumes(sky::Scene& scene, sky::GameObject& city) {
  std::vector<sky::StaticBoxSet::Box> volumes;
  // Doubled because a box's size spans both sides: 10 m becomes 10.8 m, 0.4 m more at each end.
  const glm::vec3 margin(2 * kSceneryMargin);
  if (const auto* solids = city.get<sky::StaticBoxSet>())
    for (sky::StaticBoxSet::Box box : solids->boxes()) {
      box.size += margin;
      volumes.push_back(box);
    }
  if (const auto* ground = city.get<sky::BoxCollider>())
    volumes.push_back({.center = ground->center(), .size = ground->size() + margin});
  sky::GameObject& holder = scene.create("RocketVolumes", &city);
  holder.add<sky::StaticBoxSet>({.boxes = std::move(volumes), .trigger = true});
  holder.add<RocketDamage_AreaHandler>();
  return holder;
}

sky::GameObject& rocketDecoy(sky::Scene& scene, sky::GameObject* parent) {
  sky::GameObject& decoy = scene.create("RocketDistraction", parent);
  decoy.tag = tags::kRocketDistraction;
  decoy.transform().localPosition = kDecoyAt;
  return decoy;
}

}  // namespace level_parts
