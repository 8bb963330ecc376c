#include "content/robot_template.h"

#include "content/robot_animations.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hero/shake_camera.h"
#include "platform/animation/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr int kRobotLayer = 8;
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;

sky::GameObject& part(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec3 at) {
  sky::GameObject& p = scene.create(name, &parent);
  p.transform().localPosition = at;
  p.layer = kRobotLayer;
  return p;
}

sky::GameObject& switchedOff(sky::GameObject& object) {
  object.setActive(false);
  return object;
}

}  // namespace

sky::GameObject& buildPlayerCamera(sky::Scene& scene) {
  sky::GameObject& camera = scene.create("MainCamera");
  camera.tag = "MainCamera";
  camera.add<ShakeCamera>();
  return camera;
}

sky::GameObject& buildRobot(sky::Scene& scene, sky::GameObject& camera, const RobotSetup& setup) {
  sky::GameObject& robot = scene.create("Robot");
  robot.tag = "Player";
  robot.layer = kRobotLayer;
  robot.transform().localPosition = setup.position;

  // The skeleton the clips move: hips, torso, head, arms and legs.
  sky::GameObject& body = part(scene, "Body", robot, {0, 1.0f, 0});
  sky::GameObject& torso = part(scene, "Torso", body, {0, 0.55f, 0});
  part(scene, "head", torso, {0, 0.55f, 0});
  part(scene, "Arm_L", torso, {-0.5f, 0.3f, 0});
  sky::GameObject& armRight = part(scene, "Arm_R", torso, {0.5f, 0.3f, 0});
  sky::GameObject& legLeft = part(scene, "Leg_L", body, {-0.2f, -0.1f, 0});
  sky::GameObject& legRight = part(scene, "Leg_R", body, {0.2f, -0.1f, 0});
  sky::GameObject& miniGun = switchedOff(part(scene, "MiniGun", armRight, {0.1f, -0.5f, 0.3f}));
  sky::GameObject& launcher = switchedOff(part(scene, "RocketLauncher", torso, {-0.35f, 0.45f, -0.25f}));
  sky::GameObject& flameLeft = switchedOff(part(scene, "JetFlame_L", legLeft, {0, -0.9f, 0}));
  sky::GameObject& flameRight = switchedOff(part(scene, "JetFlame_R", legRight, {0, -0.9f, 0}));

  auto& bodyPhysics = robot.add<sky::Rigidbody>();
  bodyPhysics.freezeRotation(true);
  robot.add<sky::CapsuleCollider>(kCapsuleRadius, kCapsuleHeight, glm::vec3(0, kCapsuleHeight / 2, 0));

  const HeroCtrl::AnimControllers& controllers = robotAnimControllers();
  robot.add<sky::Animator>(controllers.baseC);

  auto& hero = robot.add<HeroCtrl>();
  hero.animCtrl = controllers;
  hero.rootBone = &body;
  hero.groundLayers = ~(1u << kRobotLayer);  // the ground ray must not stop at the robot itself

  auto& extension = robot.add<HeroControllerExtension>();
  extension.healthLeft = setup.health;
  extension.totalHealth = setup.health;
  extension.miniGun = &miniGun;
  extension.rocketLauncher = &launcher;
  extension.flyParticles = {&flameLeft, &flameRight};

  auto& follow = robot.add<HeroCamera>();
  follow.cam = &camera;
  follow.collisionLayers = ~(1u << kRobotLayer);
  return robot;
}
