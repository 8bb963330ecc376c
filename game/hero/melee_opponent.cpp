/*
 * Runs one opponent's frame: measure the way to the target, face it, weigh a block, then either
 * attack or circle. The file-level attacking pointer is shared by all opponents and serves as the
 * turn: one may claim it only while it is null and its own rest has run out, and it must be given
 * back before another can strike.
 */
#include "hero/melee_opponent.h"

#include <cmath>
#include <random>

#include <glm/glm.hpp>

#include "hero/melee_character.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/transform.h"

namespace {

// The opponent whose turn it is to attack, if any.
const MeleeOpponent* attacking = nullptr;

constexpr float kStrikeDistance = 1.1f;

}  // namespace

void MeleeOpponent::handles(sky::HandleFields& fields) const {
  fields.optional("target", target, sky::kSceneWide);
}

void MeleeOpponent::onDisable() {
  // Without this release the pointer would stay set and no other opponent could take a turn.
  if (attacking == this) attacking = nullptr;
}

void MeleeOpponent::onUpdate() {
  State& s = *state_;
  auto* me = gameObject().get<MeleeCharacter>();
  if (!me || !me->alive() || !target || !target->alive()) {
    if (attacking == this) attacking = nullptr;
    if (me) me->block(false);
    return;
  }
  // Rest counts down on each live frame, even while blocking or busy.
  s.rest -= static_cast<float>(time().deltaTime);
  glm::vec3 off = target->transform().position() - transform().position();
  off.y = 0;
  const float distance = glm::length(off);
  // Closer than 1 cm the division is skipped and +z stands in, so the direction stays finite.
  const glm::vec2 toward = distance > 0.01f ? glm::vec2(off.x, off.z) / distance : glm::vec2(0, 1);
  // With x first, heading 0 faces +z and 90 faces +x.
  me->face(glm::degrees(std::atan2(toward.x, toward.y)));

  // A blow coming in from close by: block it, now and then.
  const bool striking =
      target->move() == MeleeCharacter::Move::Punch || target->move() == MeleeCharacter::Move::Kick;
  if (!striking) {
    s.sawStrike = false;
    me->block(false);
  } else if (!s.sawStrike && distance < target->reach + 0.3f) {
    // Marked before the roll, so a blow gets one chance rather than one per frame; it clears once
    // the target is no longer striking.
    s.sawStrike = true;
    if (std::uniform_real_distribution<float>(0, 1)(engine().random()) < blockChance) me->block(true);
  }
  if (me->move() == MeleeCharacter::Move::Block || me->busy()) return;

  if (!attacking && s.rest <= 0) {
    attacking = this;
    s.blowsLeft = std::uniform_int_distribution<int>(1, 3)(engine().random());
  }
  if (attacking == this) {
    if (distance > kStrikeDistance) {
      // Out of reach, closing in costs no blow.
      me->steer(toward * 0.8f);
    } else if (s.blowsLeft-- > 0) {
      me->punch();
    } else {
      attacking = nullptr;
      s.rest = restBetweenTurns;
      s.circleSide = -s.circleSide;
    }
    return;
  }
  // Waiting for the turn: keep the distance, stepping round the player.
  const glm::vec2 side{-toward.y * s.circleSide, toward.x * s.circleSide};
  const float gap = distance - circleDistance;
  // At the default 3.2, a distance of 2.9 backs off at 0.3, while 5 approaches at the capped 0.5.
  me->steer(toward * glm::clamp(gap, -0.5f, 0.5f) + side * 0.3f);
}
