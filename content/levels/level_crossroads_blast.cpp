// Level 4, the crossroads: a car pulls out of the side road into the path of
// a speeding one. The crash sets the cars parked round the crossing alight and
// they blow up one after another; the robot lands by the driver lying in the
// road and flies him down the street to the ambulance.

#include <string>

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/level_table.h"
#include "content/levels/particle_effects.h"
#include "content/levels/paths.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "missions/accident_handler.h"
#include "missions/car_blast_handler.h"
#include "missions/starting_position_changer.h"

namespace {

using namespace level_parts;
using city_map::kCrossroads;

constexpr float kLane = 1.7f;
constexpr float kSlowSpeed = 6, kFastSpeed = 12;
constexpr float kSlowCarSetsOff = 1.5f;
constexpr float kSlowRun = 12;  // metres from where it waits to where it is hit
constexpr float kTimeOfHit = kSlowRun / kSlowSpeed;
constexpr float kFirstBlast = 4.2f;  // the first parked car goes up as the wreck starts burning
constexpr float kBlastGap = 0.4f;
constexpr float kInFront = 1.3f;  // the driver lies just ahead of the landed robot

glm::vec3 atTheCrossing(float x, float z) { return kCrossroads.position + glm::vec3(x, 0, z); }

// Where the driver lies in each level's rescue: just ahead of its pick-up
// position, facing the way the robot lands. Child n is level n.
sky::GameObject& driverPlaces(sky::Scene& scene, sky::GameObject& level) {
  sky::GameObject& places = scene.create("DriverPlaces", &level);
  const auto table = levelTable();
  for (size_t n = 0; n < table.size(); ++n) {
    const LevelEntry& entry = table[n];
    sky::GameObject& place = point(scene, places, ("Level" + std::to_string(n)).c_str(), entry.pickUp);
    const glm::vec3 ahead = yawRotation(entry.pickUpYaw) * glm::vec3(0, 0, kInFront);
    point(scene, place, "Driver", ahead, entry.pickUpYaw + 90);
  }
  return places;
}

}  // namespace

void buildCrossroadsBlast(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;

  // High over the main road, looking down it into the crossing: both roads and
  // the parked cars round it.
  sky::GameObject& camera = cutSceneCamera(
      scene, level, "CrossroadsCamera", atTheCrossing(22, 0.5f) + glm::vec3(0, 11, 0), atTheCrossing(-4, -1));

  // The slow car waits in the side road and pulls out when told; the fast one
  // comes down the main road at once. Both paths end where they meet.
  // The fast car's nose meets the slow car's front wing.
  const glm::vec3 impact = atTheCrossing(-kLane, -kLane);
  const glm::vec3 slowStops = impact - glm::vec3(0, 0, 1.6f), fastStops = impact - glm::vec3(3, 0, 0);
  sky::GameObject& slowCar = vehicle(scene, level, "SlowCar", Vehicle::Hatchback, glm::vec3(0.0f));
  followPath(scene, level, "SlowCarRoute", slowCar,
             {slowStops - glm::vec3(0, 0, kSlowRun), slowStops - glm::vec3(0, 0, kSlowRun / 2), slowStops},
             kSlowSpeed, false);
  sky::GameObject& fastCar = vehicle(scene, level, "FastCar", Vehicle::Saloon, glm::vec3(0.0f));
  const float fastRun = kFastSpeed * (kSlowCarSetsOff + kTimeOfHit);
  followPath(scene, level, "FastCarRoute", fastCar,
             {fastStops - glm::vec3(fastRun, 0, 0), fastStops - glm::vec3(fastRun / 2, 0, 0), fastStops},
             kFastSpeed, true);

  sky::GameObject& crash = explosion(scene, level, "Crash", impact);
  sky::GameObject& wreck = switchedOff(vehicle(scene, level, "Wreck", Vehicle::BurntOut, impact, 45));
  fire(scene, wreck, "WreckFire", glm::vec3(0, 0.6f, 0), 1.2f);

  // The parked cars the burning wreck sets off, well away from the spots.
  auto& blasts = level.add<CarBlastHandler>();
  const struct {
    glm::vec3 at;
    float yaw;
  } parked[CarBlastHandler::kBlasts] = {
      {atTheCrossing(-11, 2.6f), 90}, {atTheCrossing(2.6f, -11), 180}, {atTheCrossing(-2.6f, 12), 180}};
  for (const auto& [at, yaw] : parked) {
    blasts.cars.emplace_back(&vehicle(scene, level, "ParkedCar", Vehicle::Saloon, at, yaw));
    sky::GameObject& burnt = switchedOff(vehicle(scene, level, "BurntOutCar", Vehicle::BurntOut, at, yaw));
    smoulder(scene, burnt, "Smoke", glm::vec3(0, 1.2f, 0));
    blasts.burnedCars.emplace_back(&burnt);
    blasts.explosion.emplace_back(&explosion(scene, level, "CarBlast", at));
  }
  blasts.explosion1Time = kFirstBlast;
  blasts.explosion2Time = kBlastGap;
  blasts.explosion3Time = kBlastGap;

  sky::GameObject& driver = switchedOff(
      person(scene, level, person_names::kInjuredDriver, Look::Victim, glm::vec3(0.0f), 0, Pose::Lying));
  driver.add<StartingPositionChanger>().Levels = &driverPlaces(scene, level);

  // Down the side street to the ambulance.
  const glm::vec3 safeAt = city_map::kCrossroadsSafe.position;
  vehicle(scene, level, "Ambulance", Vehicle::Ambulance, safeAt + glm::vec3(2.2f, 0, -7));
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safeAt);

  auto& accident = level.add<AccidentHandler>();
  accident.fastCar = &fastCar;
  accident.slowCar = &slowCar;
  accident.hitParticle = &crash;
  accident.dyingPerson = &driver;
  accident.damagedCar = &wreck;
  accident.cutSceneCam = &camera;
  accident.dummySpot = &pickUpSpot;
  accident.timeDelay = kSlowCarSetsOff;
  accident.timeOfHit = kTimeOfHit;
}
