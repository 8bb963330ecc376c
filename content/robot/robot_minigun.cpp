#include "content/robot/robot_minigun.h"

#include "content/levels/particle_effects.h"
#include "content/robot/player_camera.h"
#include "content/robot/robot_looks.h"
#include "content/scenes/switched_off.h"
#include "hero/shake_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "state/layers.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "weapons/shell_remover_handler.h"

namespace robot_parts {
namespace {

constexpr float kAimRange = 150;  // metres of the minigun's line of sight
constexpr float kBarrelTurnsPerSecond = 4;

// One ejected shell, switched off: the minigun copies it while it fires. It is on the
// robot's layer, so the gun's aim line and the robot's own rays pass through it.
sky::GameObject& shellTemplate(sky::Scene& scene, const RobotLooks& looks) {
  sky::GameObject& shell = switchedOff(scene, "EmptyShell");
  shell.layer = kRobotLayer;
  shell.add<sky::Rigidbody>({.mass = 0.02f});
  shell.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {0.04f, 0.04f, 0.1f}});
  sky::GameObject& look = scene.create("Shape", &shell);
  look.layer = kRobotLayer;
  look.transform().localScale = {0.04f, 0.04f, 0.1f};
  look.add<sky::MeshRenderer>({.mesh = looks.shellCase, .material = looks.brass});
  shell.add<ShellRemover_Handler>();
  return shell;
}

// The minigun's shots: a flickering star at the muzzle, tracers along the aim
// line and sparks where the bullets land, all shown only while it hits.
void gunShots(sky::Scene& scene, sky::GameObject& gun, MiniGun_FireScript_Handler& handler) {
  const level_parts::ParticleLooks& fx = level_parts::particleLooks();
  sky::GameObject& flash = switchedOff(part(scene, "MuzzleFlash", gun, {0, 0, 0.55f}));
  flash.add<sky::ParticleSystem>({
      .emissionRate = 45,
      .lifetime = 0.045f,
      .speed = 0,
      .startSize = 0.75f,
      .endSize = 0.5f,
      .startColour = {1.0f, 0.9f, 0.6f, 1},
      .endColour = {1.0f, 0.6f, 0.2f, 0.4f},
      .maxParticles = 4,
      .texture = fx.flash,
      .sizeJitter = 0.45f,
      .spinDegrees = 1,
      .burstOnPlay = 1,
  });
  sky::GameObject& tracer = switchedOff(part(scene, "Tracer", gun, {0, 0, 0.6f}));
  tracer.add<sky::ParticleSystem>({
      .emissionRate = 22,
      .lifetime = 0.5f,
      .speed = 140,
      .spreadDegrees = 0.4f,
      .startSize = 0.05f,
      .endSize = 0.05f,
      .startColour = {1.0f, 0.85f, 0.5f, 1},
      .endColour = {1.0f, 0.6f, 0.25f, 0.6f},
      .maxParticles = 12,
      .texture = fx.spark,
      .stretch = 0.025f,
      .burstOnPlay = 1,
  });
  sky::GameObject& sparks = switchedOff(part(scene, "HitSparks", gun, {0, 0, 0}));
  sparks.add<sky::ParticleSystem>(level_parts::sparkSpray(70, 6, 55));
  handler.muzzleFlash = &flash;
  handler.tracer = &tracer;
  handler.hitSparks = &sparks;
}

}  // namespace

std::shared_ptr<const sky::AnimationClip> barrelSpin() {
  auto clip = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
  const double turn = 1.0 / kBarrelTurnsPerSecond;
  for (int quarter = 0; quarter <= 4; ++quarter)
    clip->rotationKey("", turn * quarter / 4,
                      glm::angleAxis(glm::radians(90.0f * quarter), glm::vec3(0, 0, 1)));
  return clip;
}

void armMiniGun(sky::Scene& scene, const RobotBody& parts, sky::GameObject& camera) {
  // The minigun looks where the player looks: from the lens through the middle of the screen.
  sky::GameObject* lens = camera.findChild(kLensName);
  sky::GameObject& sightStart = lens ? *lens : camera;
  sky::GameObject& sightEnd = scene.create("AimPoint", &sightStart);
  sightEnd.transform().localPosition = {0, 0, kAimRange};
  auto& gun = parts.miniGun->add<MiniGun_FireScript_Handler>();
  gun.startPosition = &sightStart;
  gun.aimPoint = &sightEnd;
  gun.emptyShellSpawn_location = parts.shellSpawn;
  gun.emptyshells = &shellTemplate(scene, robotLooks());
  gun.cam = sightStart.get<ShakeCamera>();
  gun.gun_object = parts.barrel;
  gunShots(scene, *parts.miniGun, gun);
}

}  // namespace robot_parts
