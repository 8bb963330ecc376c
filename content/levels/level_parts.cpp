/*
 * Stages a level's people, vehicles, rescue spots, fires, blasts and cut-scene cameras out of
 * simple meshes and particle emitters. Most builders start from an unscaled object made by point()
 * and hang scaled meshes on it through shape(), so every offset is local to that object. The
 * meshes and materials come from one shared set that looks() makes on first use. People hang their
 * parts under a child named kFigure, and the clips turn that child by name; personInHand() and
 * armedCriminal() both build on person(). Each builder returns the object it made, for the caller
 * to wire up or switch on and off.
 */
#include "content/levels/level_parts.h"

#include <glm/gtc/quaternion.hpp>

#include "enemies/armed_criminal.h"
#include "enemies/npc_attack.h"
#include "platform/animation/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "state/hud_names.h"

namespace level_parts {

namespace {

using MaterialPtr = std::shared_ptr<sky::Material>;

// The colour is made opaque (alpha 1). An unlit material shows its colour as given, whatever the
// scene's light, which is what makes lamps and beacons look lit.
MaterialPtr paint(glm::vec3 colour, bool unlit = false) {
  auto m = sky::Material::make(glm::vec4(colour, 1));
  m->unlit = unlit;
  return m;
}

// Made once for the run and shared, so that every person or car of a colour
// is drawn in the same batch.
struct Looks {
  // These initialisers run when looks() makes its one object. A new colour belongs here rather
  // than in a builder: a builder calling paint() itself would make a fresh material on every call
  // and lose the shared batch.
  std::shared_ptr<sky::Mesh> box = sky::Mesh::box();
  std::shared_ptr<sky::Mesh> sphere = sky::Mesh::sphere(12, 8);
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(16);
  MaterialPtr skin = paint({0.86f, 0.66f, 0.52f});
  MaterialPtr orange = paint({1.0f, 0.5f, 0.08f});
  MaterialPtr jeans = paint({0.2f, 0.27f, 0.45f});
  MaterialPtr black = paint({0.07f, 0.07f, 0.08f});
  MaterialPtr maskRed = paint({0.8f, 0.06f, 0.06f});
  MaterialPtr navy = paint({0.08f, 0.12f, 0.32f});
  MaterialPtr yellow = paint({0.95f, 0.8f, 0.1f});
  MaterialPtr white = paint({0.93f, 0.94f, 0.95f});
  MaterialPtr green = paint({0.1f, 0.6f, 0.3f});
  MaterialPtr grey = paint({0.45f, 0.46f, 0.48f});
  MaterialPtr civilianShirt = paint({0.3f, 0.65f, 0.75f});
  MaterialPtr fireRed = paint({0.78f, 0.08f, 0.06f});
  MaterialPtr policeBlue = paint({0.12f, 0.25f, 0.7f});
  MaterialPtr glass = paint({0.15f, 0.2f, 0.25f});
  MaterialPtr tyre = paint({0.05f, 0.05f, 0.05f});
  MaterialPtr redLight = paint({1.0f, 0.15f, 0.1f}, true);
  MaterialPtr blueLight = paint({0.2f, 0.45f, 1.0f}, true);
  MaterialPtr pickUpBeacon = paint({1.0f, 0.85f, 0.15f}, true);
  MaterialPtr safeBeacon = paint({0.2f, 1.0f, 0.45f}, true);
};

// A function-local static is made on the first call and lasts until the program ends, so
// references taken from it stay valid. The materials are shared: changing one at run time changes
// everything drawn with it.
const Looks& looks() {
  static const Looks made;
  return made;
}

// The size goes into the child's scale, so whatever is hung under the returned object is stretched
// with it; further parts belong under the unscaled parent. The scale acts along the mesh's own
// axes, before any rotation the caller sets afterwards.
sky::GameObject& shape(sky::Scene& scene, sky::GameObject& parent, const char* name,
                       const std::shared_ptr<sky::Mesh>& mesh, const MaterialPtr& material, glm::vec3 at,
                       glm::vec3 size) {
  sky::GameObject& s = scene.create(name, &parent);
  s.transform().localPosition = at;
  s.transform().localScale = size;
  s.add<sky::MeshRenderer>({.mesh = mesh, .material = material});
  return s;
}

struct Outfit {
  MaterialPtr shirt, trousers, hat;  // no hat: bare head
};

// A null hat tells person() to leave the head bare. For the criminal the same slot carries the
// mask's material, and person() chooses the shape.
Outfit outfitOf(Look look) {
  const Looks& l = looks();
  switch (look) {
    case Look::Victim: return {l.orange, l.jeans, nullptr};
    case Look::Criminal: return {l.black, l.black, l.maskRed};
    case Look::Officer: return {l.navy, l.navy, l.navy};
    case Look::Firefighter: return {l.yellow, l.yellow, l.fireRed};
    case Look::Paramedic: return {l.white, l.green, nullptr};
    case Look::Civilian: return {l.civilianShirt, l.grey, nullptr};
  }
  // Reached only with a value outside the enum; such a person comes out grey and bareheaded.
  return {l.grey, l.grey, nullptr};
}

// Lying on the back: the figure turned back about its feet and lifted so
// that its back rests on the ground.
const glm::quat kLyingTurn = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
// The turn brings the front to face up and sends the head towards the figure's -z. The torso is
// 0.26 deep, so its back lies 0.13 below the axis, and the lift of 0.14 leaves it 0.01 clear of
// the ground. A thicker torso or head would need a larger lift.
constexpr glm::vec3 kLyingLift{0, 0.14f, 0};

}  // namespace

// A positive angle about +y swings +z towards +x: 90 faces +x, 180 faces -z.
glm::quat yawRotation(float yaw) { return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)); }

// Position and yaw are relative to the parent, and the scale is left alone, so children can be
// placed in plain units.
sky::GameObject& point(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                       float yaw) {
  sky::GameObject& p = scene.create(name, &parent);
  p.transform().localPosition = at;
  p.transform().localRotation = yawRotation(yaw);
  return p;
}

// The root carries place and facing, the figure under it only the pose. That split lets a clip
// overwrite the figure's rotation and position without moving the person or turning them round.
sky::GameObject& person(sky::Scene& scene, sky::GameObject& parent, const char* name, Look look, glm::vec3 at,
                        float yaw, Pose pose) {
  const Looks& l = looks();
  const Outfit outfit = outfitOf(look);
  sky::GameObject& root = point(scene, parent, name, at, yaw);
  sky::GameObject& figure = scene.create(kFigure, &root);
  if (pose == Pose::Lying) {
    figure.transform().localRotation = kLyingTurn;
    figure.transform().localPosition = kLyingLift;
  }
  // Parts are placed by their centres and stacked from the feet at y = 0: legs from 0 to 0.86,
  // torso from 0.85 to 1.47, head from 1.485 to 1.755. Changing one height means moving every part
  // above it.
  for (const float x : {-0.11f, 0.11f})
    shape(scene, figure, "Leg", l.box, outfit.trousers, {x, 0.43f, 0}, {0.18f, 0.86f, 0.2f});
  shape(scene, figure, "Torso", l.box, outfit.shirt, {0, 1.16f, 0}, {0.46f, 0.62f, 0.26f});
  for (const float x : {-0.3f, 0.3f})
    shape(scene, figure, "Arm", l.box, outfit.shirt, {x, 1.14f, 0}, {0.12f, 0.6f, 0.14f});
  shape(scene, figure, "Head", l.sphere, l.skin, {0, 1.62f, 0}, glm::vec3(0.27f));
  if (outfit.hat) {
    // The mask is 0.24 deep and set 0.03 forward, so its front reaches z = 0.15, just past the
    // head's 0.135, while the back of the head stays uncovered. A hat instead sits on the crown,
    // from 1.72 to 1.80.
    if (look == Look::Criminal)  // a mask over the face
      shape(scene, figure, "Mask", l.box, outfit.hat, {0, 1.63f, 0.03f}, {0.28f, 0.12f, 0.24f});
    else
      shape(scene, figure, "Hat", l.cylinder, outfit.hat, {0, 1.76f, 0}, {0.3f, 0.08f, 0.3f});
  }
  return root;
}

// Hanging the person under the torso makes them follow its movement. If either the "Body" or the
// "Torso" child is not found, the robot's own object holds them instead, with the same offset.
sky::GameObject& personInHand(sky::Scene& scene, sky::GameObject& robot, const char* name, Look look) {
  sky::GameObject* torso = robot.findChild("Body");
  if (torso) torso = torso->findChild("Torso");
  sky::GameObject& holder = torso ? *torso : robot;
  // Across the arms, in front of the chest, head to the robot's left.
  sky::GameObject& held = person(scene, holder, name, look, {0.85f, -0.55f, 0.6f}, -90, Pose::Lying);
  held.setActive(false);
  return held;
}

// One clip is made on the first call and handed to every caller. It finds its target by the name
// kFigure, so it has to play on the object person() returns, which has that child.
std::shared_ptr<const sky::AnimationClip> gotShotClip() {
  static const std::shared_ptr<const sky::AnimationClip> clip = [] {
    auto c = std::make_shared<sky::AnimationClip>("GotShot");
    // The figure tips 12 degrees forward by 0.15 s, then goes over backwards until 0.8 s. The lift
    // grows along with the fall and both end on the values of Pose::Lying, so a lying person can
    // take over without a jump in pose.
    c->rotationKey(kFigure, 0.0, glm::quat(1, 0, 0, 0))
        .rotationKey(kFigure, 0.15, glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0)),
                     sky::Interpolation::Smooth)
        .rotationKey(kFigure, 0.8, kLyingTurn, sky::Interpolation::Smooth)
        .positionKey(kFigure, 0.0, glm::vec3(0.0f))
        .positionKey(kFigure, 0.8, kLyingLift, sky::Interpolation::Smooth);
    return c;
  }();
  return clip;
}

constexpr float kCriminalShotDamage = 1;  // 1 to 2 of the robot's 100 per hit
constexpr float kCriminalGunRange = 60;
constexpr float kCriminalInaccuracy = 1.0f;
constexpr float kCriminalBurstPause = 1.6f;

// The criminal itself comes from makeArmedCriminal(); this function sets its gun's values, puts a
// dressed person on it and adds the clips. The two clips are static, made at the first criminal
// and shared by the rest.
sky::GameObject& armedCriminal(sky::Scene& scene, sky::GameObject& parent, glm::vec3 at, float heading,
                               EnemyAI::Duty duty) {
  // Leans 14 degrees back by 0.12 s and is upright again at 0.4 s. The last key matters: without
  // it the figure would be left leaning.
  static const auto hit = [] {
    auto c = std::make_shared<sky::AnimationClip>("hit");
    const glm::quat flinch = glm::angleAxis(glm::radians(-14.0f), glm::vec3(1, 0, 0));
    c->rotationKey(kFigure, 0.0, glm::quat(1, 0, 0, 0))
        .rotationKey(kFigure, 0.12, flinch, sky::Interpolation::Smooth)
        .rotationKey(kFigure, 0.4, glm::quat(1, 0, 0, 0), sky::Interpolation::Smooth);
    return std::shared_ptr<const sky::AnimationClip>(c);
  }();
  // Straight over backwards in 0.7 s, ending on the lying pose. The lift is keyed too, or the body
  // would sink into the ground as it turns.
  static const auto death = [] {
    auto c = std::make_shared<sky::AnimationClip>("death");
    c->rotationKey(kFigure, 0.0, glm::quat(1, 0, 0, 0))
        .rotationKey(kFigure, 0.7, kLyingTurn, sky::Interpolation::Smooth)
        .positionKey(kFigure, 0.0, glm::vec3(0.0f))
        .positionKey(kFigure, 0.7, kLyingLift, sky::Interpolation::Smooth);
    return std::shared_ptr<const sky::AnimationClip>(c);
  }();

  sky::GameObject& criminal =
      makeArmedCriminal(scene, {.position = at, .heading = heading, .duty = duty}, &parent);
  // A street gang's guns against a combat robot's armour: a threat that takes a
  // good while to wear the robot down, so a player who keeps firing wins.
  NPCAttack& gun = *criminal.get<NPCAttack>();
  // Set after creation, so these replace whatever the new attack started with. The reference above
  // relies on makeArmedCriminal() having put an NPCAttack on the object it returns.
  gun.damage = kCriminalShotDamage;
  gun.range = kCriminalGunRange;
  gun.inaccuracy = kCriminalInaccuracy;
  gun.burstPause = kCriminalBurstPause;
  sky::GameObject& dress = person(scene, criminal, "Looks", Look::Criminal, glm::vec3(0.0f));
  // person() creates this child on every path, so the lookup has a result. The gun hangs on the
  // figure rather than on the root so that it leans and falls with the body.
  sky::GameObject* figure = dress.findChild(kFigure);
  shape(scene, *figure, "Gun", level_parts::looks().box, level_parts::looks().black, {0.18f, 1.1f, 0.35f},
        {0.08f, 0.12f, 0.6f});
  // The player sits on the dressed root, above the figure its clips name. With automatic play off,
  // the criminal stands still until a clip is asked for.
  auto& clips = dress.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  clips.addClip(hit);
  clips.addClip(death);
  return criminal;
}

// The sizes of a kind fix nearly everything else: the parts are placed as fractions of them, with
// the front towards +z.
sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw) {
  const Looks& l = looks();
  sky::GameObject& root = point(scene, parent, name, at, yaw);
  struct Build {
    glm::vec3 size;
    MaterialPtr body, stripe, lightLeft, lightRight;
  };
  // Any kind other than the first two is built as a police car.
  const Build build = kind == Vehicle::FireEngine
                          ? Build{{2.4f, 2.6f, 7.5f}, l.fireRed, l.white, l.redLight, l.redLight}
                      : kind == Vehicle::Ambulance
                          ? Build{{2.2f, 2.5f, 5.6f}, l.white, l.fireRed, l.redLight, l.blueLight}
                          : Build{{1.9f, 1.45f, 4.4f}, l.white, l.policeBlue, l.redLight, l.blueLight};
  const glm::vec3 s = build.size;
  const float wheel = 0.4f;
  const float deck = wheel + 0.1f;
  // The body in two parts: the cab up front, the box (or the car's cabin) behind.
  const bool car = kind == Vehicle::PoliceCar;
  // For the two large vehicles size.y is the full height, so the fire engine's body is 2.6 - 0.5 =
  // 2.1 tall. A car's body takes only half of size.y, leaving room for the cabin on top.
  const float bodyHeight = car ? s.y * 0.5f : s.y - deck;
  shape(scene, root, "Body", l.box, build.body, {0, deck + bodyHeight / 2, 0}, {s.x, bodyHeight, s.z});
  // Larger than the body by 0.04 in width and length, so it stands out 0.02 on each side; flush
  // faces would flicker against each other.
  shape(scene, root, "Stripe", l.box, build.stripe, {0, deck + bodyHeight * 0.45f, 0},
        {s.x + 0.04f, bodyHeight * 0.18f, s.z + 0.04f});
  // The top of the roof, on which lights, ladder and collider depend. The police car gives 0.5 +
  // 0.725 + 0.5075 = 1.7325, more than its size.y of 1.45, because the body starts at the deck and
  // not at the ground.
  const float cabinTop = car ? deck + bodyHeight + s.y * 0.35f : deck + bodyHeight;
  if (car)
    shape(scene, root, "Cabin", l.box, l.glass, {0, deck + bodyHeight + s.y * 0.175f, -0.2f},
          {s.x * 0.9f, s.y * 0.35f, s.z * 0.5f});
  else
    shape(scene, root, "Windscreen", l.box, l.glass, {0, deck + bodyHeight * 0.72f, s.z / 2},
          {s.x * 0.85f, bodyHeight * 0.3f, 0.05f});
  // Each lamp covers from 0.05 to 0.45 of the width off the middle, leaving a gap between the two.
  // On the car that outer edge, 0.855, is exactly the cabin's side.
  for (const float x : {-0.25f, 0.25f})
    shape(scene, root, "RoofLight", l.box, x < 0 ? build.lightLeft : build.lightRight,
          {x * s.x, cabinTop + 0.1f, car ? -0.2f : s.z * 0.4f}, {s.x * 0.4f, 0.18f, 0.3f});
  // On a length of 7.5 the ladder runs from z = -3.5 to 2.5 and so ends short of the lamps at z =
  // 3.
  if (kind == Vehicle::FireEngine)
    shape(scene, root, "Ladder", l.box, l.grey, {0, cabinTop + 0.2f, -0.5f}, {0.7f, 0.15f, s.z * 0.8f});
  const glm::quat wheelTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (const float x : {-s.x / 2, s.x / 2})
    for (const float z : {-s.z * 0.32f, s.z * 0.32f}) {
      // The cylinder stands along y, so 0.8 is the wheel's diameter and 0.3 its thickness until
      // the turn lays its axis along x. Its centre height equals its radius, 0.4, which puts it on
      // the ground.
      sky::GameObject& w = shape(scene, root, "Wheel", l.cylinder, l.tyre, {x, wheel, z}, {0.8f, 0.3f, 0.8f});
      w.transform().localRotation = wheelTurn;
    }
  // One box from the ground to the roof, closing the gap under the body as well. Lamps, ladder and
  // the outer half of the wheels stick out of it.
  root.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = {s.x, cabinTop, s.z}, .center = {0, cabinTop / 2, 0}});
  return root;
}

// The beacon has to be created before the ring, since the trigger hides the spot's second child; a
// child added earlier or between them would shift that order.
sky::GameObject& spot(sky::Scene& scene, sky::GameObject& parent, const char* name, Spot kind, glm::vec3 at) {
  const Looks& l = looks();
  constexpr float kWidth = 5, kHeight = 8, kBeaconHeight = 45;
  sky::GameObject& root = point(scene, parent, name, at);
  // The box's centre is raised by half its height, so the volume runs from the ground up to 8. As
  // a trigger it reports the robot without stopping it.
  root.add<sky::BoxCollider>(sky::BoxCollider::Settings{
      .size = {kWidth, kHeight, kWidth}, .center = {0, kHeight / 2, 0}, .trigger = true});
  const MaterialPtr& glow = kind == Spot::PickUp ? l.pickUpBeacon : l.safeBeacon;

  // A thin column of light with sparks rising round it: seen from far off,
  // never in the way of a landing.
  sky::GameObject& beacon = scene.create(hud_names::kMapMarker, &root);
  // Half the height as offset stands the column on the ground. It has no collider, so the robot
  // can fly through it.
  shape(scene, beacon, "Column", l.cylinder, glow, {0, kBeaconHeight / 2, 0}, {0.35f, kBeaconHeight, 0.35f});
  sky::GameObject& sparks = scene.create("Glow", &beacon);
  // Particles leave along the emitter's +z, which this turn points up.
  sparks.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // upwards
  const glm::vec4 tint = glow->colour;
  // The tint comes from the column's material, so the two match. At 14 a second for 3 s about 42
  // sparks are alive, under the cap of 60, and they rise about 18 of the column's 45.
  sparks.add<sky::ParticleSystem>({.emissionRate = 14,
                                   .lifetime = 3,
                                   .speed = 6,
                                   .spreadDegrees = 6,
                                   .startSize = 1.4f,
                                   .endSize = 0.4f,
                                   .startColour = {tint.r, tint.g, tint.b, 0.8f},
                                   .endColour = {tint.r, tint.g, tint.b, 0},
                                   .maxParticles = 60});

  // A flat disc as wide as the trigger, though the trigger is square and its corners reach past
  // it. It spans 0.01 to 0.05 above the ground, enough not to flicker against it.
  shape(scene, root, "Ring", l.cylinder, glow, {0, 0.03f, 0}, {kWidth, 0.04f, kWidth});
  return root;
}

// The size scales rates, speeds and particle sizes but not lifetimes, so the fire's height grows
// in step with it: flames reach about 2.25 times the size.
sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size) {
  sky::GameObject& root = point(scene, parent, name, at);
  const glm::quat up = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  sky::GameObject& flames = scene.create("Flames", &root);
  flames.transform().localRotation = up;
  // About 54 flames times the size are alive at once, so the cap of 200 matters only beyond a size
  // of about 3.7.
  flames.add<sky::ParticleSystem>({.emissionRate = 60 * size,
                                   .lifetime = 0.9f,
                                   .speed = 2.5f * size,
                                   .spreadDegrees = 25,
                                   .startSize = 1.6f * size,
                                   .endSize = 0.3f * size,
                                   .startColour = {1.0f, 0.75f, 0.2f, 1},
                                   .endColour = {1.0f, 0.15f, 0.0f, 0},
                                   .maxParticles = 200});
  sky::GameObject& smoke = scene.create("Smoke", &root);
  smoke.transform().localRotation = up;
  smoke.transform().localPosition = {0, 1.5f * size, 0};
  // Smoke starts at 1.5 times the size, inside the flames' reach, so no gap shows. Some 72 puffs
  // times the size would be alive; the cap of 120 holds from a size of about 1.7. Alpha blending
  // lets the grey darken what is behind it, where adding light could only brighten.
  smoke.add<sky::ParticleSystem>({.emissionRate = 12 * size,
                                  .lifetime = 6,
                                  .speed = 3 * size,
                                  .spreadDegrees = 15,
                                  .startSize = 2 * size,
                                  .endSize = 7 * size,
                                  .startColour = {0.25f, 0.25f, 0.27f, 0.7f},
                                  .endColour = {0.5f, 0.5f, 0.52f, 0},
                                  .gravity = {0.6f, 0, 0},  // drifts with the wind
                                  .maxParticles = 120,
                                  .blend = sky::BlendMode::Alpha});
  return root;
}

sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at) {
  sky::GameObject& root = point(scene, parent, name, at);
  // Switched off before the emitter goes on, so the blast waits until the level turns the object
  // on.
  root.setActive(false);
  // The spread sends sparks all ways, so the emitter needs no turn upwards. They travel about 5.6
  // in their 0.8 s, and about 72 are alive at once, under the cap.
  root.add<sky::ParticleSystem>({.emissionRate = 90,
                                 .lifetime = 0.8f,
                                 .speed = 7,
                                 .spreadDegrees = 180,
                                 .startSize = 2.2f,
                                 .endSize = 0.3f,
                                 .startColour = {1.0f, 0.85f, 0.4f, 1},
                                 .endColour = {0.9f, 0.2f, 0.0f, 0},
                                 .maxParticles = 120});
  return root;
}

// Eye and target are both in the parent's space. They must differ, and the view must not be
// straight up or down: either case leaves the look rotation undefined. The camera comes back
// switched on, so a caller that needs it later wraps it in off().
sky::GameObject& cutSceneCamera(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 eye,
                                glm::vec3 target, int depth) {
  sky::GameObject& camera = scene.create(name, &parent);
  camera.transform().localPosition = eye;
  // The camera looks along its +z; quatLookAt looks along -z, so it is given the way back.
  camera.transform().localRotation = glm::quatLookAt(glm::normalize(eye - target), glm::vec3(0, 1, 0));
  camera.add<sky::Camera>(sky::Camera::Settings{
      .fieldOfView = 55, .farClip = 900, .clearColour = {0.62f, 0.74f, 0.86f, 1}, .depth = depth});
  return camera;
}

}  // namespace level_parts
