/*
 * Turns hits into lost hit points and, at zero, into one of two deaths. A hit enters through
 * applyTo or ApplyDamage, which plays the flash and flinch, informs the AI and then picks the
 * death by the number of rigid bodies gathered when the component was enabled. Both deaths stop
 * the AI and leave the removal of the object to a timed sequence. The AI is optional throughout.
 */
#include "enemies/character_damage.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "platform/animation/animation.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "state/tags.h"

namespace {

constexpr const char* kHitClip = "hit";
constexpr const char* kDeathClip = "death";

// Depth first through the whole hierarchy, the object's own bodies ahead of its children's.
void collectBodies(const sky::GameObject& object, std::vector<sky::Handle<sky::Rigidbody>>& bodies) {
  for (sky::Rigidbody* body : object.getAll<sky::Rigidbody>()) bodies.emplace_back(body);
  for (const sky::GameObject* child : object.children()) collectBodies(*child, bodies);
}

// The clip player of the enemy's model: on its object or below it.
sky::Animation* clipsOf(const sky::GameObject& object) { return object.getInChildren<sky::Animation>(true); }

}  // namespace

void CharacterDamage::onEnable() {
  if (!aiComponent) aiComponent = gameObject().get<EnemyAI>();
  // Taken again at each enabling, so the share that makes the enemy turn is measured from the hit
  // points it had then.
  state_->initialHitPoints = hitPoints;
  // Without the clearing, a second enabling would list a single body twice and turn a plain death
  // into a ragdoll.
  state_->bodies.clear();
  collectBodies(gameObject(), state_->bodies);
}

void CharacterDamage::handles(sky::HandleFields& fields) const {
  fields.optional("aiComponent", aiComponent)
      .optional("gunItem", gunItem)
      .optional("gunObj", gunObj)
      .optional("deadReplacement", deadReplacement, sky::kSceneWide)
      .optional("hitFlash", hitFlash)
      .optional("deathEffect", deathEffect);
}

EnemyAI* CharacterDamage::ai() const { return aiComponent.get(); }

bool CharacterDamage::applyTo(sky::GameObject& target, const Hit& hit) {
  // Climbs from the object hit, so a hit on a limb reaches the component on the root; the nearest
  // one takes it and the climb ends.
  for (sky::GameObject* at = &target; at; at = at->parent()) {
    if (CharacterDamage* health = at->get<CharacterDamage>()) {
      health->ApplyDamage(hit);
      return true;
    }
  }
  sky::log::warn("A hit on '{}' was skipped: it has no CharacterDamage", target.name);
  return false;
}

void CharacterDamage::ApplyDamage(const Hit& hit) {
  // The negated comparison also catches a damage that is not a number, which would otherwise make
  // hitPoints one too and leave every later test for death false.
  if (!(hit.damage >= 0) || std::isinf(hit.damage)) {
    sky::log::warn("'{}' ignored a damage of {}", gameObject().name, hit.damage);
    return;
  }
  if (hitPoints <= 0) return;

  // The count is tested before it grows, so hits 1, 5 and 9 flash; the flinch below tests it
  // afterwards and comes on hits 30 and 60.
  if (state_->hitCount++ % kFlashEvery == 0 && hitFlash)
    hitFlash->burst(std::max(hitFlash->settings().burstOnPlay, 1));
  if (state_->hitCount % kFlinchEvery == 0)
    if (sky::Animation* clips = clipsOf(gameObject()); clips && clips->hasClip(kHitClip)) {
      clips->setWrapMode(kHitClip, sky::WrapMode::Once);
      clips->crossFade(kHitClip, kFlinchFade);
    }

  EnemyAI* mind = ai();
  // Tested before this hit is subtracted: with 100 hit points the bound is 65, so after a first
  // hit of 40 it is the second, finding 60, that turns the enemy. A live attacker's present
  // position is preferred to the one recorded in the hit.
  if (mind && hitPoints < kAttackerTurn * state_->initialHitPoints)
    mind->TurnTowards(hit.attacker ? hit.attacker->position() : hit.attackerPos);

  hitPoints -= hit.damage;
  if (hitPoints <= 0) hitPoints = 0;
  // The AI is told before the death branch, so the killing hit is recorded as well.
  if (mind) mind->RecordHit(hit.attackDir, hit.attackerPos, hit.isExplosion);
  if (hitPoints > 0) return;

  if (mind) mind->StopVoice();
  sky::setActive(deathEffect, true);
  if (state_->bodies.size() < 2)
    die();
  else if (!state_->ragdollActive)
    dieAsRagdoll(hit);
}

// Untagged before the event is raised, so a listener that searches by tag no longer finds this
// enemy.
void CharacterDamage::die() {
  gameObject().tag = tags::kUntagged;
  EnemyKilled.raise();
  if (sky::Animation* clips = clipsOf(gameObject()); clips && clips->hasClip(kDeathClip)) {
    clips->setWrapMode(kDeathClip, sky::WrapMode::Once);
    clips->crossFade(kDeathClip, timeForTransition);
  }
  startSequence("BodyDestroy", removeAfter(BodyDestroyTime, &gameObject()));
  if (dieSound)
    if (SoundManager* sounds = SoundManager::instance.get())
      sounds->PlayEnemyDieSound(transform().position());
  if (EnemyAI* mind = ai()) mind->Die();
}

void CharacterDamage::dieAsRagdoll(const Hit& hit) {
  state_->ragdollActive = true;
  for (const auto& handle : state_->bodies)
    if (sky::Rigidbody* body = handle.get()) {
      // A kinematic body does not answer to forces, so the bodies are released before the push
      // below.
      body->setKinematic(false);
      body->setUseGravity(true);
    }
  // A zero direction cannot be normalised; such a hit lets the body fall without a push.
  if (hit.hitBody && glm::dot(hit.attackDir, hit.attackDir) > 0)
    hit.hitBody->addForce(glm::normalize(hit.attackDir) * (hit.bodyForce > 0 ? hit.bodyForce : attackForce),
                          sky::ForceMode::Impulse);
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEnemyDieSound(transform().position());
  if (EnemyAI* mind = ai()) mind->Die();
  if (bodyStayTime >= 0) startSequence("BodyDestroy", removeAfter(bodyStayTime, &gameObject()));
}

// The object travels as a handle because it may be destroyed during the wait; the handle is then
// empty and nothing is done.
sky::Sequence CharacterDamage::removeAfter(double seconds, sky::Handle<sky::GameObject> object) {
  co_await sky::wait(seconds);
  if (sky::GameObject* o = object.get()) o->scene().destroy(*o);
}
