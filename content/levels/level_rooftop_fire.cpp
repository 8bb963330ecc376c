// Level 3, the rooftop fire: the roof of the tall tower burns with a man
// trapped on it. The camera looks up from across the street while the first
// fire engine and ambulance pull up; then the crews turn out, the pick-up spot
// on the roof lights up, and the robot has to land beside the man and fly him
// down to the ambulance.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/particle_effects.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "missions/roof_top_fire_handler.h"

namespace {

using namespace level_parts;
using city_map::kAmbulance;
using city_map::kFireEngine;
using city_map::kKerb;
using city_map::kRooftopFire;

constexpr float kOpeningLength = 5;

glm::vec3 onTheRoof(float x, float z) { return kRooftopFire.position + glm::vec3(x, 0, z); }
glm::vec3 inTheStreet(const city_map::Place& place, float x, float z, float y = 0) {
  return place.position + glm::vec3(x, y - place.position.y, z);
}

}  // namespace

void buildRooftopFire(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;

  // From high over the street where the crews pull up, looking up it: the
  // burning roof and the vehicles below in one shot.
  sky::GameObject& camera =
      cutSceneCamera(scene, level, "FireCamera",
                     {kFireEngine.position.x + 2, kRooftopFire.position.y + 8, kRooftopFire.position.z + 40},
                     {kRooftopFire.position.x + 6, 17, kRooftopFire.position.z});

  // The roof burns on its far corners, clear of the landing spot.
  fire(scene, level, "RoofFire", onTheRoof(2.8f, -2.8f), 1.8f);
  fire(scene, level, "RoofFireSmall", onTheRoof(3.0f, 2.6f), 1.0f);

  // The man lies just ahead of where the robot lands, across its path.
  person(scene, level, person_names::kTrappedMan, Look::Victim, pickUp + glm::vec3(0, 0, -1.3f), 90,
         Pose::Lying);
  personInHand(scene, site.robot, person_names::kTrappedManInHand, Look::Victim);

  sky::GameObject& stagedFireEngine = vehicle(scene, level, "ArrivingFireEngine", Vehicle::FireEngine,
                                              kFireEngine.position + glm::vec3(0, 0, -3));
  sky::GameObject& stagedAmbulance = vehicle(scene, level, "ArrivingAmbulance", Vehicle::Ambulance,
                                             kAmbulance.position + glm::vec3(0, 0, 2.5f));
  sky::GameObject& fireEngine =
      switchedOff(vehicle(scene, level, "FireEngine", Vehicle::FireEngine, kFireEngine.position));
  sky::GameObject& ambulance =
      switchedOff(vehicle(scene, level, "Ambulance", Vehicle::Ambulance, kAmbulance.position));

  sky::GameObject& crews = switchedOff(scene.create("Crews", &level));
  person(scene, crews, "Firefighter", Look::Firefighter, inTheStreet(kFireEngine, -1.9f, 1.5f), 270);
  person(scene, crews, "Firefighter", Look::Firefighter, inTheStreet(kFireEngine, -2.0f, -1.0f), 300);
  person(scene, crews, "Paramedic", Look::Paramedic, inTheStreet(kAmbulance, 1.8f, -1.2f), 0);
  for (int n = 0; n < 4; ++n)  // onlookers on the far pavement
    person(scene, crews, "Onlooker", Look::Civilian,
           {kFireEngine.position.x + 4.8f, kKerb, kFireEngine.position.z - 4 + 2.2f * static_cast<float>(n)},
           270);

  // Lift him on the roof; set him down by the ambulance.
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, city_map::kRooftopFireSafe.position);

  auto& opening = level.add<RoofTopFireHandler>();
  opening.pickingPoint = &pickUpSpot;
  opening.cutSceneCam = &camera;
  opening.dummyAmbulance = &stagedAmbulance;
  opening.dummyFireCar = &stagedFireEngine;
  opening.realAmbulance = &ambulance;
  opening.realFireCar = &fireEngine;
  opening.characters = &crews;
  opening.delay = kOpeningLength;
}
