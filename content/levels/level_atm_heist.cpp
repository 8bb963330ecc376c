// Level 1, the ATM heist: robbers break into the cash machine on the shopping
// street. The camera watches them at the machine, then pulls back over the
// street while the five gunmen take up their places.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/level_table.h"
#include "content/levels/particle_effects.h"
#include "content/levels/people.h"
#include "content/levels/staging.h"
#include "content/scenes/switched_off.h"
#include "enemies/nav_walker.h"
#include "missions/atmhack_script.h"
#include "platform/navigation/nav_agent.h"

namespace {

using namespace level_parts;
using city_map::kAtm;
using city_map::kKerb;

constexpr float kStreetZ = city_map::kShoppingStreet.position.z;
constexpr float kHeistDelay = 6;  // the street shot ends 1.5 s after this, when the ATM shot is over

glm::vec3 byTheAtm(float x, float z, float y = kKerb) {
  return {kAtm.position.x + x, y, kAtm.position.z + z};
}

}  // namespace

void buildAtmHeist(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;

  // Close on the machine first, then down the street from above its middle.
  sky::GameObject& atmCamera = cutSceneCamera(scene, level, "AtmCamera", byTheAtm(3.2f, 4.2f, 2.6f),
                                              byTheAtm(0, -0.6f, 1.1f), kCutSceneDepth + 1);
  sky::GameObject& streetCamera = switchedOff(cutSceneCamera(
      scene, level, "StreetCamera", {kAtm.position.x + 14, 7, kStreetZ + 1.5f}, byTheAtm(-3, -1, 1)));

  sky::GameObject& staged = switchedOff(scene.create("StagedRobbers", &level));
  person(scene, staged, "Hacker", Look::Criminal, byTheAtm(0, 0.3f), 180);
  person(scene, staged, "Helper", Look::Criminal, byTheAtm(1.3f, 0.3f), 230);
  person(scene, staged, "Lookout", Look::Criminal, byTheAtm(-2.5f, 2.6f, 0), 0);

  sky::GameObject& robbers = switchedOff(scene.create("Robbers", &level));
  armedCriminal(scene, robbers, byTheAtm(0.6f, 0.4f), 20, EnemyAI::Duty::Idle);
  armedCriminal(scene, robbers, byTheAtm(6.5f, 0.2f), 60, EnemyAI::Duty::Idle);
  sky::GameObject& east =
      armedCriminal(scene, robbers, {kAtm.position.x + 3, 0, kStreetZ}, 90, EnemyAI::Duty::HoldSpot);
  east.get<EnemyAI>()->spotFacing = {1, 0, 0};
  sky::GameObject& west =
      armedCriminal(scene, robbers, {kAtm.position.x - 4, 0, kStreetZ - 0.5f}, 270, EnemyAI::Duty::HoldSpot);
  west.get<EnemyAI>()->spotFacing = {-1, 0, 0};
  sky::GameObject& patrol =
      armedCriminal(scene, robbers, {kAtm.position.x - 8, 0, kStreetZ + 1.5f}, 90, EnemyAI::Duty::Patrol);
  patrol.get<EnemyAI>()->patrolPoints = {{kAtm.position.x - 8, 0, kStreetZ + 1.5f},
                                         {kAtm.position.x + 8, 0, kStreetZ + 1.5f}};
  patrol.add<sky::NavAgent>(sky::NavAgent::Settings{.speed = 2});
  patrol.add<NavWalker>();

  // A passer-by who stays out of it on the far pavement.
  person(scene, level, "PasserBy", Look::Civilian, {kAtm.position.x + 9, kKerb, kStreetZ + 4.2f}, 200);

  level.add<atmhack_script>().cutscene_camera = &atmCamera;

  auto& heist = level.add<HiestHandler>();
  heist.cutSceneCam = &streetCamera;
  heist.dummyCriminals = &staged;
  heist.realCriminals = &robbers;
  heist.delayTime = kHeistDelay;
  heist.cutSceneTune = site.entry.cutSceneTune;
  heist.exp_1 = &explosion(scene, level, "AtmBlast", byTheAtm(0, -0.4f, 1.2f));
  heist.exp_2 = &explosion(scene, level, "StreetBlast", byTheAtm(2, 1.5f));
}
