/*
 * Builds the fighters of the hand-to-hand levels from code-made animation clips and a handful of
 * components. Each fighter gets a body, the full set of clips and a MeleeCharacter; what drives it
 * is added afterwards, player input for the player's side or a MeleeOpponent for the other. An
 * opponent finds its target through the target's MeleeCharacter, so the player's fighter has to be
 * dressed before the opponents are made. The clips address joints by path, which ties them to the
 * joint names of the body that person() makes.
 */
#include "content/levels/melee_fighters.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "content/levels/staging.h"
#include "enemies/enemy_died.h"
#include "hero/fighter_camera.h"
#include "hero/melee_character.h"
#include "hero/melee_opponent.h"
#include "hero/melee_player_input.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/render/camera.h"
#include "state/tags.h"

namespace level_parts {
namespace {

using Clip = std::shared_ptr<const sky::AnimationClip>;
constexpr auto kSmooth = sky::Interpolation::Smooth;
// The quaternion takes w first, so this is no rotation at all.
const glm::quat kRest{1, 0, 0, 0};

// Swung about the joint's own X: negative lifts a hanging arm or leg forwards.
glm::quat swing(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// Right fist drawn back by the cheek, then driven straight out at 0.22 s.
Clip punch() {
  // The upper arm ends just above level (-92) while the forearm opens from -110 to -5, which makes
  // the fist travel straight. The left forearm has the same angle at both ends and so stays up as
  // a guard throughout.
  auto c = std::make_shared<sky::AnimationClip>("punch");
  c->rotationKey("Figure/ArmR", 0.0, kRest)
      .rotationKey("Figure/ArmR", 0.12, swing(-40), kSmooth)
      .rotationKey("Figure/ArmR", 0.22, swing(-92))
      .rotationKey("Figure/ArmR", 0.45, kRest, kSmooth)
      .rotationKey("Figure/ArmR/ForearmR", 0.0, kRest)
      .rotationKey("Figure/ArmR/ForearmR", 0.12, swing(-110), kSmooth)
      .rotationKey("Figure/ArmR/ForearmR", 0.22, swing(-5))
      .rotationKey("Figure/ArmR/ForearmR", 0.45, kRest, kSmooth)
      .rotationKey("Figure/ArmL/ForearmL", 0.0, swing(-100))
      .rotationKey("Figure/ArmL/ForearmL", 0.45, swing(-100));
  return c;
}

// Right knee chambered high, then the foot snapped out level at 0.38 s.
Clip kick() {
  // At 0.25 s the shin's +100 folds the leg back under the raised thigh; by 0.38 s the shin is
  // straight again and the thigh is at -88, so the whole leg is almost level.
  auto c = std::make_shared<sky::AnimationClip>("kick");
  c->rotationKey("Figure/LegR", 0.0, kRest)
      .rotationKey("Figure/LegR", 0.25, swing(-75), kSmooth)
      .rotationKey("Figure/LegR", 0.38, swing(-88))
      .rotationKey("Figure/LegR", 0.75, kRest, kSmooth)
      .rotationKey("Figure/LegR/ShinR", 0.0, kRest)
      .rotationKey("Figure/LegR/ShinR", 0.25, swing(100), kSmooth)
      .rotationKey("Figure/LegR/ShinR", 0.38, kRest)
      .rotationKey("Figure/LegR/ShinR", 0.75, kRest)
      .rotationKey("Figure", 0.0, kRest)
      .rotationKey("Figure", 0.38, swing(12), kSmooth)  // leaning back into it
      .rotationKey("Figure", 0.75, kRest, kSmooth);
  return c;
}

// Both forearms up across the face, held while the button is.
Clip block() {
  // Both keys of each joint are equal, so the loop holds one still pose with no jump where it
  // starts again.
  auto c = std::make_shared<sky::AnimationClip>("block", sky::WrapMode::Loop);
  for (const char* arm : {"Figure/ArmL", "Figure/ArmR"})
    c->rotationKey(arm, 0.0, swing(-70)).rotationKey(arm, 1.0, swing(-70));
  for (const char* forearm : {"Figure/ArmL/ForearmL", "Figure/ArmR/ForearmR"})
    c->rotationKey(forearm, 0.0, swing(-100)).rotationKey(forearm, 1.0, swing(-100));
  return c;
}

// Turns the whole figure: on an upright body a negative swing tips the head backwards, here by 18
// degrees and back within 0.4 s.
Clip hit() {
  auto c = std::make_shared<sky::AnimationClip>("hit");
  c->rotationKey("Figure", 0.0, kRest)
      .rotationKey("Figure", 0.1, swing(-18), kSmooth)
      .rotationKey("Figure", 0.4, kRest, kSmooth);
  return c;
}

// Flat on the back; `getsUp` rises again by 1.6 s.
Clip fall(const char* name, bool getsUp) {
  auto c = std::make_shared<sky::AnimationClip>(name);
  const glm::quat lying = swing(-90);
  // Raises the figure a little as it goes down, to make room for the thickness of the lying body.
  const glm::vec3 lift{0, 0.14f, 0};
  c->rotationKey("Figure", 0.0, kRest)
      .rotationKey("Figure", 0.5, lying, kSmooth)
      .positionKey("Figure", 0.0, glm::vec3(0.0f))
      .positionKey("Figure", 0.5, lift, kSmooth);
  // The keys at 1.1 s repeat the lying pose to hold it from 0.5 s; without them the figure would
  // start to rise at once. When `getsUp` is false the clip ends lying down.
  if (getsUp)
    c->rotationKey("Figure", 1.1, lying)
        .rotationKey("Figure", 1.6, kRest, kSmooth)
        .positionKey("Figure", 1.1, lift)
        .positionKey("Figure", 1.6, glm::vec3(0.0f), kSmooth);
  return c;
}

MeleeCharacter& fighterOn(sky::Scene& scene, sky::GameObject& fighter, Look look, bool playerSide) {
  sky::GameObject& looks = person(scene, fighter, "Looks", look, glm::vec3(0.0f));
  // The animation sits on the body and not on the fighter, because the clip paths begin at
  // "Figure" below it. Nothing plays until it is asked for.
  auto& clips = looks.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  // Made once and shared by all fighters; the clips are const, so no fighter can alter another's
  // moves.
  static const Clip all[] = {punch(), kick(), block(), hit(), fall("knockdown", true), fall("death", false)};
  for (const Clip& clip : all) clips.addClip(clip);
  auto& character = fighter.add<MeleeCharacter>();
  character.clips = &clips;
  character.playerSide = playerSide;
  fighter.add<EnemyDied>();
  return character;
}

}  // namespace

// Keeps a clip of its own, separate from the one in the fighters' set, and returns that same one
// on each call.
std::shared_ptr<const sky::AnimationClip> punchClip() {
  static const Clip clip = punch();
  return clip;
}

void dressFighter(sky::Scene& scene, sky::GameObject& fighter, Look look, bool playerSide) {
  fighterOn(scene, fighter, look, playerSide);
  if (playerSide) fighter.add<MeleePlayerInput>();
}

// Dresses the fighter as well as making its camera, so do not call dressFighter() for the same
// object too, or it would get its parts twice. The camera is created outside the fighter and
// follows it through the target pointer.
sky::GameObject& buildFighterCamera(sky::Scene& scene, sky::GameObject& fighter) {
  dressFighter(scene, fighter, Look::Officer, true);
  sky::GameObject& camera = scene.create("ThirdPersonCamera");
  camera.add<sky::Camera>(
      sky::Camera::Settings{.fieldOfView = 60, .farClip = 900, .clearColour = {0.62f, 0.74f, 0.86f, 1}});
  camera.add<FighterCamera>().target = &fighter;
  return camera;
}

sky::GameObject& meleeOpponent(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                               float yaw, sky::GameObject* target) {
  sky::GameObject& opponent = point(scene, parent, name, at, yaw);
  MeleeCharacter& character = fighterOn(scene, opponent, Look::Civilian, false);
  // Set after fighterOn() so that these values replace the character's defaults, for opponents
  // only.
  character.health = 60;
  character.punchDamage = 6;
  opponent.tag = tags::kEnemy;  // on the map and in the player's sights until it falls
  auto& mind = opponent.add<MeleeOpponent>();
  // Looked up once, here, so the target must already have its MeleeCharacter. With no target
  // given, the opponent keeps its default.
  if (target) mind.target = target->get<MeleeCharacter>();
  return opponent;
}

}  // namespace level_parts
