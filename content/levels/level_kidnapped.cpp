// Level 2, the kidnapping: the kidnappers' car pulls up in the side street, a
// door swings open and a man is thrown out into the road; the door slams and
// the car races off. The robot lands beside him and flies him round the
// corner to the ambulance.

#include <glm/gtc/quaternion.hpp>

#include "content/city/city_map.h"
#include "content/levels/level_looks.h"
#include "content/levels/level_site.h"
#include "content/levels/paths.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/models/car_model.h"
#include "content/scenes/switched_off.h"
#include "missions/kidnaped_scene_handler.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"

namespace {

using namespace level_parts;
using city_map::kSideStreet;

constexpr float kCarSpeed = 9;   // pulls up some 3.5 s in, before the door opens
constexpr float kLane = 1.9f;    // the car's lane, off the street's middle line
constexpr float kDriveOff = 40;  // metres the car covers as it races off
constexpr const char* kChassis = "Chassis";
constexpr const char* kHinge = "Chassis/DoorHinge";
const glm::quat kShut(1, 0, 0, 0);
const glm::quat kOpen = glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0));

// The car's door opens as its clip player comes on ("CarDoorOpen"); the
// closing clip slams it and drives the whole car off down the street.
void addDoorClips(sky::GameObject& car) {
  auto& clips = car.add<sky::Animation>();
  auto open = std::make_shared<sky::AnimationClip>("CarDoorOpen");
  open->rotationKey(kHinge, 0, kShut).rotationKey(kHinge, 0.35, kOpen, sky::Interpolation::Smooth);
  auto close = std::make_shared<sky::AnimationClip>("CarDoorClos");
  close->rotationKey(kHinge, 0, kOpen)
      .rotationKey(kHinge, 0.25, kShut, sky::Interpolation::Smooth)
      .positionKey(kChassis, 0.4, glm::vec3(0.0f))
      .positionKey(kChassis, 3.6, {0, 0, kDriveOff}, sky::Interpolation::Smooth);
  clips.addClip(open);
  clips.addClip(close);
  clips.setEnabled(false);
}

// The man thrown from the door: he tumbles out and lands on his back, and
// lies still once he is "isStable".
std::shared_ptr<const sky::AnimatorController> thrownMan(glm::vec3 fromTheDoor) {
  auto fall = std::make_shared<sky::AnimationClip>("Thrown");
  const glm::quat lying = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  const glm::vec3 onTheGround{0, 0.14f, 0};
  fall->positionKey(kFigure, 0, fromTheDoor)
      .positionKey(kFigure, 0.5, onTheGround, sky::Interpolation::Smooth)
      .rotationKey(kFigure, 0, glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0)))
      .rotationKey(kFigure, 0.5, lying, sky::Interpolation::Smooth);
  auto still = std::make_shared<sky::AnimationClip>("Still");
  still->positionKey(kFigure, 0, onTheGround).rotationKey(kFigure, 0, lying);
  auto c = std::make_shared<sky::AnimatorController>("ThrownMan");
  c->addBool("isStable");
  sky::AnimatorState& thrown = c->addState("Thrown", fall);
  sky::AnimatorState& stable = c->addState("Still", still);
  thrown.addTransition(stable).whenTrue("isStable").withExitTime(1).withDuration(0);
  return c;
}

}  // namespace

void buildKidnapped(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 lies = pickUp + glm::vec3(1.3f, 0, 0);  // just ahead of the landed robot
  const glm::vec3 stops{lies.x, 0, kSideStreet.position.z + kLane};

  // Low in the street behind the spot: the car pulls up towards the camera.
  sky::GameObject& camera =
      cutSceneCamera(scene, level, "SideStreetCamera", {lies.x - 13, 4.5f, kSideStreet.position.z - 5},
                     lies + glm::vec3(2, 0.8f, 1));

  // The kidnappers' car, its door on the side of the pavement where the man lands.
  sky::GameObject& car = scene.create("KidnappersCar", &level);
  sky::GameObject& chassis = vehicle(scene, car, kChassis, Vehicle::Saloon, glm::vec3(0.0f));
  sky::GameObject& hinge = point(scene, chassis, "DoorHinge", {-0.93f, 0.35f, 0.55f});
  shape(scene, hinge, "Door", sky::Mesh::box(), models::carPaint(paintOf(Vehicle::Saloon)), {0, 0.4f, -0.55f},
        {0.06f, 0.8f, 1.1f});
  addDoorClips(car);
  sky::PathFollower& drive =
      followPath(scene, level, "KidnappersRoute", car,
                 {stops + glm::vec3(34, 0, 0), stops + glm::vec3(12, 0, 0), stops}, kCarSpeed, true);

  sky::GameObject& thrown = switchedOff(person(scene, level, "ThrownMan", Look::Victim, lies));
  thrown.add<sky::Animator>({.controller = thrownMan(stops - lies + glm::vec3(0, 0.3f, -1.1f))});
  sky::GameObject& lying =
      switchedOff(person(scene, level, person_names::kKidnappedMan, Look::Victim, lies, 0, Pose::Lying));
  personInHand(scene, site.robot, person_names::kKidnappedManInHand, Look::Victim);

  // Round the corner and up the cross street, where an ambulance waits.
  const glm::vec3 safeAt = city_map::kSideStreetSafe.position;
  vehicle(scene, level, "Ambulance", Vehicle::Ambulance, safeAt + glm::vec3(2.1f, 0, 7));
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safeAt);

  auto& opening = level.add<KidnapedSceneHandler>();
  opening.man = &thrown;
  opening.DummyMan = &lying;
  opening.cutSceneCam = &camera;
  opening.pickingSpot = &pickUpSpot;
  opening.JokerCar = &drive;
}
