// Level 6, the hospital road: an ambulance on its way to the hospital coughs
// twice and dies in the road. The camera watches from the roadside; when it
// hands over, the driver is out by the cab, the patient lies on the road
// behind the ambulance with the pick-up spot beside him, and the robot has to
// fly him the rest of the way to the hospital's door.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "missions/ambulance_handler.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"

namespace {

using namespace level_parts;
using city_map::kHospitalRoad;
using city_map::kStreetWidth;

constexpr float kSpeed = 6;
// It drives 5 s, then two 0.2 s coughs 0.4 s apart before it dies: 5.4 s on the move.
constexpr float kDrivenFor = 5.4f;
constexpr float kLane = kHospitalRoad.position.x + kStreetWidth / 4;
constexpr float kStopsAt = kHospitalRoad.position.z + 8.5f;  // clear ahead of the pick-up spot

}  // namespace

void buildAmbulance(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 stop{kLane, 0, kStopsAt};

  // From over the road it comes up: the ambulance passing below and where it dies.
  sky::GameObject& camera = cutSceneCamera(scene, level, "AmbulanceCamera",
                                           {pickUp.x - 2.5f, 5.5f, pickUp.z - 9}, stop + glm::vec3(0, 1, -4));

  // The moving ambulance, on its way as soon as the level opens.
  const glm::vec3 from = stop - glm::vec3(0, 0, kSpeed * kDrivenFor);
  sky::GameObject& moving = vehicle(scene, level, "MovingAmbulance", Vehicle::Ambulance, from, 0);
  sky::GameObject& road = scene.create("AmbulancePath", &level);
  auto& path = road.add<sky::SplinePath>();
  for (const float z : {from.z, stop.z + 10, stop.z + 30}) point(scene, road, "Point", {kLane, 0, z});
  auto& drive = moving.add<sky::PathFollower>();
  drive.path = &path;
  drive.speed = kSpeed;
  drive.startOnAwake = true;

  // Where it died, and who got out of it.
  sky::GameObject& stalled = switchedOff(vehicle(scene, level, "Ambulance", Vehicle::Ambulance, stop, 0));
  sky::GameObject& driver = switchedOff(
      person(scene, level, "AmbulanceDriver", Look::Paramedic, stop + glm::vec3(-1.9f, 0, 1.5f), 200));
  sky::GameObject& patient = switchedOff(person(scene, level, person_names::kPatient, Look::Victim,
                                                pickUp + glm::vec3(1.0f, 0, 3.3f), 0, Pose::Lying));
  personInHand(scene, site.robot, person_names::kPatientInHand, Look::Victim);

  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, city_map::kHospitalKerb.position);

  auto& opening = level.add<AmbulanceHandler>();
  opening.patient = &patient;
  opening.ambulanceDriver = &driver;
  opening.cutSceneCam = &camera;
  opening.pickingSpot = &pickUpSpot;
  opening.dummyAmbulance = &stalled;
  opening.ambulance = &drive;
}
