/*
 * Runs a fighter as a small state machine, in which the current move and its clock decide what a
 * frame may do. Strikes, blocks and incoming hits set the move; onUpdate then advances the clock,
 * lands a blow once and returns timed moves to None. A landing blow looks for opponents in the
 * list of enabled fighters and calls takeHit on them, so one fighter's update can change another's
 * move. Dead is never left here.
 */
#include "hero/melee_character.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/transform.h"
#include "state/tags.h"

namespace {

// Non-owning pointers: onEnable adds a fighter and onDisable must take it out again.
std::vector<MeleeCharacter*> fighters;

constexpr float kPunchLands = 0.22f, kPunchEnds = 0.45f;
constexpr float kQuickPunchLands = 0.14f;  // a follow-up is already half way there
constexpr float kKickLands = 0.38f, kKickEnds = 0.75f;
constexpr float kHitLength = 0.4f, kKnockDownLength = 1.6f;
constexpr float kChainWindow = 0.35f;  // seconds after a blow that the next one follows it
constexpr float kWalkShare = 0.6f;

glm::vec3 forwardOf(float heading) {
  const float r = glm::radians(heading);
  return {std::sin(r), 0, std::cos(r)};
}

}  // namespace

void MeleeCharacter::handles(sky::HandleFields& fields) const { fields.optional("clips", clips); }

const std::vector<MeleeCharacter*>& MeleeCharacter::inPlay() { return fighters; }

void MeleeCharacter::onEnable() { fighters.push_back(this); }
void MeleeCharacter::onDisable() { std::erase(fighters, this); }

void MeleeCharacter::face(float heading) {
  transform().localRotation = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
}

float MeleeCharacter::heading() const {
  const glm::vec3 f = transform().rotation() * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

bool MeleeCharacter::busy() const {
  const Move m = state_->move;
  return m != Move::None && m != Move::Block;
}

void MeleeCharacter::punch() { strike(Move::Punch); }
void MeleeCharacter::kick() { strike(Move::Kick); }

void MeleeCharacter::strike(Move blow) {
  State& s = *state_;
  if (busy() || s.move == Move::Dead) return;
  // A blow begun within 0.35 s of the last one's end extends the run through 0, 1, 2 and back to
  // 0; a later one restarts it.
  s.chain = s.sinceStrike < kChainWindow ? s.chain + 1 : 0;
  if (s.chain > 2) s.chain = 0;
  if (s.chain == 2) blow = Move::Kick;  // the run's last blow
  s.move = blow;
  // A follow-up punch starts its clock at 0.22 - 0.14 = 0.08, so it lands after 0.14 s and ends
  // after 0.37 s.
  s.clock = blow == Move::Punch && s.chain > 0 ? kPunchLands - kQuickPunchLands : 0;
  s.landed = false;
  play(blow == Move::Punch ? "punch" : "kick");
}

void MeleeCharacter::block(bool on) {
  State& s = *state_;
  // A block asked for during a blow or a reel is dropped, not queued.
  if (on && s.move == Move::None) {
    s.move = Move::Block;
    play("block");
  } else if (!on && s.move == Move::Block) {
    s.move = Move::None;
    if (clips) clips->stop();
  }
}

void MeleeCharacter::takeHit(float damage, const glm::vec3& from, bool heavy) {
  State& s = *state_;
  if (s.move == Move::Dead || s.move == Move::KnockDown) return;
  const glm::vec3 toAttacker = from - transform().position();
  const bool facing = glm::dot(forwardOf(heading()), toAttacker) > 0;
  const bool blocked = s.move == Move::Block && facing;
  // A blocked kick of 15 costs 3 health, and can still kill.
  health = std::max(0.0f, health - (blocked ? damage * kBlockedShare : damage));
  if (health <= 0) {
    s.move = Move::Dead;
    play("death");
    if (!playerSide) gameObject().tag = tags::kUntagged;  // a fallen opponent is nobody's target
    gameObject().sendMessage(kDiedMessage);
    return;
  }
  if (blocked) return;
  // Replacing the move cancels a blow that has not landed yet; another hit while reeling restarts
  // the reel.
  s.move = heavy ? Move::KnockDown : Move::Hit;
  s.clock = 0;
  play(heavy ? "knockdown" : "hit");
}

void MeleeCharacter::land() {
  State& s = *state_;
  s.landed = true;
  const bool kick = s.move == Move::Kick;
  const glm::vec3 at = transform().position();
  const glm::vec3 ahead = forwardOf(heading());
  // Loops over a copy, since a death message handler that enables or disables a fighter would
  // change the list mid-loop.
  const std::vector<MeleeCharacter*> targets = fighters;  // a blow may end a fight
  for (MeleeCharacter* other : targets) {
    if (other == this || other->playerSide == playerSide || !other->alive()) continue;
    glm::vec3 off = other->transform().position() - at;
    off.y = 0;
    const float d = glm::length(off);
    // The 0.5 is the cosine of 60 degrees to either side; within 0.01 the direction test is
    // skipped, which avoids dividing by zero.
    if (d > reach || (d > 0.01f && glm::dot(off / d, ahead) < 0.5f)) continue;
    other->takeHit(kick ? kickDamage : punchDamage, at, kick);
  }
}

void MeleeCharacter::play(const char* clip) {
  if (clips && clips->hasClip(clip)) clips->play(clip);
}

void MeleeCharacter::onUpdate() {
  State& s = *state_;
  const float dt = static_cast<float>(time().deltaTime);
  s.clock += dt;
  s.sinceStrike += dt;
  switch (s.move) {
    case Move::Punch:
    case Move::Kick: {
      const bool kick = s.move == Move::Kick;
      if (!s.landed && s.clock >= (kick ? kKickLands : kPunchLands)) land();
      if (s.clock >= (kick ? kKickEnds : kPunchEnds) && s.move != Move::Dead) {
        s.move = Move::None;
        s.sinceStrike = 0;
      }
      break;
    }
    case Move::Hit:
      if (s.clock >= kHitLength) s.move = Move::None;
      break;
    case Move::KnockDown:
      if (s.clock >= kKnockDownLength) {
        s.move = Move::None;
        if (clips) clips->stop();
      }
      break;
    case Move::None: {
      const float share = std::min(1.0f, glm::length(s.way));
      if (share < 0.05f) break;
      // With the default speeds, a share of 0.3 gives 0.9, 0.6 gives 1.8, and 0.7 already runs at
      // 2.94.
      const float speed = share <= kWalkShare ? walkSpeed * share / kWalkShare : runSpeed * share;
      const glm::vec2 dir = s.way / glm::length(s.way);
      transform().localPosition += glm::vec3(dir.x, 0, dir.y) * speed * dt;
      break;
    }
    case Move::Block:
    case Move::Dead: break;
  }
  // Cleared even when the move ignored it, so steering must be given anew each frame.
  s.way = glm::vec2(0.0f);
}
