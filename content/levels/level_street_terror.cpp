// Level 12, terror on the main avenue: gunmen have taken the avenue and shot
// an officer, who lies in the road between them and the police line. The
// camera watches over the roadblock at the south end; nobody is shot on camera,
// and the officers who held the roadblock stay behind their cars when more
// arrive at the north end. When the last gunman falls the robot lands by the
// officer and flies him down the avenue to the ambulance behind the roadblock.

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
using city_map::kKerb;
using city_map::kMainAvenue;

constexpr float kHeistDelay = 5;    // play starts 6.5 s in
constexpr float kInFront = 1.3f;    // the officer lies just ahead of the landed robot
constexpr float kPavement = 5;      // off the avenue's centre line, on the pavement
constexpr float kRoadblock = 2.5f;  // the police cars' place off the centre line, at the kerbs

glm::vec3 onTheAvenue(float x, float z, float y = 0) { return kMainAvenue.position + glm::vec3(x, y, z); }

}  // namespace

void buildStreetTerror(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;

  sky::GameObject& camera = switchedOff(
      cutSceneCamera(scene, level, "AvenueCamera", onTheAvenue(-3, -15, 8), onTheAvenue(0, 0, 3)));

  // The roadblock at the avenue's south end, a car at either kerb and the
  // middle left open for the ambulance; its officers keep their cover all
  // through the level.
  for (const float x : {-kRoadblock, kRoadblock})
    vehicle(scene, level, "PoliceCar", Vehicle::PoliceCar, onTheAvenue(x, -5.5f), x < 0 ? 0 : 180);
  sky::GameObject& stagedOfficers = scene.create("StagedOfficers", &level);
  for (const float x : {-kRoadblock, kRoadblock})
    person(scene, stagedOfficers, "Officer", Look::Officer, onTheAvenue(x, -8.4f), 0);
  person(scene, stagedOfficers, "Officer", Look::Officer, onTheAvenue(-kPavement, -6, kKerb), 20);

  // The officer they shot lies in the road; townspeople shelter in the doorways.
  person(scene, level, person_names::kAvenueOfficer, Look::Officer, pickUp + glm::vec3(0, 0, kInFront), 90,
         Pose::Lying);
  person(scene, level, "Townsman", Look::Civilian, onTheAvenue(-kPavement, 2, kKerb), 90);
  person(scene, level, "Townsman", Look::Civilian, onTheAvenue(kPavement, -2, kKerb), 270);

  sky::GameObject& stagedGunmen = switchedOff(scene.create("StagedGunmen", &level));
  person(scene, stagedGunmen, "Gunman", Look::Criminal, onTheAvenue(-1.6f, 4), 180);
  person(scene, stagedGunmen, "Gunman", Look::Criminal, onTheAvenue(1.8f, 5.5f), 200);
  person(scene, stagedGunmen, "Gunman", Look::Criminal, onTheAvenue(0.2f, 7.5f), 170);

  // Spread up the avenue, two of them on the pavements, all in the open.
  sky::GameObject& gunmen = switchedOff(scene.create("Gunmen", &level));
  armedCriminal(scene, gunmen, onTheAvenue(-2.2f, 4.5f), 180, EnemyAI::Duty::Idle);
  armedCriminal(scene, gunmen, onTheAvenue(2.2f, 6.5f), 200, EnemyAI::Duty::Idle);
  armedCriminal(scene, gunmen, onTheAvenue(-kPavement, 8, kKerb), 150, EnemyAI::Duty::Idle);
  sky::GameObject& rear =
      armedCriminal(scene, gunmen, onTheAvenue(kPavement, 3, kKerb), 0, EnemyAI::Duty::HoldSpot);
  rear.get<EnemyAI>()->spotFacing = {0, 0, -1};

  // More officers come up behind the gunmen, at the avenue's north end.
  sky::GameObject& officers = switchedOff(scene.create("Officers", &level));
  vehicle(scene, officers, "PoliceCar", Vehicle::PoliceCar, onTheAvenue(0.5f, 13), 100);
  person(scene, officers, "Officer", Look::Officer, onTheAvenue(-1, 14.8f), 180);
  person(scene, officers, "Officer", Look::Officer, onTheAvenue(2, 14.8f), 180);

  // The ambulance waits behind the roadblock, beside where the officer is set down.
  const glm::vec3 safe = city_map::kMainAvenueSafe.position;
  vehicle(scene, level, "Ambulance", Vehicle::Ambulance, safe + glm::vec3(-2.3f, 0, 7));
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safe);

  auto& heist = stageHeist(site, {.camera = &camera,
                                  .stagedCriminals = &stagedGunmen,
                                  .criminals = &gunmen,
                                  .stagedOfficers = &stagedOfficers,
                                  .officers = &officers,
                                  .pickUpSpot = &pickUpSpot,
                                  .delay = kHeistDelay});
  site.heists.streetTerror = &heist;
}
