/*
 * Runs the gun as one sequence: fireAt stores the target and starts it, each pass fires a burst
 * through Shoot, and ceaseFire clears the target and stops it. Shoot casts the ray, pushes what it
 * hits and hands the struck object to hitPlayer, which decides whether the robot pays with health
 * or shield charge.
 */
#include "enemies/npc_attack.h"

#include <algorithm>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "audio/sound_manager.h"
#include "hero/hero_controller_extension.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "state/game_constants.h"
#include "state/tags.h"

namespace {

// A look that only emits when told: a burst at `at`, facing `facing` when given.
void burstAt(sky::ParticleSystem* look, const glm::vec3& at, const glm::vec3& facing = {}) {
  if (!look) return;
  sky::Transform& t = look->transform();
  t.setPosition(at);
  // The default zero vector fails this test and keeps the look's present rotation, while a unit
  // normal passes it.
  if (glm::dot(facing, facing) > 0.25f) t.setRotation(glm::quat(glm::vec3(0, 0, 1), glm::normalize(facing)));
  look->burst(std::max(look->settings().burstOnPlay, 1));
}

}  // namespace

void NPCAttack::handles(sky::HandleFields& fields) const {
  fields.optional("muzzleFlash", muzzleFlash)
      .optional("impactSparks", impactSparks)
      .optional("impactDust", impactDust);
}

glm::vec3 NPCAttack::bodyCentre(const sky::GameObject& target) {
  const sky::Transform& t = target.transform();
  // The collider's centre is in the object's own space, so it is turned with the object before
  // being added to the position.
  if (const auto* collider = target.get<sky::Collider>())
    return t.position() + t.rotation() * collider->center();
  return t.position();
}

glm::vec3 NPCAttack::muzzle() const { return transform().localToWorld() * glm::vec4(muzzleOffset, 1.0f); }

void NPCAttack::fireAt(sky::GameObject& target) {
  // Stored even while a burst is running, so the next shot goes to the new target without
  // restarting the rhythm.
  state_->target = &target;
  if (!firing()) startSequence(kBursts, bursts());
}

void NPCAttack::ceaseFire() {
  state_->target.reset();
  stopSequence(kBursts);
}

sky::Sequence NPCAttack::bursts() {
  for (;;) {
    // A negative setting is raised to 0, since the distribution needs its lower bound no greater
    // than its upper. With 3 and 2, a burst has 3 to 5 shots.
    std::uniform_int_distribution<int> extra(0, std::max(randomShots, 0));
    const int shots = std::max(burstShots, 0) + extra(engine().random());
    for (int i = 0; i < shots; ++i) {
      const sky::GameObject* target = state_->target.get();
      // Ending the sequence makes firing() false, so a later fireAt can start it afresh.
      if (!target || !target->activeInHierarchy()) co_return;
      Shoot(bodyCentre(*target));
      co_await sky::wait(fireRate);
    }
    co_await sky::wait(burstPause);
  }
}

std::optional<sky::RaycastHit> NPCAttack::Shoot(const glm::vec3& aimPoint) {
  ++state_->shotsFired;
  std::optional<sky::RaycastHit> hit;
  const glm::vec3 from = muzzle();
  glm::vec3 direction = aimPoint - from;
  const auto* world = engine().service<sky::PhysicsWorld>();
  // An aim point within 0.1 mm of the muzzle has no usable direction to normalise: no ray is cast,
  // but the flash and sound still play.
  if (world && glm::dot(direction, direction) > 1e-8f) {
    direction = glm::normalize(direction);
    const float lean = std::max(inaccuracy, 0.0f) * kSpreadPerInaccuracy;
    if (lean > 0) direction = glm::normalize(direction + sky::randomInBall(engine().random()) * lean);
    hit = world->raycast(from, direction, std::max(range, 0.0f), shotMask);
  }
  if (hit) {
    if (sky::Rigidbody* body = hit->rigidbody; body && !body->isKinematic())
      body->addForce(direction * force, sky::ForceMode::Force);
    // Sorting the bounds keeps the range valid for a negative damage too; 10 draws between 10 and
    // 20.
    const float low = std::min(damage, 2 * damage);
    const float high = std::max(damage, 2 * damage);
    const float damageAmt = std::uniform_real_distribution<float>(low, high)(engine().random());
    if (hit->gameObject->tag != tags::kPlayer) {
      burstAt(impactSparks.get(), hit->point, hit->normal);
      burstAt(impactDust.get(), hit->point, hit->normal);
    }
    hitPlayer(*hit->gameObject, damageAmt, from);
  }
  burstAt(muzzleFlash.get(), from);
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEnemyFireSound(from);
  return hit;
}

void NPCAttack::hitPlayer(sky::GameObject& hit, float damageAmt, const glm::vec3& from) {
  // Without a health subscriber the whole hit is dropped, including the shield charge and the
  // shot's origin.
  if (hit.tag != tags::kPlayer || !hit.get<HeroControllerExtension>() || !ConsumePlayerHealth.hasHandlers())
    return;
  PlayerShotFrom.raise(from);
  if (GameConstants::shield_check) {
    ConsumeShieldCharge.raise();
    return;
  }
  ConsumePlayerHealth.raise(damageAmt);
}
