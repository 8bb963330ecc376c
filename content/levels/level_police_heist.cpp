// Level 8, the police-station heist: gunmen storm the station's yard and shoot
// an officer while the camera watches from the street. Four of them hold the
// yard; when the last falls the yard opens for the rescue, and the robot flies
// the wounded officer to the hospital round the corner.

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
using city_map::kHospital;
using city_map::kKerb;
using city_map::kPoliceStationYard;

constexpr float kHeistDelay = 5;  // the officer is shot 2.5 s in; play starts 6.5 s in
constexpr float kStreetNorth = city_map::crossing(0, 6).z;

glm::vec3 inTheYard(float x, float z) { return kPoliceStationYard.position + glm::vec3(x, 0, z); }

}  // namespace

void buildPoliceHeist(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 officerDown = pickUp + glm::vec3(1.3f, 0, 0);  // just ahead of the landed robot

  sky::GameObject& camera =
      switchedOff(cutSceneCamera(scene, level, "YardCamera",
                                 {kPoliceStationYard.position.x - 3, 11, kStreetNorth + 3}, inTheYard(0, 1)));

  // Parked in the street outside the yard's gate, where the other officers take cover.
  const float x = kPoliceStationYard.position.x;
  vehicle(scene, level, "PoliceCar", Vehicle::PoliceCar, {x - 5.5f, 0, kStreetNorth - 0.5f}, 80);
  vehicle(scene, level, "PoliceCar", Vehicle::PoliceCar, {x + 6, 0, kStreetNorth + 0.8f}, 110);

  sky::GameObject& stagedOfficers = scene.create("StagedOfficers", &level);
  sky::GameObject& shotOfficer =
      person(scene, stagedOfficers, "ShotOfficer", Look::Officer, officerDown, 270);
  auto& officerClips = shotOfficer.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  officerClips.addClip(gotShotClip());
  person(scene, stagedOfficers, "GateOfficer", Look::Officer, inTheYard(-1, 3.8f), 180);

  sky::GameObject& stagedGunmen = switchedOff(scene.create("StagedGunmen", &level));
  person(scene, stagedGunmen, "Gunman", Look::Criminal, inTheYard(-2.5f, -1.8f), 100);
  person(scene, stagedGunmen, "Gunman", Look::Criminal, inTheYard(-3, 0.5f), 90);
  person(scene, stagedGunmen, "Gunman", Look::Criminal, inTheYard(2.8f, -2), 240);

  sky::GameObject& gunmen = switchedOff(scene.create("Gunmen", &level));
  // Out in the yard, clear of its walls, so that they are seen over them from the air.
  armedCriminal(scene, gunmen, inTheYard(-2.6f, -1.0f), 30, EnemyAI::Duty::Idle);
  armedCriminal(scene, gunmen, inTheYard(2.6f, -1.2f), 330, EnemyAI::Duty::Idle);
  sky::GameObject& gate = armedCriminal(scene, gunmen, inTheYard(-1.2f, 2.0f), 0, EnemyAI::Duty::HoldSpot);
  gate.get<EnemyAI>()->spotFacing = {0, 0, 1};
  armedCriminal(scene, gunmen, inTheYard(2.6f, 1.8f), 60, EnemyAI::Duty::Idle);

  // After the raid: the wounded officer where he fell, the others behind their cars.
  sky::GameObject& officers = switchedOff(scene.create("Officers", &level));
  person(scene, officers, person_names::kWoundedOfficer, Look::Officer, officerDown, 0, Pose::Lying);
  person(scene, officers, "Officer", Look::Officer, {x - 5.5f, 0, kStreetNorth + 1.6f}, 180);
  person(scene, officers, "Officer", Look::Officer, {x + 6.2f, 0, kStreetNorth + 2.9f}, 180);
  personInHand(scene, site.robot, person_names::kWoundedOfficerInHand, Look::Officer);

  // The hospital's door, a short flight east; an ambulance waits there.
  const glm::vec3 hospitalKerb{kHospital.position.x - 2, 0, kHospital.position.z};
  vehicle(scene, level, "HospitalAmbulance", Vehicle::Ambulance, hospitalKerb + glm::vec3(0, 0, -6.5f));
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, hospitalKerb);

  auto& heist = stageHeist(site, {.camera = &camera,
                                  .stagedCriminals = &stagedGunmen,
                                  .criminals = &gunmen,
                                  .stagedOfficers = &stagedOfficers,
                                  .officers = &officers,
                                  .pickUpSpot = &pickUpSpot,
                                  .delay = kHeistDelay,
                                  .officerToDie = &officerClips,
                                  .blast1 = &explosion(scene, level, "GateBlast", inTheYard(0, 3.6f)),
                                  .blast2 = &explosion(scene, level, "StreetBlast", {x, 0, kStreetNorth})});
  site.heists.police = &heist;
}
