#include "content/robot_template.h"

#include "content/levels/effects.h"
#include "content/robot_animations.h"
#include "content/robot_model.h"
#include "content/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "hero/hero_anim_params.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hero/shake_camera.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/physics/box_collider.h"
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
#include "state/robot_speeds.h"
#include "state/tags.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "weapons/shell_remover_handler.h"
#include "world/ground_shadow.h"

namespace {

constexpr const char* kLensName = "Lens";
constexpr const char* kArmourName = "Armour";  // the painted plates
constexpr float kAimRange = 150;               // metres of the minigun's line of sight
constexpr float kBarrelTurnsPerSecond = 4;
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;
constexpr const char* kShieldName = "Shield";
constexpr const char* kArmShieldName = "ArmShield";
constexpr const char* kBackShieldName = "BackShield";
constexpr const char* kRobotShieldName = "RobotShield";
constexpr const char* kShieldParticlesName = "ShieldParticles";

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

// The raised shield's skin: hexagonal cells, bright at their edges and faint
// inside, twelve round the bubble so the seam meets itself.
std::shared_ptr<sky::Texture> hexCells() {
  constexpr int kWide = 256, kHigh = 128;
  constexpr float kCellsAround = 12;
  const glm::vec2 r{1.0f, 1.732f}, h = r * 0.5f;
  const glm::vec2 slant = glm::normalize(glm::vec2(1.0f, 1.732f));
  auto hexDistance = [&](glm::vec2 p) {
    p = glm::abs(p);
    return std::max(glm::dot(p, slant), p.x);
  };
  std::vector<uint8_t> px(size_t(kWide) * kHigh * 4);
  for (int y = 0; y < kHigh; ++y)
    for (int x = 0; x < kWide; ++x) {
      const glm::vec2 uv = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) / float(kWide) * kCellsAround;
      const glm::vec2 a = glm::mod(uv, r) - h, b = glm::mod(uv - h, r) - h;
      const glm::vec2 cell = glm::dot(a, a) < glm::dot(b, b) ? a : b;
      const float edge = 0.5f - hexDistance(cell);  // 0 on the cell's edge
      const float line = 1.0f - glm::smoothstep(0.0f, 0.06f, edge);
      const float value = std::clamp(0.1f + 0.9f * line, 0.0f, 1.0f);
      uint8_t* out = &px[(size_t(y) * kWide + size_t(x)) * 4];
      out[0] = uint8_t(120 + 135 * line);
      out[1] = uint8_t(200 + 55 * line);
      out[2] = 255;
      out[3] = uint8_t(255 * value);
    }
  return sky::Texture::fromPixels(kWide, kHigh, std::move(px));
}

// What the robot is made of: painted armour plates over a dark frame, glowing
// eyes and core, each part's plates gathered into one mesh per material.
struct RobotLooks {
  std::shared_ptr<sky::Mesh> sphere = sky::Mesh::sphere(16, 10);
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(12);
  std::shared_ptr<sky::Material> frame = sky::Material::make({0.18f, 0.19f, 0.22f, 1});
  std::shared_ptr<sky::Material> glow = [] {
    auto m = sky::Material::make({0.3f, 0.9f, 1.0f, 1});
    m->unlit = true;
    return m;
  }();
  std::shared_ptr<sky::Material> gunMetal = sky::Material::make({0.3f, 0.31f, 0.33f, 1});
  std::shared_ptr<sky::Material> brass = [] {
    auto m = sky::Material::make({0.8f, 0.62f, 0.25f, 1});
    m->shininess = 0.7f;
    return m;
  }();
  // A spent case: the body, its narrower neck and the rim at its base.
  std::shared_ptr<sky::Mesh> shellCase = shapes::MeshBuilder()
                                             .cylinder({0, 0, -0.005f}, 0.5f, 0.8f, kAhead, 8)
                                             .cylinder({0, 0, 0.45f}, 0.36f, 0.14f, kAhead, 8)
                                             .cylinder({0, 0, -0.44f}, 0.56f, 0.1f, kAhead, 8)
                                             .build();
  // The shield plate: a painted, bevelled slab with a raised boss and a rim.
  std::shared_ptr<sky::Mesh> shieldPlate =
      shapes::MeshBuilder().plate({0, 0, 0}, {0.12f, 0.62f, 0.44f}, 0.04f, {1, 0.8f}).build();
  std::shared_ptr<sky::Mesh> shieldTrim = shapes::MeshBuilder()
                                              .plate({0.06f, 0, 0}, {0.05f, 0.3f, 0.2f}, 0.02f, {0.8f, 0.8f})
                                              .plate({0.05f, 0.3f, 0}, {0.04f, 0.04f, 0.4f}, 0.01f)
                                              .plate({0.05f, -0.3f, 0}, {0.04f, 0.04f, 0.4f}, 0.01f)
                                              .build();
  std::shared_ptr<sky::Mesh> bubble = sky::Mesh::sphere(20, 12);
  std::shared_ptr<sky::Material> bubbleSkin = [] {
    auto m = sky::Material::make({0.45f, 0.85f, 1.0f, 0.55f}, hexCells());
    m->unlit = true;
    m->blend = sky::Material::Blend::Additive;
    return m;
  }();
  std::shared_ptr<sky::Material> burnt = sky::Material::make({1, 1, 1, 1}, robotPaints().burntOut);

  static constexpr glm::vec3 kAcross{1, 0, 0}, kAhead{0, 0, 1}, kUp{0, 1, 0};
  using Builder = shapes::MeshBuilder;

  // The hips: a frame block with a belt plate in front and hip joints at the legs.
  std::shared_ptr<sky::Mesh> hipsFrame = Builder()
                                             .plate({0, 0, 0}, {0.6f, 0.26f, 0.38f}, 0.05f)
                                             .cylinder({0, -0.1f, 0}, 0.11f, 0.62f, kAcross)
                                             .build();
  std::shared_ptr<sky::Mesh> hipsArmour =
      Builder()
          .plate({0, 0.02f, 0.2f}, {0.44f, 0.2f, 0.06f}, 0.025f)
          .plate({0, -0.12f, 0.17f}, {0.2f, 0.22f, 0.08f}, 0.03f, {1.4f, 1})
          .plate({0, 0.02f, -0.2f}, {0.5f, 0.18f, 0.06f}, 0.025f)
          .build();
  // The chest, wide at the shoulders, over a waist; the jet pack on its back.
  std::shared_ptr<sky::Mesh> torsoArmour =
      Builder()
          .plate({0, 0.18f, 0.02f}, {0.96f, 0.66f, 0.58f}, 0.09f, {1, 1.08f})
          .plate({0, 0.27f, 0.3f}, {0.5f, 0.34f, 0.06f}, 0.03f, {1.3f, 1})  // the breastplate round the core
          .plate({0, -0.2f, 0.2f}, {0.5f, 0.16f, 0.1f}, 0.03f, {1.25f, 1})  // the abdominal plate
          .build();
  std::shared_ptr<sky::Mesh> torsoFrame = Builder()
                                              .plate({0, -0.22f, 0}, {0.5f, 0.3f, 0.36f}, 0.04f)
                                              .plate({0, 0.22f, -0.36f}, {0.62f, 0.56f, 0.2f}, 0.05f)
                                              .cylinder({-0.2f, 0.02f, -0.38f}, 0.1f, 0.22f, kUp)
                                              .cylinder({0.2f, 0.02f, -0.38f}, 0.1f, 0.22f, kUp)
                                              .cylinder({0, 0.5f, 0}, 0.1f, 0.16f, kUp)  // the neck
                                              .build();
  // A helmet narrowing to its crown, a visor across it and an antenna.
  std::shared_ptr<sky::Mesh> headArmour =
      Builder()
          .plate({0, 0.2f, 0}, {0.42f, 0.36f, 0.44f}, 0.07f, {0.85f, 0.85f})
          .plate({0, 0.05f, 0.19f}, {0.26f, 0.1f, 0.08f}, 0.03f)   // chin
          .plate({0, 0.4f, -0.02f}, {0.06f, 0.06f, 0.34f}, 0.02f)  // crest
          .build();
  std::shared_ptr<sky::Mesh> headFrame =
      Builder()
          .plate({0, 0.22f, 0.2f}, {0.38f, 0.14f, 0.06f}, 0.02f)  // visor rim
          .cylinder({0.17f, 0.42f, -0.08f}, 0.012f, 0.22f, kUp, 6)
          .cylinder({0.23f, 0.2f, 0}, 0.06f, 0.05f, kAcross)
          .cylinder({-0.23f, 0.2f, 0}, 0.06f, 0.05f, kAcross)
          .build();
  std::shared_ptr<sky::Mesh> visor =
      Builder().plate({0, 0.22f, 0.225f}, {0.33f, 0.07f, 0.02f}, 0.008f).build();
  // An arm: a shoulder pad over the pivot, the upper arm, the elbow, a plated forearm and the fist.
  std::shared_ptr<sky::Mesh> armArmour =
      Builder()
          .plate({0, 0.06f, 0}, {0.38f, 0.3f, 0.42f}, 0.08f, {0.8f, 0.85f})
          .plate({0, -0.64f, 0.01f}, {0.25f, 0.32f, 0.27f}, 0.05f, {1.12f, 1.1f})
          .build();
  std::shared_ptr<sky::Mesh> armFrame =
      Builder()
          .plate({0, -0.28f, 0}, {0.17f, 0.36f, 0.19f}, 0.04f, {1.15f, 1.1f})
          .cylinder({0, -0.47f, 0}, 0.1f, 0.22f, kAcross)
          .plate({0, -0.86f, 0.02f}, {0.19f, 0.16f, 0.21f}, 0.04f)
          .build();
  // A leg: thigh and shin plates, a knee joint with its cap, the foot.
  std::shared_ptr<sky::Mesh> legArmour =
      Builder()
          .plate({0, -0.22f, 0}, {0.3f, 0.38f, 0.33f}, 0.06f, {1.15f, 1.1f})
          .plate({0, -0.46f, 0.15f}, {0.16f, 0.14f, 0.07f}, 0.03f)  // knee cap
          .plate({0, -0.68f, 0.02f}, {0.26f, 0.36f, 0.3f}, 0.05f, {1.12f, 1.05f})
          .build();
  std::shared_ptr<sky::Mesh> legFrame =
      Builder()
          .cylinder({0, -0.45f, 0}, 0.11f, 0.24f, kAcross)
          .plate({0, -0.9f, 0.07f}, {0.3f, 0.12f, 0.48f}, 0.04f, {0.9f, 0.85f})
          .cylinder({0, -0.86f, -0.04f}, 0.09f, 0.08f, kUp)  // the jet nozzle
          .build();
  // The minigun: a housing with its ammunition drum, and six barrels in clamps that spin.
  std::shared_ptr<sky::Mesh> gunHousing = Builder()
                                              .plate({0, 0, -0.2f}, {0.22f, 0.22f, 0.3f}, 0.04f)
                                              .cylinder({0.16f, -0.02f, -0.22f}, 0.1f, 0.12f, kAcross)
                                              .build();
  std::shared_ptr<sky::Mesh> gunBarrel = [] {
    Builder b;
    b.cylinder({0, 0, 0.12f}, 0.035f, 0.5f, kAhead, 8);
    for (int i = 0; i < 6; ++i) {
      const float a = glm::radians(60.0f * float(i));
      b.cylinder({0.065f * std::cos(a), 0.065f * std::sin(a), 0.18f}, 0.022f, 0.62f, kAhead, 6);
    }
    b.cylinder({0, 0, 0.02f}, 0.1f, 0.05f, kAhead).cylinder({0, 0, 0.4f}, 0.1f, 0.04f, kAhead);
    return b.build();
  }();
  // The rocket pod: an armoured box with four tubes out of its front.
  std::shared_ptr<sky::Mesh> podArmour = Builder().plate({0, 0, 0}, {0.36f, 0.3f, 0.6f}, 0.05f).build();
  std::shared_ptr<sky::Mesh> podTubes = [] {
    Builder b;
    for (float x : {-0.08f, 0.08f})
      for (float y : {-0.065f, 0.065f}) b.cylinder({x, y, 0.27f}, 0.055f, 0.1f, kAhead, 10);
    return b.build();
  }();
};

// The barrel turning about the gun's length while the gun fires.
std::shared_ptr<const sky::AnimationClip> barrelSpin() {
  auto clip = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
  const double turn = 1.0 / kBarrelTurnsPerSecond;
  for (int quarter = 0; quarter <= 4; ++quarter)
    clip->rotationKey("", turn * quarter / 4,
                      glm::angleAxis(glm::radians(90.0f * quarter), glm::vec3(0, 0, 1)));
  return clip;
}

// One ejected shell, switched off: the minigun copies it while it fires. It is on the
// robot's layer, so the gun's aim line and the robot's own rays pass through it.
sky::GameObject& shellTemplate(sky::Scene& scene, const RobotLooks& looks) {
  sky::GameObject& shell = scene.create("EmptyShell");
  shell.setActive(false);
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

// A shape on a part, on a child of its own so that the part's own scale stays 1
// and the animation turns it cleanly.
void shape(sky::Scene& scene, sky::GameObject& on, const std::shared_ptr<sky::Mesh>& mesh,
           const std::shared_ptr<sky::Material>& material, glm::vec3 at, glm::vec3 size,
           glm::quat turn = glm::quat(1, 0, 0, 0), const char* name = "Shape") {
  sky::GameObject& s = scene.create(name, &on);
  s.layer = kRobotLayer;
  s.transform().localPosition = at;
  s.transform().localRotation = turn;
  s.transform().localScale = size;
  s.add<sky::MeshRenderer>({.mesh = mesh, .material = material});
}

// A jet under a foot: a white-blue hot core blowing down from the nozzle, an
// orange flicker round it and a glow at the nozzle that never holds still.
void jetFlame(sky::Scene& scene, sky::GameObject& flame) {
  const level_parts::ParticleLooks& fx = level_parts::particleLooks();
  flame.add<sky::ParticleSystem>({
      .emissionRate = 90,
      .lifetime = 0.16f,
      .speed = 9,
      .spreadDegrees = 4,
      .startSize = 0.26f,
      .endSize = 0.1f,
      .startColour = {0.8f, 0.92f, 1.0f, 1},
      .endColour = {1.0f, 0.55f, 0.15f, 0},
      .maxParticles = 24,
      .texture = fx.glow,
      .colourEase = sky::Ease::Out,
      .stretch = 0.035f,
  });
  sky::GameObject& flicker = scene.create("Flicker", &flame);
  flicker.layer = kRobotLayer;
  flicker.add<sky::ParticleSystem>({
      .emissionRate = 55,
      .lifetime = 0.3f,
      .speed = 6,
      .spreadDegrees = 12,
      .startSize = 0.45f,
      .endSize = 0.12f,
      .startColour = {1.0f, 0.68f, 0.28f, 0.85f},
      .endColour = {1.0f, 0.2f, 0.04f, 0},
      .maxParticles = 24,
      .texture = fx.glow,
      .colourEase = sky::Ease::In,
      .speedJitter = 0.5f,
      .sizeJitter = 0.4f,
  });
  sky::GameObject& glow = scene.create("Glow", &flame);
  glow.layer = kRobotLayer;
  glow.add<sky::ParticleSystem>({
      .emissionRate = 30,
      .lifetime = 0.07f,
      .speed = 0,
      .startSize = 0.6f,
      .endSize = 0.45f,
      .startColour = {1.0f, 0.85f, 0.6f, 0.9f},
      .endColour = {1.0f, 0.5f, 0.2f, 0.2f},
      .maxParticles = 4,
      .texture = fx.flash,
      .sizeJitter = 0.4f,
      .spinDegrees = 1,
  });
  // The flame blows down and back from the feet.
  flame.transform().localRotation = glm::angleAxis(glm::radians(100.0f), glm::vec3(1, 0, 0));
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
    c->addBool("shield_bool");
    c->addBool("block");
    c->addState("MoveTree", pose("MoveTree", restAt, rest, restAt, rest));
    c->addState("Block_Animation", pose("Block_Animation", restAt, rest, raisedAt, raised));
    c->addState("shield_animation", pose("shield_animation", restAt, rest, {0, 0.2f, -0.2f}, rest));
    return c;
  }();
  return moves;
}

// The shield: a painted plate on the left forearm (on an object of its own
// that carries the shield's animator), the same plate on the back, switched
// off, and round the robot the raised shield: a bubble of glowing cells and a
// shimmer of sparks on it, shown while the shield is up (switched off until then).
void robotShield(sky::Scene& scene, sky::GameObject& forearm, sky::GameObject& torso, sky::GameObject& robot,
                 const RobotLooks& looks, const std::shared_ptr<sky::Material>& armour) {
  const glm::vec3 whole(1.0f);
  const glm::quat kNoTurn(1, 0, 0, 0);
  sky::GameObject& holder = part(scene, kShieldName, forearm, {-0.2f, -0.62f, 0.02f});
  sky::GameObject& onArm = part(scene, kArmShieldName, holder, {0, 0, 0});
  shape(scene, onArm, looks.shieldPlate, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, onArm, looks.shieldTrim, looks.frame, {0, 0, 0}, whole,
        glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  holder.add<sky::Animator>({.controller = shieldMoves()});

  const glm::quat facingBack = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  sky::GameObject& onBack = switchedOff(part(scene, kBackShieldName, torso, {0, 0.22f, -0.5f}));
  onBack.transform().localRotation = facingBack;
  shape(scene, onBack, looks.shieldPlate, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, onBack, looks.shieldTrim, looks.frame, {0, 0, 0}, whole);

  sky::GameObject& around = part(scene, kRobotShieldName, robot, {0, 1.05f, 0});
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

// The parts of a robot's body that the player's robot and the showroom's
// statues share: the skeleton the clips move, the painted armour and the dark
// frame on every part, the glowing core and visor, and the minigun, rocket pod
// and jet flame holders, switched off.
struct RobotBody {
  sky::GameObject* robot = nullptr;
  sky::GameObject* body = nullptr;
  sky::GameObject* torso = nullptr;
  sky::GameObject* armLeft = nullptr;
  sky::GameObject* miniGun = nullptr;
  sky::GameObject* barrel = nullptr;
  sky::GameObject* shellSpawn = nullptr;
  sky::GameObject* launcher = nullptr;
  sky::GameObject* flameLeft = nullptr;
  sky::GameObject* flameRight = nullptr;
  std::shared_ptr<sky::Material> armour;
};

const RobotLooks& robotLooks() {
  static const RobotLooks looks;
  return looks;
}

RobotBody robotBody(sky::Scene& scene, const char* name, const std::shared_ptr<sky::Texture>& paint) {
  sky::GameObject& robot = scene.create(name);
  robot.layer = kRobotLayer;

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

  const RobotLooks& looks = robotLooks();
  // Each robot its own armour, so that painting one leaves the others as they are.
  const auto armour = sky::Material::make({1, 1, 1, 1}, paint);
  const glm::vec3 whole(1.0f);
  const glm::quat kNoTurn(1, 0, 0, 0);
  shape(scene, body, looks.hipsFrame, looks.frame, {0, 0, 0}, whole);
  shape(scene, body, looks.hipsArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, torso, looks.torsoArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, torso, looks.torsoFrame, looks.frame, {0, 0, 0}, whole);
  shape(scene, torso, looks.sphere, looks.glow, {0, 0.27f, 0.32f}, glm::vec3(0.2f, 0.2f, 0.08f));
  shape(scene, head, looks.headArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, head, looks.headFrame, looks.frame, {0, 0, 0}, whole);
  shape(scene, head, looks.visor, looks.glow, {0, 0, 0}, whole);
  for (sky::GameObject* arm : {&armLeft, &armRight}) {
    shape(scene, *arm, looks.armArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
    shape(scene, *arm, looks.armFrame, looks.frame, {0, 0, 0}, whole);
  }
  for (sky::GameObject* leg : {&legLeft, &legRight}) {
    shape(scene, *leg, looks.legArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
    shape(scene, *leg, looks.legFrame, looks.frame, {0, 0, 0}, whole);
  }
  shape(scene, miniGun, looks.gunHousing, looks.gunMetal, {0, 0, 0}, whole);
  sky::GameObject& barrel = part(scene, "Barrel", miniGun, {0, 0, 0});
  shape(scene, barrel, looks.gunBarrel, looks.gunMetal, {0, 0, 0}, whole);
  sky::GameObject& shellSpawn = part(scene, "ShellSpawn", miniGun, {0.12f, 0, 0});
  shellSpawn.transform().localRotation =
      glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // out to the right
  shape(scene, launcher, looks.podArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, launcher, looks.podTubes, looks.frame, {0, 0, 0}, whole);
  return {&robot,      &body,     &torso,     &armLeft,    &miniGun, &barrel,
          &shellSpawn, &launcher, &flameLeft, &flameRight, armour};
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

sky::GameObject& buildCityCamera(sky::Scene& scene) {
  sky::GameObject& camera = buildPlayerCamera(scene);
  auto& lens = *camera.getInChildren<sky::Camera>(true);
  sky::Camera::Settings view = lens.settings();
  view.fieldOfView = 70;
  view.farClip = 900;
  view.clearColour = glm::vec4(kCitySky, 1);
  lens.setSettings(view);
  return camera;
}

sky::GameObject& buildRobot(sky::Scene& scene, sky::GameObject& camera, const RobotSetup& setup) {
  const RobotBody parts = robotBody(scene, "Robot", robotPaints().robots.front());
  sky::GameObject& robot = *parts.robot;
  robot.tag = tags::kPlayer;
  robot.transform().localPosition = setup.position;
  sky::GameObject& body = *parts.body;
  sky::GameObject& miniGun = *parts.miniGun;
  sky::GameObject& launcher = *parts.launcher;
  sky::GameObject& flameLeft = *parts.flameLeft;
  sky::GameObject& flameRight = *parts.flameRight;
  sky::GameObject& barrel = *parts.barrel;
  sky::GameObject& shellSpawn = *parts.shellSpawn;
  const RobotLooks& looks = robotLooks();

  barrel.add<sky::Animation>({.playAutomatically = false}).addClip(barrelSpin());
  jetFlame(scene, flameLeft);
  jetFlame(scene, flameRight);
  robotShield(scene, *parts.armLeft, *parts.torso, robot, looks, parts.armour);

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
  robot.add<GroundShadow>().radius = 1.0f;
  hero.flySpeed = kFlySpeed;

  auto& extension = robot.add<HeroControllerExtension>();
  extension.healthLeft = setup.health;
  extension.totalHealth = setup.health;
  extension.miniGun = &miniGun;
  extension.rocketLauncher = &launcher;
  extension.flyParticles = {&flameLeft, &flameRight};

  // The minigun looks where the player looks: from the lens through the middle of the screen.
  sky::GameObject* lens = camera.findChild(kLensName);
  sky::GameObject& sightStart = lens ? *lens : camera;
  sky::GameObject& sightEnd = scene.create("AimPoint", &sightStart);
  sightEnd.transform().localPosition = {0, 0, kAimRange};
  auto& gun = miniGun.add<MiniGun_FireScript_Handler>();
  gun.startPosition = &sightStart;
  gun.aimPoint = &sightEnd;
  gun.emptyShellSpawn_location = &shellSpawn;
  gun.emptyshells = &shellTemplate(scene, looks);
  gun.cam = sightStart.get<ShakeCamera>();
  gun.gun_object = &barrel;
  gunShots(scene, miniGun, gun);

  auto& follow = robot.add<HeroCamera>();
  follow.cam = &camera;
  follow.heroDistance = 7;
  follow.collisionLayers = allLayersBut(kRobotLayer);
  return robot;
}

sky::GameObject& buildRobotStatue(sky::Scene& scene, const char* name, size_t paint) {
  const auto& paints = robotPaints().robots;
  const RobotBody parts = robotBody(scene, name, paints[std::min(paint, paints.size() - 1)]);
  // Standing at ease: the robot's own idle, on its feet.
  auto& pose = parts.robot->add<sky::Animator>({.controller = robotAnimControllers().baseC});
  pose.setBool(hero_params::kGrounded, true);
  return *parts.robot;
}

RobotShieldParts robotShieldParts(const sky::GameObject& robot) {
  return {findPart(robot, kShieldName), findPart(robot, kArmShieldName), findPart(robot, kBackShieldName),
          findPart(robot, kRobotShieldName), findPart(robot, kShieldParticlesName)};
}

const RobotPaints& robotPaints() {
  static const RobotPaints paints = [] {
    RobotPaints p;
    using robot_model::livery;
    p.robots = {
        livery({0.82f, 0.18f, 0.14f, 1}, {0.92f, 0.92f, 0.9f, 1}),   // red over white
        livery({0.16f, 0.34f, 0.82f, 1}, {0.9f, 0.91f, 0.93f, 1}),   // blue over white
        livery({0.22f, 0.58f, 0.26f, 1}, {0.16f, 0.17f, 0.18f, 1}),  // green over black
        livery({0.95f, 0.78f, 0.12f, 1}, {0.15f, 0.15f, 0.16f, 1}),  // yellow over black
        livery({0.52f, 0.26f, 0.72f, 1}, {0.7f, 0.72f, 0.75f, 1}),   // purple over silver
    };
    p.burntOut = sky::Texture::noise(64, 6, {0.05f, 0.05f, 0.05f, 1}, {0.25f, 0.2f, 0.17f, 1}, 7);
    return p;
  }();
  return paints;
}

std::shared_ptr<sky::Material> robotArmour(const sky::GameObject& robot) {
  if (robot.name == kArmourName)
    if (const auto* renderer = robot.get<sky::MeshRenderer>()) return renderer->settings().material;
  for (const sky::GameObject* child : robot.children())
    if (auto material = robotArmour(*child)) return material;
  return nullptr;
}

sky::GameObject& buildRobotWreck(sky::Scene& scene) {
  const RobotLooks& looks = robotLooks();
  sky::GameObject& wreck = scene.create("RobotWreck");
  wreck.setActive(false);
  // The torso on its back, the head rolled off, a leg and an arm strewn beside it.
  const glm::quat lying = glm::angleAxis(glm::radians(-80.0f), glm::vec3(1, 0, 0));
  const glm::vec3 whole(1.0f);
  shape(scene, wreck, looks.torsoArmour, looks.burnt, {0, 0.3f, 0.1f}, whole, lying);
  shape(scene, wreck, looks.headArmour, looks.burnt, {0.7f, 0.05f, 0.6f}, whole,
        glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(0, 1, 1))));
  shape(scene, wreck, looks.legArmour, looks.burnt, {-1.0f, 0.15f, -0.7f}, whole,
        glm::angleAxis(glm::radians(85.0f), glm::vec3(0, 0, 1)));
  shape(scene, wreck, looks.armFrame, looks.frame, {0.8f, 0.12f, -0.9f}, whole,
        glm::angleAxis(glm::radians(95.0f), glm::normalize(glm::vec3(1, 0, 0.3f))));
  sky::GameObject& sparks = scene.create(kWreckSparks, &wreck);
  sparks.transform().localPosition = {0, 0.6f, 0};
  sparks.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // upwards
  sparks.add<sky::ParticleSystem>(level_parts::sparkSpray(45, 4.5f, 50));
  // The blast that left it, and the smoke that goes on rising from it.
  level_parts::explosion(scene, wreck, "Blast", {0, 0.3f, 0}).setActive(true);
  level_parts::smoulder(scene, wreck, "Smoke", {0, 0.5f, 0});
  return wreck;
}

sky::GameObject& buildLandingDust(sky::Scene& scene, sky::GameObject& robot) {
  sky::GameObject& dust = scene.create("LandingDust", &robot);
  dust.setActive(false);
  dust.transform().localPosition = {0, 0.1f, 0};
  dust.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // up and out
  dust.add<sky::ParticleSystem>(level_parts::landingDust());
  return dust;
}
