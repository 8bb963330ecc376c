#include "content/robot_template.h"

#include "content/robot_animations.h"

#include <string>
#include <string_view>

#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hero/shake_camera.h"
#include "platform/animation/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "state/layers.h"
#include "state/object_names.h"
#include "state/tags.h"

namespace {

constexpr const char* kLensName = "Lens";
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;

// A part named after the last step of its path under the robot (see robot_parts).
sky::GameObject& part(sky::Scene& scene, std::string_view path, sky::GameObject& parent, glm::vec3 at) {
  const size_t slash = path.rfind('/');
  sky::GameObject& p =
      scene.create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), &parent);
  p.transform().localPosition = at;
  p.layer = kRobotLayer;
  return p;
}

sky::GameObject& switchedOff(sky::GameObject& object) {
  object.setActive(false);
  return object;
}

// What the robot is made of: painted armour plates over a dark frame, glowing eyes and core.
struct RobotLooks {
  std::shared_ptr<sky::Mesh> box = sky::Mesh::box();
  std::shared_ptr<sky::Mesh> sphere = sky::Mesh::sphere(16, 10);
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(12);
  std::shared_ptr<sky::Material> armour = sky::Material::make(
      {1, 1, 1, 1}, sky::Texture::stripes(64, 6, {0.85f, 0.2f, 0.15f, 1}, {0.95f, 0.95f, 0.95f, 1}, 45));
  std::shared_ptr<sky::Material> frame = sky::Material::make({0.18f, 0.19f, 0.22f, 1});
  std::shared_ptr<sky::Material> glow = [] {
    auto m = sky::Material::make({0.3f, 0.9f, 1.0f, 1});
    m->unlit = true;
    return m;
  }();
  std::shared_ptr<sky::Material> gunMetal = sky::Material::make({0.3f, 0.31f, 0.33f, 1});
};

// A shape on a part, on a child of its own so that the part's own scale stays 1
// and the animation turns it cleanly.
void shape(sky::Scene& scene, sky::GameObject& on, const std::shared_ptr<sky::Mesh>& mesh,
           const std::shared_ptr<sky::Material>& material, glm::vec3 at, glm::vec3 size,
           glm::quat turn = glm::quat(1, 0, 0, 0)) {
  sky::GameObject& s = scene.create("Shape", &on);
  s.layer = kRobotLayer;
  s.transform().localPosition = at;
  s.transform().localRotation = turn;
  s.transform().localScale = size;
  s.add<sky::MeshRenderer>({.mesh = mesh, .material = material});
}

void jetFlame(sky::GameObject& flame) {
  flame.add<sky::ParticleSystem>({
      .emissionRate = 90,
      .lifetime = 0.35f,
      .speed = 7,
      .spreadDegrees = 10,
      .startSize = 0.45f,
      .endSize = 0.08f,
      .startColour = {1.0f, 0.75f, 0.3f, 1},
      .endColour = {1.0f, 0.25f, 0.05f, 0},
  });
  // The flame blows down and back from the feet.
  flame.transform().localRotation = glm::angleAxis(glm::radians(100.0f), glm::vec3(1, 0, 0));
}

// The follow camera finds the first-person eye by name.
static_assert(std::string_view(robot_parts::kHead).ends_with(object_names::kHeadBone));

}  // namespace

sky::GameObject& buildPlayerCamera(sky::Scene& scene) {
  sky::GameObject& camera = scene.create(object_names::kMainCamera);
  camera.tag = tags::kMainCamera;
  // The lens shakes on a child: the follow camera places the rig every frame,
  // and the shake adds to that pose instead of being overwritten by it.
  sky::GameObject& lens = scene.create(kLensName, &camera);
  lens.add<ShakeCamera>();
  lens.add<sky::Camera>();
  return camera;
}

sky::GameObject& buildRobot(sky::Scene& scene, sky::GameObject& camera, const RobotSetup& setup) {
  sky::GameObject& robot = scene.create("Robot");
  robot.tag = tags::kPlayer;
  robot.layer = kRobotLayer;
  robot.transform().localPosition = setup.position;

  // The skeleton the clips move: hips, torso, head, arms and legs.
  using namespace robot_parts;
  sky::GameObject& body = part(scene, kBody, robot, {0, 1.0f, 0});
  sky::GameObject& torso = part(scene, kTorso, body, {0, 0.55f, 0});
  sky::GameObject& head = part(scene, kHead, torso, {0, 0.55f, 0});
  sky::GameObject& armLeft = part(scene, kArmLeft, torso, {-0.55f, 0.3f, 0});
  sky::GameObject& armRight = part(scene, kArmRight, torso, {0.55f, 0.3f, 0});
  sky::GameObject& legLeft = part(scene, kLegLeft, body, {-0.22f, -0.1f, 0});
  sky::GameObject& legRight = part(scene, kLegRight, body, {0.22f, -0.1f, 0});
  sky::GameObject& miniGun = switchedOff(part(scene, "MiniGun", armRight, {0.05f, -0.75f, 0.3f}));
  sky::GameObject& launcher = switchedOff(part(scene, "RocketLauncher", torso, {-0.3f, 0.5f, -0.3f}));
  sky::GameObject& flameLeft = switchedOff(part(scene, "JetFlame_L", legLeft, {0, -0.95f, 0}));
  sky::GameObject& flameRight = switchedOff(part(scene, "JetFlame_R", legRight, {0, -0.95f, 0}));

  static const RobotLooks looks;
  const glm::quat forwardAxis =
      glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // cylinders point ahead
  shape(scene, body, looks.box, looks.frame, {0, 0, 0}, {0.65f, 0.3f, 0.42f});
  shape(scene, torso, looks.box, looks.armour, {0, 0.15f, 0}, {0.95f, 0.8f, 0.6f});
  shape(scene, torso, looks.sphere, looks.glow, {0, 0.2f, 0.3f}, glm::vec3(0.22f));
  shape(scene, head, looks.box, looks.armour, {0, 0.2f, 0}, {0.45f, 0.4f, 0.45f});
  shape(scene, head, looks.box, looks.glow, {0, 0.24f, 0.23f}, {0.32f, 0.08f, 0.02f});
  for (sky::GameObject* arm : {&armLeft, &armRight}) {
    shape(scene, *arm, looks.sphere, looks.armour, {0, 0, 0}, glm::vec3(0.38f));
    shape(scene, *arm, looks.box, looks.frame, {0, -0.42f, 0}, {0.24f, 0.75f, 0.26f});
  }
  for (sky::GameObject* leg : {&legLeft, &legRight}) {
    shape(scene, *leg, looks.box, looks.armour, {0, -0.45f, 0}, {0.3f, 0.9f, 0.32f});
    shape(scene, *leg, looks.box, looks.frame, {0, -0.88f, 0.08f}, {0.32f, 0.14f, 0.5f});
  }
  shape(scene, miniGun, looks.cylinder, looks.gunMetal, {0, 0, 0}, {0.16f, 0.35f, 0.16f}, forwardAxis);
  shape(scene, launcher, looks.box, looks.gunMetal, {0, 0, 0}, {0.35f, 0.3f, 0.6f});
  jetFlame(flameLeft);
  jetFlame(flameRight);

  auto& bodyPhysics = robot.add<sky::Rigidbody>();
  bodyPhysics.freezeRotation(true);
  robot.add<sky::CapsuleCollider>(
      {.radius = kCapsuleRadius, .height = kCapsuleHeight, .center = {0, kCapsuleHeight / 2, 0}});

  const HeroCtrl::AnimControllers& controllers = robotAnimControllers();
  robot.add<sky::Animator>({.controller = controllers.baseC});

  auto& hero = robot.add<HeroCtrl>();
  hero.animCtrl = controllers;
  hero.rootBone = &body;
  hero.groundLayers = allLayersBut(kRobotLayer);  // the ground ray must not stop at the robot itself

  auto& extension = robot.add<HeroControllerExtension>();
  extension.healthLeft = setup.health;
  extension.totalHealth = setup.health;
  extension.miniGun = &miniGun;
  extension.rocketLauncher = &launcher;
  extension.flyParticles = {&flameLeft, &flameRight};

  auto& follow = robot.add<HeroCamera>();
  follow.cam = &camera;
  follow.heroDistance = 7;
  follow.collisionLayers = allLayersBut(kRobotLayer);
  return robot;
}
