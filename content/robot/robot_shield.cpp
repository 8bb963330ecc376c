#include "content/robot/robot_shield.h"

#include <memory>
#include <string_view>

#include "content/levels/particle_effects.h"
#include "content/robot/robot_looks.h"
#include "content/scenes/switched_off.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/particle_system.h"
#include "state/hud_names.h"

namespace {

constexpr const char* kShieldName = "Shield";
constexpr const char* kArmShieldName = "ArmShield";
constexpr const char* kBackShieldName = "BackShield";
constexpr const char* kRobotShieldName = "RobotShield";
constexpr const char* kShieldParticlesName = "ShieldParticles";

// A child anywhere under `root` by name.
sky::GameObject* findPart(const sky::GameObject& root, std::string_view name) {
  for (sky::GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (sky::GameObject* found = findPart(*child, name)) return found;
  }
  return nullptr;
}

// The shield's moves, on the animator of the object that carries the arm's
// plate: resting on the forearm, raised across the chest to block, and the
// move that puts it away on the back (where a plate of its own shows).
std::shared_ptr<const sky::AnimatorController> shieldMoves() {
  static const std::shared_ptr<const sky::AnimatorController> moves = [] {
    const glm::vec3 restAt(0.0f), raisedAt{0.42f, 0.3f, 0.42f};
    const glm::quat rest(1, 0, 0, 0), raised = glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 1, 0));
    auto pose = [&](const char* name, glm::vec3 from, glm::quat fromTurn, glm::vec3 to, glm::quat toTurn) {
      auto clip = std::make_shared<sky::AnimationClip>(name);
      clip->positionKey(kArmShieldName, 0, from, sky::Interpolation::Smooth)
          .positionKey(kArmShieldName, 0.15, to, sky::Interpolation::Smooth)
          .rotationKey(kArmShieldName, 0, fromTurn, sky::Interpolation::Smooth)
          .rotationKey(kArmShieldName, 0.15, toTurn, sky::Interpolation::Smooth);
      return clip;
    };
    auto c = std::make_shared<sky::AnimatorController>("Shield");
    c->addBool(hud_names::kShieldBool);
    c->addBool(hud_names::kBlockBool);
    c->addState(hud_names::kMoveState, pose(hud_names::kMoveState, restAt, rest, restAt, rest));
    c->addState(hud_names::kBlockState, pose(hud_names::kBlockState, restAt, rest, raisedAt, raised));
    c->addState(hud_names::kShieldState, pose(hud_names::kShieldState, restAt, rest, {0, 0.2f, -0.2f}, rest));
    return c;
  }();
  return moves;
}

}  // namespace

namespace robot_parts {

// The plate on the forearm sits on an object of its own that carries the
// shield's animator; the plate on the back is switched off, and so is the
// raised shield round the robot (a bubble of glowing cells and a shimmer of
// sparks on it) until the shield goes up.
void buildRobotShield(sky::Scene& scene, const RobotBody& parts) {
  const RobotLooks& looks = robotLooks();
  const std::shared_ptr<sky::Material>& armour = parts.armour;
  const glm::vec3 whole(1.0f);
  const glm::quat kNoTurn(1, 0, 0, 0);
  sky::GameObject& holder = part(scene, kShieldName, *parts.armLeft, {-0.2f, -0.62f, 0.02f});
  sky::GameObject& onArm = part(scene, kArmShieldName, holder, {0, 0, 0});
  shape(scene, onArm, looks.shieldPlate, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, onArm, looks.shieldTrim, looks.frame, {0, 0, 0}, whole,
        glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  holder.add<sky::Animator>({.controller = shieldMoves()});

  const glm::quat facingBack = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  sky::GameObject& onBack = switchedOff(part(scene, kBackShieldName, *parts.torso, {0, 0.22f, -0.5f}));
  onBack.transform().localRotation = facingBack;
  shape(scene, onBack, looks.shieldPlate, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, onBack, looks.shieldTrim, looks.frame, {0, 0, 0}, whole);

  sky::GameObject& around = part(scene, kRobotShieldName, *parts.robot, {0, 1.05f, 0});
  sky::GameObject& raised = switchedOff(part(scene, kShieldParticlesName, around, {0, 0, 0}));
  shape(scene, raised, looks.bubble, looks.bubbleSkin, {0, 0, 0}, {2.7f, 2.9f, 2.7f}, kNoTurn, "Bubble");
  // Sparks flung out from the middle, held by drag just short of the skin.
  raised.add<sky::ParticleSystem>({
      .emissionRate = 40,
      .lifetime = 0.8f,
      .speed = 7,
      .spreadDegrees = 180,
      .startSize = 0.22f,
      .endSize = 0.05f,
      .startColour = {0.55f, 0.9f, 1.0f, 0.9f},
      .endColour = {0.4f, 0.8f, 1.0f, 0},
      .maxParticles = 36,
      .texture = level_parts::particleLooks().glow,
      .colourEase = sky::Ease::In,
      .fadeIn = 0.35f,
      .speedJitter = 0.15f,
      .drag = 5.5f,
      .followEmitter = true,
  });
}

}  // namespace robot_parts

RobotShieldParts robotShieldParts(const sky::GameObject& robot) {
  return {findPart(robot, kShieldName), findPart(robot, kArmShieldName), findPart(robot, kBackShieldName),
          findPart(robot, kRobotShieldName), findPart(robot, kShieldParticlesName)};
}
