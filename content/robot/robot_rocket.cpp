/*
 * Fits the launcher with a handler and the objects it needs: a spawn point, a rocket template and,
 * through the rocket, an explosion template. The templates are built from the inside out, since
 * each holds a pointer to the next: explosion, then rocket, then handler. A separate function
 * hangs trails on the two jet flames, with the same pulse script and starting time as the rocket's
 * trail.
 */
#include "content/robot/robot_rocket.h"

#include <glm/gtc/quaternion.hpp>

#include "content/levels/explosions.h"
#include "content/levels/particle_effects.h"
#include "content/models/shape_builder.h"
#include "content/scenes/switched_off.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "state/layers.h"
#include "state/tags.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/trail_effect_manager.h"

namespace robot_parts {
namespace {

constexpr glm::vec3 kAhead{0, 0, 1};
constexpr float kRocketRadius = 0.35f;  // of its contact sphere
constexpr double kBlastLifetime = 5;    // seconds an explosion's smoke has to clear
constexpr float kRocketTrail = 0.3f;    // seconds: the pulse shrinks it from here

// Built along +Z about the origin. The hull is 0.6 long, so it ends at 0.3, where the nose cone
// starts: centred on 0.39 and 0.18 long, it runs from 0.30 to 0.48. The tail piece overlaps the
// hull slightly and ends at -0.35.
std::shared_ptr<sky::Mesh> rocketBody() {
  shapes::MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.07f, 0.6f, kAhead, 10)
      .frustum({0, 0, 0.39f}, glm::vec2(0.07f), glm::vec2(0), 0.18f, kAhead, 10)
      .cylinder({0, 0, -0.32f}, 0.05f, 0.06f, kAhead, 8);
  // Each plate passes right through the hull and makes two opposite fins, so two plates a quarter
  // turn apart give four. They reach 0.15 from the axis, 0.08 beyond the hull.
  for (const float turn : {0.0f, 90.0f})
    b.plate({0, 0, -0.22f}, {0.3f, 0.012f, 0.14f}, 0.004f, glm::vec2(1),
            glm::angleAxis(glm::radians(turn), kAhead));
  return b.build();
}

// The rocket's looks: a white body, a flame out of its tail and a smoky trail.
void rocketLooks(sky::Scene& scene, sky::GameObject& rocket) {
  // Function-local statics, so the mesh and material are made on the first call and shared by
  // later ones.
  static const auto body = rocketBody();
  static const auto paint = sky::Material::make({0.92f, 0.92f, 0.88f, 1});
  sky::GameObject& shape = scene.create("Body", &rocket);
  shape.layer = kRobotLayer;
  shape.add<sky::MeshRenderer>({.mesh = body, .material = paint});

  const level_parts::ParticleLooks& fx = level_parts::particleLooks();
  sky::GameObject& flame = scene.create("Flame", &rocket);
  flame.layer = kRobotLayer;
  // Just behind the tail, which ends at -0.35.
  flame.transform().localPosition = {0, 0, -0.36f};
  flame.transform().localRotation =
      glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));  // out backwards
  flame.add<sky::ParticleSystem>({
      .emissionRate = 80,
      .lifetime = 0.12f,
      .speed = 6,
      .spreadDegrees = 6,
      .startSize = 0.32f,
      .endSize = 0.1f,
      .startColour = {1.0f, 0.9f, 0.6f, 1},
      .endColour = {1.0f, 0.35f, 0.05f, 0},
      .maxParticles = 16,
      .texture = fx.glow,
      .stretch = 0.03f,
  });

  sky::GameObject& trail = scene.create("Trail", &rocket);
  trail.layer = kRobotLayer;
  trail.transform().localPosition = {0, 0, -0.4f};
  trail.add<sky::TrailRenderer>(sky::TrailRenderer::Settings{.time = kRocketTrail,
                                                             .startWidth = 0.3f,
                                                             .endWidth = 0.05f,
                                                             .startColour = {1.0f, 0.8f, 0.5f, 0.9f},
                                                             .endColour = {0.6f, 0.6f, 0.6f, 0}});
  trail.add<TrailEffectManager>();
}

// Switched off, at the top of the scene: the launcher copies it for every shot.
sky::GameObject& rocketTemplate(sky::Scene& scene, sky::GameObject& explosion) {
  sky::GameObject& rocket = switchedOff(scene, "Rocket");
  rocket.tag = tags::kRocket;
  rocket.layer = kRobotLayer;
  rocket.add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
  // The sphere is five times as wide as the hull, so a near pass counts as contact. It is centred
  // on the origin, though, and the nose sticks out 0.13 in front of it.
  rocket.add<sky::SphereCollider>({.radius = kRocketRadius, .trigger = true});
  rocket.add<HomingMissile_Launcher>().explosion = &explosion;
  rocketLooks(scene, rocket);
  return rocket;
}

}  // namespace

// The launcher in `parts` must already exist, as it is dereferenced without a check.
void armRocketLauncher(sky::Scene& scene, const RobotBody& parts) {
  sky::GameObject& launcher = *parts.launcher;
  launcher.tag = tags::kLauncher;
  sky::GameObject& spawn = part(scene, "RocketSpawn", launcher, {0, 0, 0.35f});
  sky::GameObject& templates = scene.create("RocketParts");
  // Made before the rocket, which keeps a pointer to it.
  sky::GameObject& blast =
      level_parts::shakingExplosion(scene, templates, "RocketExplosion", glm::vec3(0.0f), kBlastLifetime);
  auto& handler = launcher.add<LauncherMechanics_Handler>();
  handler.rocketSpawn_Point = &spawn;
  handler.rocket = &rocketTemplate(scene, blast);
}

void jetTrails(sky::Scene& scene, const RobotBody& parts) {
  // Both flame holders must exist by now. The trail is a child of the flame, so it follows the
  // flame's tilt, and its 0.1 offset runs along the flame's own Z axis.
  for (sky::GameObject* flame : {parts.flameLeft, parts.flameRight}) {
    sky::GameObject& trail = part(scene, "Trail", *flame, {0, 0, 0.1f});
    trail.add<sky::TrailRenderer>(sky::TrailRenderer::Settings{.time = kRocketTrail,
                                                               .startWidth = 0.22f,
                                                               .endWidth = 0.0f,
                                                               .startColour = {0.75f, 0.88f, 1.0f, 0.7f},
                                                               .endColour = {0.75f, 0.88f, 1.0f, 0}});
    trail.add<TrailEffectManager>();
  }
}

}  // namespace robot_parts
