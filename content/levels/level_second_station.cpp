// Level 9, the heist at the second police station: gunmen burst out of the
// yard's gate and shoot an officer in the east street, watched from down that
// street. Four of them hold the long, narrow yard; when the last falls the
// street before the gate opens for the rescue, and the robot carries the
// wounded officer round the corner to the ambulance before the station's front.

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
using city_map::kSecondPoliceStationSafe;
using city_map::kSecondPoliceStationYard;

constexpr float kHeistDelay = 5;  // the officer is shot 2.5 s in; play starts 6.5 s in
constexpr float kGateStreet = city_map::crossing(3, 0).x;

glm::vec3 inTheYard(float x, float z) { return kSecondPoliceStationYard.position + glm::vec3(x, 0, z); }

}  // namespace

void buildSecondStation(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 officerDown = pickUp + glm::vec3(-1.3f, 0, 0);  // just ahead of the landed robot
  const float z = kSecondPoliceStationYard.position.z;

  sky::GameObject& camera = switchedOff(
      cutSceneCamera(scene, level, "GateCamera", {kGateStreet + 2.5f, 9, z - 9}, {kGateStreet - 3, 0, z}));

  // Drawn up across the street's far end, where the other officers take cover.
  vehicle(scene, level, "PoliceCar", Vehicle::PoliceCar, {kGateStreet + 1.5f, 0, z + 8}, 140);
  vehicle(scene, level, "PoliceCar", Vehicle::PoliceCar, {kGateStreet - 2, 0, z + 9}, 210);

  sky::GameObject& stagedOfficers = scene.create("StagedOfficers", &level);
  sky::GameObject& shotOfficer =
      person(scene, stagedOfficers, "ShotOfficer", Look::Officer, officerDown, 270);
  auto& officerClips = shotOfficer.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  officerClips.addClip(gotShotClip());
  person(scene, stagedOfficers, "CarOfficer", Look::Officer, {kGateStreet, 0, z + 6.3f}, 180);

  sky::GameObject& stagedGunmen = switchedOff(scene.create("StagedGunmen", &level));
  // In the gateway and out in the street, turned on the officers.
  person(scene, stagedGunmen, "Gunman", Look::Criminal, inTheYard(2, 0.6f), 90);
  person(scene, stagedGunmen, "Gunman", Look::Criminal, inTheYard(1.6f, -1), 70);
  person(scene, stagedGunmen, "Gunman", Look::Criminal, {kGateStreet - 2.6f, 0, z + 1.8f}, 30);

  sky::GameObject& gunmen = switchedOff(scene.create("Gunmen", &level));
  // Spread along the yard, clear of its walls, so that they are seen over them from the air.
  armedCriminal(scene, gunmen, inTheYard(-1, -3.3f), 60, EnemyAI::Duty::Idle);
  armedCriminal(scene, gunmen, inTheYard(-1, 3.3f), 120, EnemyAI::Duty::Idle);
  sky::GameObject& gate = armedCriminal(scene, gunmen, inTheYard(1.4f, -0.8f), 90, EnemyAI::Duty::HoldSpot);
  gate.get<EnemyAI>()->spotFacing = {1, 0, 0};
  armedCriminal(scene, gunmen, inTheYard(1.2f, 2.6f), 90, EnemyAI::Duty::Idle);

  // After the raid: the wounded officer where he fell, the others behind their cars.
  sky::GameObject& officers = switchedOff(scene.create("Officers", &level));
  person(scene, officers, person_names::kSecondStationOfficer, Look::Officer, officerDown, 0, Pose::Lying);
  person(scene, officers, "Officer", Look::Officer, {kGateStreet + 0.3f, 0, z + 10.5f}, 180);
  person(scene, officers, "Officer", Look::Officer, {kGateStreet - 2.3f, 0, z + 11.3f}, 180);
  personInHand(scene, site.robot, person_names::kSecondStationOfficerInHand, Look::Officer);

  // The ambulance has pulled up at the corner beyond the station's front.
  const glm::vec3 safeAt = kSecondPoliceStationSafe.position;
  vehicle(scene, level, "StationAmbulance", Vehicle::Ambulance, safeAt + glm::vec3(-8.5f, 0, 2), 90);
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safeAt);

  stageHeist(site, {.camera = &camera,
                    .stagedCriminals = &stagedGunmen,
                    .criminals = &gunmen,
                    .stagedOfficers = &stagedOfficers,
                    .officers = &officers,
                    .pickUpSpot = &pickUpSpot,
                    .delay = kHeistDelay,
                    .officerToDie = &officerClips,
                    .blast1 = &explosion(scene, level, "GateBlast", inTheYard(2.6f, 0)),
                    .blast2 = &explosion(scene, level, "StreetBlast", {kGateStreet, 0, z})});
  // The first police station's heist is the one the gameplay manager holds; the
  // manager opens the rescue of whichever station is being played.
}
