// Level 7, the roof push: on the roof edge over the main avenue a man is
// shoved off by a thug standing behind him. The camera watches from across the
// avenue at roof height as he tips over the edge and drops to the pavement;
// then a passer-by comes up to him, the pick-up spot in the avenue lights up,
// and the robot has to land beside him and fly him up the avenue to the
// ambulance waiting at the next crossroads. The robot
// holds him as it holds the hospital road's patient (that level's scene makes
// the held person).

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "missions/push_person_roof_top.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace level_parts;
using city_map::kRoofEdge;

// Where the man teeters: just past the roof's edge, over the pavement below.
constexpr float kOverTheEdge = 1.25f;
constexpr float kAlongTheEdge = 1.0f;

// His fall: knocked backwards as he goes over, flat on his back when he lands.
std::shared_ptr<const sky::AnimatorController> fallController() {
  static const std::shared_ptr<const sky::AnimatorController> controller = [] {
    auto c = std::make_shared<sky::AnimatorController>("PushedMan");
    c->addState("Fall", gotShotClip());
    return std::shared_ptr<const sky::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace

void buildRoofPush(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 pickUp = site.model.pickingPosition->transform().localPosition;
  const glm::vec3 edge = kRoofEdge.position + glm::vec3(-kOverTheEdge, 0, kAlongTheEdge);

  // From over the avenue, a little above the roof: the man on the edge, and
  // the pavement he lands on at the bottom of the frame.
  sky::GameObject& camera =
      cutSceneCamera(scene, level, "PushCamera", {pickUp.x - 3.5f, kRoofEdge.position.y + 3, edge.z - 15},
                     {edge.x, kRoofEdge.position.y * 0.55f, edge.z});

  // Held in the air at the edge until the push: no gravity, and a small
  // sphere at his feet to land on.
  sky::GameObject& man = person(scene, level, person_names::kPushedMan, Look::Victim, edge, 0);
  man.add<sky::Rigidbody>(
      sky::Rigidbody::Settings{.mass = 75, .useGravity = false, .frozenRotation = glm::bvec3(true)});
  man.add<sky::SphereCollider>(sky::SphereCollider::Settings{.radius = 0.2f, .center = {0, 0.2f, 0}});
  man.add<sky::Animator>(sky::Animator::Settings{.controller = fallController()}).setEnabled(false);
  person(scene, level, "Pusher", Look::Criminal, kRoofEdge.position + glm::vec3(0.6f, 0, kAlongTheEdge), 270);

  // The passer-by who finds him, on the avenue clear of the landing.
  sky::GameObject& passerBy =
      switchedOff(person(scene, level, "PasserBy", Look::Civilian, {edge.x - 1.2f, 0, edge.z + 2.6f}, 160));

  // The ambulance waits beyond the next crossroads up the avenue; he is set down on the crossroads.
  const glm::vec3 safe = city_map::crossing(4, 7);
  vehicle(scene, level, "WaitingAmbulance", Vehicle::Ambulance,
          safe + glm::vec3(city_map::kStreetWidth / 4, 0, 7), 180);
  sky::GameObject& pickUpSpot = rescueSpots(scene, level, pickUp, safe);

  auto& opening = level.add<PushPerson_RoofTop>();
  opening.man = &man;
  opening.cutscene_camera = &camera;
  opening.pickingSpot = &pickUpSpot;
  opening.DummyMan = &passerBy;
}
