// Level 5, the zebra crossing: a man waits at the kerb, steps out over the
// crossing and a saloon coming down the street knocks him over. The camera
// watches from the corner of the pavement; once it hands over he lies in the
// road ahead of the car, the pick-up spot beside him, and the robot has to
// fly him to the ambulance waiting down the street.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "missions/person_hit_handler.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"

namespace {

using namespace level_parts;
using city_map::kPedestrianCrossing;
using city_map::kStreetWidth;

constexpr float kWalkingDelay = 2;  // at the kerb, looking
constexpr float kHitDelay = 4;      // over the crossing to the far lane
constexpr float kCarSpeed = 10;

// The crossing runs across the street (along x); the car comes down the lane
// the man reaches last, heading -z.
constexpr float kStreet = kPedestrianCrossing.position.x;
constexpr float kCrossingZ = kPedestrianCrossing.position.z;
constexpr float kLane = kStreet - kStreetWidth / 4;
constexpr float kKerbSide = kStreet + kStreetWidth / 2 - 0.3f;    // where he waits, off the kerb
constexpr float kWalkingSpeed = (kKerbSide - kLane) / kHitDelay;  // into the car's lane at the hit
constexpr float kCarHalfLength = 2.2f;
constexpr float kCarStopsAt = kCrossingZ + 0.3f + kCarHalfLength;  // its bumper at the man

// A path of points in a line from `from` to `to`.
sky::SplinePath& straightPath(sky::Scene& scene, sky::GameObject& level, const char* name, glm::vec3 from,
                              glm::vec3 to) {
  sky::GameObject& root = scene.create(name, &level);
  auto& path = root.add<sky::SplinePath>();
  for (const float t : {0.0f, 0.5f, 1.0f}) point(scene, root, "Point", glm::mix(from, to, t));
  return path;
}

// Walking, until the car knocks him backwards onto the road.
std::shared_ptr<const sky::AnimatorController> walkerController() {
  static const std::shared_ptr<const sky::AnimatorController> controller = [] {
    auto c = std::make_shared<sky::AnimatorController>("Walker");
    c->addBool("Stumble");
    sky::AnimatorState& walking = c->addState("Walk");
    walking.loop = true;
    const sky::AnimatorState& stumble = c->addState("Stumble", gotShotClip());
    walking.addTransition(stumble).whenTrue("Stumble");
    return std::shared_ptr<const sky::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace

void buildPersonHit(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 hit{kLane, 0, kCrossingZ};

  // From down the street, low: the man stepping out and the car coming down
  // the street towards the camera.
  sky::GameObject& camera = cutSceneCamera(scene, level, "CrossingCamera", {kStreet + 2, 6, kCrossingZ - 14},
                                           hit + glm::vec3(0, 1, 2.5f));

  // The walker: waits at the kerb, crosses along the zebra, stopped by the hit.
  sky::GameObject& walker = person(scene, level, "Walker", Look::Victim, {kKerbSide, 0, kCrossingZ}, 270);
  walker.add<sky::Animator>(sky::Animator::Settings{.controller = walkerController()});
  auto& walk = walker.add<sky::PathFollower>();
  walk.path = &straightPath(scene, level, "WalkerPath", walker.transform().localPosition,
                            {kStreet - kStreetWidth / 2 + 0.3f, 0, kCrossingZ});
  walk.speed = kWalkingSpeed;

  // The saloon that hits him: it sets off with the scene and brakes at him.
  constexpr float kDriven = kCarSpeed * (kWalkingDelay + kHitDelay);
  sky::GameObject& car =
      vehicle(scene, level, "HittingCar", Vehicle::Saloon, {kLane, 0, kCarStopsAt + kDriven}, 180);
  auto& drive = car.add<sky::PathFollower>();
  drive.path = &straightPath(scene, level, "CarPath", car.transform().localPosition, {kLane, 0, kCarStopsAt});
  drive.speed = kCarSpeed;
  drive.startOnAwake = true;

  // The next car up the street, in the other lane, waits until the scene is over.
  sky::GameObject& traffic = vehicle(scene, level, "TrafficCar", Vehicle::Saloon,
                                     {kStreet + kStreetWidth / 4, 0, kCrossingZ + 14}, 180);

  // Knocked ahead of the car, on his back in the road.
  sky::GameObject& injured = switchedOff(person(scene, level, person_names::kHitWalker, Look::Victim,
                                                {kLane + 0.3f, 0, kCrossingZ - 1.1f}, 0, Pose::Lying));
  personInHand(scene, site.robot, person_names::kHitWalkerInHand, Look::Victim);

  // The ambulance waits beyond the next crossroads down the street; he is set down on the crossroads.
  const glm::vec3 safe = city_map::crossing(2, 1);
  vehicle(scene, level, "WaitingAmbulance", Vehicle::Ambulance, safe + glm::vec3(kStreetWidth / 4, 0, -7), 0);
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safe);

  auto& opening = level.add<PersonHitHandler>();
  opening.walkingPerson = &walker;
  opening.pickingSpot = &pickUpSpot;
  opening.cutSceneCam = &camera;
  opening.realInjuredPerson = &injured;
  opening.trafficCar = &traffic;
  opening.walkingDelay = kWalkingDelay;
  opening.hitDelay = kHitDelay;
  opening.wheelAnims = rollingWheels(car, kCarSpeed);  // stopped where the car brakes at him
}
