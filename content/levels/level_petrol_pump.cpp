// Level 21, the petrol station: a car bomb goes off on the forecourt while the
// bomber runs for the pumps, and a moment later the pump he reaches goes up
// too. The attendant lies in the street where the first blast threw him; the
// robot lifts him and flies him along the street to the waiting ambulance.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/particle_effects.h"
#include "content/levels/paths.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "missions/petrol_pump_blast_handler.h"

namespace {

using namespace level_parts;
using city_map::kKerb;
using city_map::kPetrolPumps;
using city_map::kPetrolStation;

constexpr float kBomberSpeed = 3;  // running: he reaches the pump some 3 s in
constexpr float kStreet = city_map::crossing(0, 7).z;

glm::vec3 onTheForecourt(float x, float z) { return kPetrolStation.position + glm::vec3(x, 0, z); }

}  // namespace

void buildPetrolPump(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;

  // From across the street, over the parked cars: the forecourt, the pumps
  // under their canopy, and the street where the attendant lands.
  sky::GameObject& camera =
      cutSceneCamera(scene, level, "PetrolStationCamera", {kPetrolStation.position.x - 13, 8, kStreet - 9},
                     onTheForecourt(0, 1.5f));

  sky::GameObject& car = vehicle(scene, level, "ParkedCar", Vehicle::Saloon, onTheForecourt(0, 0.9f), 90);
  sky::GameObject& wreck =
      switchedOff(vehicle(scene, level, "BurntOutCar", Vehicle::BurntOut, onTheForecourt(0, 0.9f), 90));
  smoulder(scene, wreck, "Smoke", glm::vec3(0, 1.2f, 0));
  sky::GameObject& carBomb = explosion(scene, level, "CarBomb", onTheForecourt(0, 0.9f));

  const glm::vec3 pump = kPetrolPumps.position + glm::vec3(-1.5f, 0, 0);
  sky::GameObject& pumpBlast = explosion(scene, level, "PumpBlast", pump);
  fire(scene, pumpBlast, "PumpFire", glm::vec3(0.0f), 1.4f);

  // He comes up the street from the corner and runs in under the canopy.
  sky::GameObject& bomber = person(scene, level, "Bomber", Look::Criminal, glm::vec3(0.0f));
  sky::PathFollower& run = followPath(scene, level, "BomberPath", bomber,
                                      {{pump.x - 8, 0, kStreet + 1.5f},
                                       {pump.x - 2.5f, kKerb, kPetrolStation.position.z + 0.2f},
                                       pump + glm::vec3(0, 0, -0.7f)},
                                      kBomberSpeed, true);

  person(scene, level, person_names::kPetrolAttendant, Look::Victim, pickUp + glm::vec3(0, 0, 1.3f), 90,
         Pose::Lying);
  personInHand(scene, site.robot, person_names::kPetrolAttendantInHand, Look::Victim);

  // The ambulance waits a block along the street, clear of the safe spot.
  const glm::vec3 safeAt = city_map::kPetrolStationSafe.position;
  vehicle(scene, level, "Ambulance", Vehicle::Ambulance, safeAt + glm::vec3(-7, 0, -2.2f), 90);
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safeAt);

  auto& opening = level.add<petrolPumpBlastHandler>();
  opening.explosionParticles = &carBomb;
  opening.repairedCar = &car;
  opening.damagedCar = &wreck;
  opening.pickingSpot = &pickUpSpot;
  opening.cutSceneCam = &camera;
  opening.exp_1 = &pumpBlast;
  opening.bomber = &bomber;
  run.onLastWaypoint.add(opening, &petrolPumpBlastHandler::last_waypoint_event);
}
