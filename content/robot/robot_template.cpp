/*
 * Assembles a complete robot from a bare body, in two forms. Both start from robotBody, which
 * hands back pointers to the parts that the later steps hang things on. The playable form then
 * adds flames, shield, physics, animator, movement, health, weapons and camera follow, and wires
 * the components to those same parts. The display form stops after the animator, so it has nothing
 * to move it or take damage.
 */
#include "content/robot/robot_template.h"

#include <algorithm>

#include "content/robot/robot_animations.h"
#include "content/robot/robot_body.h"
#include "content/robot/robot_jets.h"
#include "content/robot/robot_minigun.h"
#include "content/robot/robot_paints.h"
#include "content/robot/robot_rocket.h"
#include "content/robot/robot_shield.h"
#include "hero/hero_anim_params.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "state/layers.h"
#include "state/robot_speeds.h"
#include "state/tags.h"
#include "world/ground_shadow.h"

namespace {

constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;

}  // namespace

using namespace robot_parts;

sky::GameObject& buildRobot(sky::Scene& scene, sky::GameObject& camera, const RobotSetup& setup) {
  const RobotBody parts = robotBody(scene, "Robot", robotPaints().robots.front());
  sky::GameObject& robot = *parts.robot;
  robot.tag = tags::kPlayer;
  robot.transform().localPosition = setup.position;
  sky::GameObject& flameLeft = *parts.flameLeft;
  sky::GameObject& flameRight = *parts.flameRight;

  parts.barrel->add<sky::Animation>({.playAutomatically = false}).addClip(barrelSpin());
  jetFlame(scene, flameLeft);
  jetFlame(scene, flameRight);
  buildRobotShield(scene, parts);

  auto& bodyPhysics = robot.add<sky::Rigidbody>();
  bodyPhysics.freezeRotation(true);
  // Centred at half its height, the capsule spans y = 0 to 2 in the robot's own space, so the
  // robot's origin lies at its feet.
  robot.add<sky::CapsuleCollider>(
      {.radius = kCapsuleRadius, .height = kCapsuleHeight, .center = {0, kCapsuleHeight / 2, 0}});

  const HeroCtrl::AnimControllers& controllers = robotAnimControllers();
  // The animator starts on baseC; the hero gets the whole set of controllers below.
  robot.add<sky::Animator>({.controller = controllers.baseC});

  auto& hero = robot.add<HeroCtrl>();
  hero.animCtrl = controllers;
  hero.rootBone = parts.body;
  hero.groundLayers = allLayersBut(kRobotLayer);  // the ground ray must not stop at the robot itself
  robot.add<GroundShadow>().radius = 1.0f;
  hero.flySpeed = kFlySpeed;

  auto& extension = robot.add<HeroControllerExtension>();
  // Both values come from setup.health, so the robot starts at full health whatever the amount.
  extension.healthLeft = setup.health;
  extension.totalHealth = setup.health;
  extension.miniGun = parts.miniGun;
  extension.rocketLauncher = parts.launcher;
  extension.flyParticles = {&flameLeft, &flameRight};

  armMiniGun(scene, parts, camera);
  armRocketLauncher(scene, parts);
  jetTrails(scene, parts);

  auto& follow = robot.add<HeroCamera>();
  follow.cam = &camera;
  follow.heroDistance = 7;
  // Leaving out the robot's own layer keeps its collider from counting as an obstacle to the
  // camera.
  follow.collisionLayers = allLayersBut(kRobotLayer);
  return robot;
}

sky::GameObject& buildRobotStatue(sky::Scene& scene, const char* name, size_t paint) {
  const auto& paints = robotPaints().robots;
  // With five paints, index 9 is clamped to 4. The list must not be empty, since size() - 1 would
  // wrap round to a huge index.
  const RobotBody parts = robotBody(scene, name, paints[std::min(paint, paints.size() - 1)]);
  // Standing at ease: the robot's own idle, on its feet.
  auto& pose = parts.robot->add<sky::Animator>({.controller = robotAnimControllers().baseC});
  // A statue has no HeroCtrl, so the grounded flag is set once here.
  pose.setBool(hero_params::kGrounded, true);
  return *parts.robot;
}
