// Level 10, the museum heist: thieves run out between the columns with their
// loot, shoot the guard on the forecourt and make for their van, watched from
// the museum's street. Four of them hold the forecourt; when the last falls the
// forecourt opens for the rescue, and the robot flies the guard a block east
// along the street to the ambulance.

#include "content/city/city_map.h"
#include "content/levels/heist_stage.h"
#include "content/levels/level_site.h"
#include "content/levels/level_table.h"
#include "content/levels/particle_effects.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "platform/animation/animation.h"

namespace {

using namespace level_parts;
using city_map::kMuseumForecourt;
using city_map::kMuseumSafe;

constexpr float kHeistDelay = 5;  // the guard is shot 2.5 s in; play starts 6.5 s in
constexpr float kMuseumStreet = city_map::crossing(0, 4).z;

glm::vec3 onTheForecourt(float x, float z) { return kMuseumForecourt.position + glm::vec3(x, 0, z); }

}  // namespace

void buildMuseumHeist(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 guardDown = pickUp + glm::vec3(1.3f, 0, 0);  // just ahead of the landed robot
  const float x = kMuseumForecourt.position.x;

  sky::GameObject& camera = switchedOff(cutSceneCamera(
      scene, level, "ForecourtCamera", {x + 5, 9, kMuseumStreet + 2}, onTheForecourt(0, -1.5f)));

  // The thieves' van at the kerb before the forecourt, a saloon parked behind it.
  vehicle(scene, level, "GetawayVan", Vehicle::Hatchback, {x - 3.5f, 0, kMuseumStreet - 2.2f}, 90);
  vehicle(scene, level, "ParkedSaloon", Vehicle::Saloon, {x + 5, 0, kMuseumStreet - 2.3f}, 90);

  sky::GameObject& stagedGuards = scene.create("StagedGuards", &level);
  sky::GameObject& shotGuard = person(scene, stagedGuards, "ShotGuard", Look::Officer, guardDown, 180);
  auto& guardClips = shotGuard.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  guardClips.addClip(gotShotClip());
  person(scene, stagedGuards, "DoorGuard", Look::Officer, onTheForecourt(3.8f, -2.5f), 200);

  // Out from between the columns, towards the van.
  sky::GameObject& stagedThieves = switchedOff(scene.create("StagedThieves", &level));
  person(scene, stagedThieves, "Thief", Look::Criminal, onTheForecourt(-1.2f, -2.4f), 0);
  person(scene, stagedThieves, "Thief", Look::Criminal, onTheForecourt(0.8f, -2.8f), 20);
  person(scene, stagedThieves, "Thief", Look::Criminal, onTheForecourt(-2.6f, 0.5f), 160);

  sky::GameObject& thieves = switchedOff(scene.create("Thieves", &level));
  // On the open forecourt, clear of the portico, so that they are seen from the air.
  armedCriminal(scene, thieves, onTheForecourt(-3.5f, -1), 30, EnemyAI::Duty::Idle);
  armedCriminal(scene, thieves, onTheForecourt(3.5f, -0.8f), 330, EnemyAI::Duty::Idle);
  sky::GameObject& lookout =
      armedCriminal(scene, thieves, onTheForecourt(-1.5f, 2), 0, EnemyAI::Duty::HoldSpot);
  lookout.get<EnemyAI>()->spotFacing = {0, 0, 1};
  armedCriminal(scene, thieves, onTheForecourt(2.8f, 2.2f), 0, EnemyAI::Duty::Idle);

  // After the raid: the guard where he fell, his colleague at the door.
  sky::GameObject& guards = switchedOff(scene.create("Guards", &level));
  person(scene, guards, person_names::kMuseumGuard, Look::Officer, guardDown, 0, Pose::Lying);
  person(scene, guards, "Guard", Look::Officer, onTheForecourt(3.8f, -2.5f), 200);
  personInHand(scene, site.robot, person_names::kMuseumGuardInHand, Look::Officer);

  // The ambulance has pulled up at the next corner.
  const glm::vec3 safeAt = kMuseumSafe.position;
  vehicle(scene, level, "MuseumAmbulance", Vehicle::Ambulance, safeAt + glm::vec3(8.5f, 0, 2), 90);
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safeAt);

  auto& heist =
      stageHeist(site, {.camera = &camera,
                        .stagedCriminals = &stagedThieves,
                        .criminals = &thieves,
                        .stagedOfficers = &stagedGuards,
                        .officers = &guards,
                        .pickUpSpot = &pickUpSpot,
                        .delay = kHeistDelay,
                        .officerToDie = &guardClips,
                        .blast1 = &explosion(scene, level, "VanBlast", {x - 3.5f, 0, kMuseumStreet - 2.2f}),
                        .blast2 = &explosion(scene, level, "DoorBlast", onTheForecourt(0, -2.5f))});
  site.heists.museum = &heist;
}
