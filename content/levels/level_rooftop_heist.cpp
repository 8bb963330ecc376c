// Level 13, the rooftop heist: robbers have broken into the penthouse and hold
// its owner tied up on the roof terrace. The camera looks down on the terrace
// from high over the street while two officers in the street below can only
// watch; nobody is shot. Then the officers take cover by their car where the
// street is clear, and when the last robber on the roof falls the robot lands
// on the terrace and carries the hostage down to them.

#include "content/city/city_map.h"
#include "content/levels/heist_stage.h"
#include "content/levels/level_site.h"
#include "content/levels/level_table.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"

namespace {

using namespace level_parts;
using city_map::kRoofTerrace;
using city_map::kRoofTerraceSafe;

constexpr float kHeistDelay = 4;  // play starts 5.5 s in
constexpr float kInFront = 1.3f;  // the hostage lies just ahead of the landed robot

glm::vec3 onTheTerrace(float x, float z) { return kRoofTerrace.position + glm::vec3(x, 0, z); }
glm::vec3 inTheStreet(float z, float x = 0) { return kRoofTerraceSafe.position + glm::vec3(x, 0, z); }

}  // namespace

void buildRooftopHeist(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;

  sky::GameObject& camera =
      switchedOff(cutSceneCamera(scene, level, "TerraceCamera", inTheStreet(-15.5f) + glm::vec3(0, 24, 0),
                                 inTheStreet(0, -5) + glm::vec3(0, 9, 0)));

  // Tied up on the terrace, the penthouse at his back.
  person(scene, level, person_names::kRoofHostage, Look::Victim, pickUp + glm::vec3(kInFront, 0, 0), 0,
         Pose::Lying);
  personInHand(scene, site.robot, person_names::kRoofHostageInHand, Look::Victim);

  sky::GameObject& stagedRobbers = switchedOff(scene.create("StagedRobbers", &level));
  person(scene, stagedRobbers, "Robber", Look::Criminal, onTheTerrace(2.6f, -1.4f), 270);
  person(scene, stagedRobbers, "Robber", Look::Criminal, onTheTerrace(2.4f, 1.6f), 250);
  person(scene, stagedRobbers, "Robber", Look::Criminal, onTheTerrace(-0.8f, 3.2f), 120);

  // One in each corner of the terrace, where the parapet hides only their legs.
  sky::GameObject& robbers = switchedOff(scene.create("Robbers", &level));
  armedCriminal(scene, robbers, onTheTerrace(2.7f, -3.8f), 90, EnemyAI::Duty::Idle);
  armedCriminal(scene, robbers, onTheTerrace(2.7f, 3.8f), 90, EnemyAI::Duty::Idle);
  armedCriminal(scene, robbers, onTheTerrace(-1.0f, -3.8f), 180, EnemyAI::Duty::Idle);
  armedCriminal(scene, robbers, onTheTerrace(-1.0f, 3.8f), 0, EnemyAI::Duty::Idle);

  // The first officers on the scene look up from the street below the terrace.
  sky::GameObject& stagedOfficers = scene.create("StagedOfficers", &level);
  vehicle(scene, stagedOfficers, "PoliceCar", Vehicle::PoliceCar, inTheStreet(1, -1.7f), 180);
  person(scene, stagedOfficers, "Officer", Look::Officer, inTheStreet(-2, 0.3f), 270);
  person(scene, stagedOfficers, "Officer", Look::Officer, inTheStreet(-0.5f, 1.2f), 270);

  // Then they wait for the hostage further up the street, with an ambulance.
  sky::GameObject& officers = switchedOff(scene.create("Officers", &level));
  vehicle(scene, officers, "PoliceCar", Vehicle::PoliceCar, inTheStreet(7, -1.7f), 180);
  person(scene, officers, "Officer", Look::Officer, inTheStreet(5, 1.2f), 180);
  person(scene, officers, "Officer", Look::Officer, inTheStreet(5.5f, -0.4f), 180);
  vehicle(scene, level, "Ambulance", Vehicle::Ambulance, inTheStreet(-7, 1.7f));

  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, kRoofTerraceSafe.position);

  auto& heist = stageHeist(site, {.camera = &camera,
                                  .stagedCriminals = &stagedRobbers,
                                  .criminals = &robbers,
                                  .stagedOfficers = &stagedOfficers,
                                  .officers = &officers,
                                  .pickUpSpot = &pickUpSpot,
                                  .delay = kHeistDelay});
  site.heists.roofTop = &heist;
}
