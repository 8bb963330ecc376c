#include "content/levels/people.h"

#include <glm/gtc/quaternion.hpp>

#include "content/levels/level_looks.h"
#include "content/levels/staging.h"
#include "enemies/armed_criminal.h"
#include "enemies/npc_attack.h"
#include "platform/animation/animation.h"

namespace level_parts {

namespace {

struct Outfit {
  MaterialPtr shirt, trousers, hat;  // no hat: bare head
};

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
  return {l.grey, l.grey, nullptr};
}

// Lying on the back: the figure turned back about its feet and lifted so
// that its back rests on the ground.
const glm::quat kLyingTurn = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
constexpr glm::vec3 kLyingLift{0, 0.14f, 0};

}  // namespace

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
  for (const float x : {-0.11f, 0.11f})
    shape(scene, figure, "Leg", l.box, outfit.trousers, {x, 0.43f, 0}, {0.18f, 0.86f, 0.2f});
  shape(scene, figure, "Torso", l.box, outfit.shirt, {0, 1.16f, 0}, {0.46f, 0.62f, 0.26f});
  for (const float x : {-0.3f, 0.3f})
    shape(scene, figure, "Arm", l.box, outfit.shirt, {x, 1.14f, 0}, {0.12f, 0.6f, 0.14f});
  shape(scene, figure, "Head", l.sphere, l.skin, {0, 1.62f, 0}, glm::vec3(0.27f));
  if (outfit.hat) {
    if (look == Look::Criminal)  // a mask over the face
      shape(scene, figure, "Mask", l.box, outfit.hat, {0, 1.63f, 0.03f}, {0.28f, 0.12f, 0.24f});
    else
      shape(scene, figure, "Hat", l.cylinder, outfit.hat, {0, 1.76f, 0}, {0.3f, 0.08f, 0.3f});
  }
  return root;
}

sky::GameObject& personInHand(sky::Scene& scene, sky::GameObject& robot, const char* name, Look look) {
  sky::GameObject* torso = robot.findChild("Body");
  if (torso) torso = torso->findChild("Torso");
  sky::GameObject& holder = torso ? *torso : robot;
  // Across the arms in front of the chest, feet at the robot's left hand, head at its right.
  sky::GameObject& held = person(scene, holder, name, look, {-0.9f, -0.55f, 0.6f}, -90, Pose::Lying);
  held.setActive(false);
  return held;
}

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
  sky::GameObject* figure = dress.findChild(kFigure);
  shape(scene, *figure, "Gun", level_parts::looks().box, level_parts::looks().black, {0.18f, 1.1f, 0.35f},
        {0.08f, 0.12f, 0.6f});
  auto& clips = dress.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  clips.addClip(hit);
  clips.addClip(death);
  return criminal;
}

}  // namespace level_parts
