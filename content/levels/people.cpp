/*
 * Dresses and poses the people of the levels. An outfit is turned into a model once, cached, and
 * shared by everyone who wears it; build() then hangs the model's pieces under a figure object,
 * joint by joint. The root keeps the place and heading while the figure below it carries the pose,
 * which lets the clips here knock a person over by moving the figure alone. Standing people also
 * get a stride cycle wired to their limbs, whereas lying ones keep the pose they are given. Look
 * values double as indexes into the outfit and model tables, so enum and tables must keep the same
 * order.
 */
#include "content/levels/people.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/levels/criminal_looks.h"
#include "content/levels/level_looks.h"
#include "content/levels/rocket_volumes.h"
#include "content/levels/staging.h"
#include "enemies/armed_criminal.h"
#include "enemies/npc_attack.h"
#include "platform/animation/animation.h"
#include "world/ground_shadow.h"
#include "world/stride_cycle.h"

namespace level_parts {

namespace {

using models::Headwear;
using models::Outfit;

constexpr glm::vec3 kSkins[] = {{0.86f, 0.66f, 0.52f}, {0.62f, 0.43f, 0.3f}, {0.42f, 0.28f, 0.2f}};

// Fields left unset here, such as the skin, keep the defaults of Outfit; the same goes for the
// other outfits below.
Outfit victim() {
  Outfit o;
  o.top = o.sleeves = {1.0f, 0.45f, 0.05f};
  o.trousers = {0.2f, 0.27f, 0.45f};
  o.shoes = {0.85f, 0.85f, 0.82f};
  o.cut = {.torsoBands = 2};
  return o;
}

Outfit criminal() {
  Outfit o;
  o.skin = kSkins[1];
  o.top = o.sleeves = {0.07f, 0.07f, 0.08f};
  o.trousers = {0.14f, 0.14f, 0.16f};
  o.shoes = {0.04f, 0.04f, 0.04f};
  o.hands = {0.05f, 0.05f, 0.05f};
  o.headwear = {0.8f, 0.06f, 0.06f};
  o.cut = {.head = Headwear::Balaclava, .hood = true, .gun = true};
  return o;
}

Outfit officer() {
  Outfit o;
  o.skin = kSkins[1];
  o.hair = {0.1f, 0.08f, 0.06f};
  o.top = o.sleeves = {0.6f, 0.75f, 0.92f};
  o.trousers = o.headwear = {0.07f, 0.1f, 0.27f};
  o.shoes = {0.03f, 0.03f, 0.03f};
  o.trim = {0.03f, 0.03f, 0.04f};
  o.cut = {.head = Headwear::PeakedCap, .belt = true, .tie = true};
  return o;
}

Outfit firefighter() {
  Outfit o;
  o.top = o.sleeves = o.trousers = {0.92f, 0.75f, 0.12f};
  o.shoes = o.hands = {0.05f, 0.05f, 0.05f};
  o.headwear = {0.8f, 0.08f, 0.06f};
  o.cut = {.head = Headwear::Helmet, .torsoBands = 2, .limbBands = true, .longCoat = true};
  return o;
}

Outfit paramedic() {
  Outfit o;
  o.skin = kSkins[2];
  o.hair = {0.06f, 0.05f, 0.05f};
  o.top = o.sleeves = {0.1f, 0.5f, 0.28f};
  o.trousers = {0.06f, 0.26f, 0.16f};
  o.cut = {.torsoBands = 1, .limbBands = true};
  return o;
}

// Indexes its table directly, so `variant` must already lie in 0 to kCivilianOutfits - 1; outfitOf
// only passes values in that range.
Outfit civilian(int variant) {
  using models::Cut;
  struct Clothes {
    glm::vec3 top, trousers, hair;
    Cut cut;
  };
  // One row per outfit. Raising kCivilianOutfits without adding a row would still compile and
  // leave the new outfit with zeroed, black clothes.
  const Clothes kClothes[kCivilianOutfits] = {
      {{0.55f, 0.12f, 0.15f}, {0.55f, 0.5f, 0.35f}, {0.22f, 0.14f, 0.08f}, {.shortSleeves = true}},
      {{0.22f, 0.33f, 0.58f}, {0.35f, 0.35f, 0.38f}, {0.8f, 0.65f, 0.35f}, {.longHair = true}},
      {{0.78f, 0.7f, 0.52f}, {0.16f, 0.16f, 0.2f}, {0.05f, 0.04f, 0.04f}, {.longHair = true, .skirt = true}},
      {{0.42f, 0.24f, 0.55f},
       {0.2f, 0.27f, 0.45f},
       {0.45f, 0.2f, 0.1f},
       {.longHair = true, .shortSleeves = true, .skirt = true}},
      {{0.88f, 0.88f, 0.85f}, {0.1f, 0.12f, 0.25f}, {0.58f, 0.58f, 0.58f}, {.tie = true}},
      {{0.45f, 0.28f, 0.18f}, {0.2f, 0.25f, 0.4f}, {0.7f, 0.55f, 0.3f}, {.hood = true}},
  };
  const Clothes& c = kClothes[variant];
  Outfit o;
  // Skin tones repeat every three outfits, so 0 and 3 share one, as do 1 and 4, and 2 and 5. Hands
  // and legs start bare, in the skin's colour.
  o.skin = o.hands = o.legs = kSkins[variant % 3];
  o.top = o.sleeves = c.top;
  o.trousers = c.trousers;
  o.hair = c.hair;
  o.cut = c.cut;
  // Has to come after the legs took the skin colour. Of the two skirted outfits, 2 gets the tights
  // and 3 keeps bare legs.
  if (c.cut.skirt && variant % 2 == 0) o.legs = glm::vec3(0.12f, 0.1f, 0.1f);  // dark tights
  o.shoes = variant % 2 ? glm::vec3(0.3f, 0.18f, 0.1f) : glm::vec3(0.08f);
  return o;
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 5; 7 gives 1, then 7, then 1.
int wrapped(int variant) { return ((variant % kCivilianOutfits) + kCivilianOutfits) % kCivilianOutfits; }

// One model per outfit for the whole run.
const models::PersonModel& modelOf(Look look, int variant) {
  // Filled on first use: the five single-outfit looks in enum order, then the civilians, whose
  // models therefore start at index 5. Civilian variant 7 wraps to 1 and takes made[6]. The vector
  // never changes afterwards, so references into it stay valid.
  static const std::vector<models::PersonModel> made = [] {
    std::vector<models::PersonModel> m;
    for (const Look l : {Look::Victim, Look::Criminal, Look::Officer, Look::Firefighter, Look::Paramedic})
      m.push_back(models::makePerson(outfitOf(l)));
    for (int v = 0; v < kCivilianOutfits; ++v) m.push_back(models::makePerson(outfitOf(Look::Civilian, v)));
    return m;
  }();
  return look == Look::Civilian ? made[5 + size_t(wrapped(variant))] : made[size_t(look)];
}

// The same spot always dresses a civilian the same way.
int variantAt(glm::vec3 at) {
  // Cells are a quarter of a metre wide. The step through a signed integer matters because
  // converting a negative float straight to unsigned is undefined: x = -0.1 floors to -1 and then
  // wraps to a large unsigned value. The hash below relies on the same well-defined wrapping, and
  // its unsigned remainder is never negative.
  const auto x = static_cast<uint32_t>(static_cast<int32_t>(std::floor(at.x * 4)));
  const auto z = static_cast<uint32_t>(static_cast<int32_t>(std::floor(at.z * 4)));
  return int(((x * 73856093u) ^ (z * 19349663u)) % uint32_t(kCivilianOutfits));
}

// Lying on the back: the figure turned back about its feet and lifted so
// that its back rests on the ground.
const glm::quat kLyingTurn = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
constexpr glm::vec3 kLyingLift{0, 0.14f, 0};

// The moving pieces of a figure, each hanging from its joint.
struct Limbs {
  // Index 0 is the left side and 1 the right. The right arm and forearm stay null on a model with
  // a gun arm.
  StrideCycle::Pair arms, forearms, legs, shins;
  sky::GameObject* head = nullptr;
};

// `spread` is in degrees about z. A positive one swings a hanging arm towards +x, the figure's
// left, so the right arm needs a negative one.
sky::GameObject& piece(sky::Scene& scene, sky::GameObject& parent, const char* name,
                       const std::shared_ptr<sky::Mesh>& mesh, const models::PersonModel& model, glm::vec3 at,
                       float spread = 0) {
  sky::GameObject& p = shape(scene, parent, name, mesh, model.material, at, glm::vec3(1.0f));
  p.transform().localRotation = glm::angleAxis(glm::radians(spread), glm::vec3(0, 0, 1));
  return p;
}

// The body first (the piece a person is known by), then the head and limbs at their joints.
Limbs dress(sky::Scene& scene, sky::GameObject& figure, const models::PersonModel& model) {
  const models::PersonMeshes& m = model.meshes;
  Limbs limbs;
  piece(scene, figure, "Person", m.body, model, glm::vec3(0.0f));
  limbs.head = &piece(scene, figure, "Head", m.head, model, models::kNeck);
  for (size_t side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const glm::vec3 mirror{left ? 1.0f : -1.0f, 1, 1};
    const float spread = mirror.x * models::kArmSpread;
    // The gun arm is a single mesh with no joint at the elbow. It is left out of `limbs`, so
    // neither the stride nor carriedPose moves it.
    if (!left && m.gunArm) {
      piece(scene, figure, "ArmR", m.gunArm, model, models::kShoulder * mirror);  // held still, aiming
    } else {
      sky::GameObject& arm =
          piece(scene, figure, left ? "ArmL" : "ArmR", m.upperArm, model, models::kShoulder * mirror, spread);
      limbs.arms[side] = &arm;
      limbs.forearms[side] =
          &piece(scene, arm, left ? "ForearmL" : "ForearmR", m.forearm, model, {0, -models::kUpperArm, 0});
    }
    sky::GameObject& leg =
        piece(scene, figure, left ? "LegL" : "LegR", m.thigh, model, models::kHip * mirror);
    limbs.legs[side] = &leg;
    limbs.shins[side] = &piece(scene, leg, left ? "ShinL" : "ShinR", m.shin, model, {0, -models::kThigh, 0});
  }
  return limbs;
}

// Held across the robot's arms: bent at the hips and knees, the shins, arms
// and head hanging (the figure lies on its back, so "back" is down).
void carriedPose(const Limbs& limbs) {
  // Multiplies onto the present rotation, so the arms keep their sideways spread. A negative angle
  // swings a hanging limb forward, a positive one back. Angles add up down a limb: the thigh at
  // -50 and the shin at 105 leave the shin 55 degrees behind the body line. Null parts, as on a
  // gun arm, are skipped.
  auto bend = [](sky::GameObject* part, float degrees) {
    if (part) part->transform().localRotation *= glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
  };
  for (size_t side = 0; side < 2; ++side) {
    bend(limbs.legs[side].get(), -50);
    bend(limbs.shins[side].get(), 105);
    bend(limbs.arms[side].get(), side == 0 ? 75 : 60);
    bend(limbs.forearms[side].get(), -15);
  }
  bend(limbs.head, -40);
}

// Hands the joints back along with the root, so that personInHand can bend them; person() needs
// only the root.
struct Built {
  sky::GameObject& root;
  Limbs limbs;
};

// A civilian's outfit comes from `at` as given, which is local to `parent`: two civilians at the
// same offset under different parents dress alike.
Built build(sky::Scene& scene, sky::GameObject& parent, const char* name, Look look, glm::vec3 at, float yaw,
            Pose pose) {
  const models::PersonModel& model = modelOf(look, variantAt(at));
  sky::GameObject& root = point(scene, parent, name, at, yaw);
  sky::GameObject& figure = scene.create(kFigure, &root);
  if (pose == Pose::Lying) {
    figure.transform().localRotation = kLyingTurn;
    figure.transform().localPosition = kLyingLift;
  }
  const Limbs limbs = dress(scene, figure, model);
  root.add<GroundShadow>().radius = pose == Pose::Lying ? 0.8f : 0.45f;
  // A lying person gets no stride cycle, so the bends that carriedPose puts on the limbs are not
  // swung away.
  if (pose == Pose::Standing) {
    auto& stride = root.add<StrideCycle>();
    stride.figure = &figure;
    stride.arms = limbs.arms;
    stride.forearms = limbs.forearms;
    stride.legs = limbs.legs;
    stride.shins = limbs.shins;
  }
  return {root, limbs};
}

}  // namespace

// `variant` counts only for civilians. The array has to follow the order of Look, with Civilian
// last since it has no entry there.
const models::Outfit& outfitOf(Look look, int variant) {
  static const Outfit outfits[] = {victim(), criminal(), officer(), firefighter(), paramedic()};
  static const std::vector<Outfit> civilians = [] {
    std::vector<Outfit> c;
    c.reserve(kCivilianOutfits);
    for (int v = 0; v < kCivilianOutfits; ++v) c.push_back(civilian(v));
    return c;
  }();
  return look == Look::Civilian ? civilians[size_t(wrapped(variant))] : outfits[size_t(look)];
}

sky::GameObject& person(sky::Scene& scene, sky::GameObject& parent, const char* name, Look look, glm::vec3 at,
                        float yaw, Pose pose) {
  return build(scene, parent, name, look, at, yaw, pose).root;
}

// Falls back to the robot itself when it has no "Body" with a "Torso" under it; the offset is then
// measured from the robot's own origin.
sky::GameObject& personInHand(sky::Scene& scene, sky::GameObject& robot, const char* name, Look look) {
  sky::GameObject* torso = robot.findChild("Body");
  if (torso) torso = torso->findChild("Torso");
  sky::GameObject& holder = torso ? *torso : robot;
  // Across the arms in front of the chest, feet at the robot's left hand, head at its right.
  const Built held = build(scene, holder, name, look, {-0.9f, -0.55f, 0.6f}, -90, Pose::Lying);
  carriedPose(held.limbs);
  held.root.setActive(false);
  return held.root;
}

// The body jerks 12 degrees forward first, then goes over backwards. It ends exactly in the turn
// and lift that build() gives a lying person. The keys address kFigure by name, so the clip
// belongs on an object above the figure.
std::shared_ptr<const sky::AnimationClip> gotShotClip() {
  static const std::shared_ptr<const sky::AnimationClip> clip = [] {
    auto c = std::make_shared<sky::AnimationClip>("GotShot");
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

// Both clips are made once and shared by all criminals. They sit on the "Looks" child, the parent
// of the figure they move, and wait to be played by name. The code relies on makeArmedCriminal
// having put an NPCAttack on the criminal, whose values are then overridden for this one only.
sky::GameObject& armedCriminal(sky::Scene& scene, sky::GameObject& parent, glm::vec3 at, float heading,
                               EnemyAI::Duty duty) {
  static const auto hit = [] {
    auto c = std::make_shared<sky::AnimationClip>("hit");
    const glm::quat flinch = glm::angleAxis(glm::radians(-14.0f), glm::vec3(1, 0, 0));
    c->rotationKey(kFigure, 0.0, glm::quat(1, 0, 0, 0))
        .rotationKey(kFigure, 0.12, flinch, sky::Interpolation::Smooth)
        .rotationKey(kFigure, 0.4, glm::quat(1, 0, 0, 0), sky::Interpolation::Smooth);
    return std::shared_ptr<const sky::AnimationClip>(c);
  }();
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
  // Street thugs with pistols: a robot hovering over a gang of five lasts about
  // twenty seconds without its shield, time enough to pick them off one by one.
  NPCAttack& gun = *criminal.get<NPCAttack>();
  gun.damage = 1;
  gun.range = 45;
  gun.inaccuracy = 2;
  gun.burstPause = 2;
  sky::GameObject& dress = person(scene, criminal, "Looks", Look::Criminal, glm::vec3(0.0f));
  auto& clips = dress.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  clips.addClip(hit);
  clips.addClip(death);
  dressCriminalFight(scene, criminal);
  enemyRocketVolume(scene, criminal);
  return criminal;
}

}  // namespace level_parts
