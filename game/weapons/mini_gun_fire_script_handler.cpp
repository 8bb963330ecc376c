/*
 * Turns one line test per frame into lock-on, firing or reset. `onLateUpdate` sends what the line
 * meets to `onEnemy` or `onObstacle`, then sets the visible shots to match the result. Two timed
 * sequences run beside it and share its state: `scanTarget` sets the lock that `onEnemy` waits
 * for, and `spawnEmptyBullets` runs until it finds `firing` cleared. The flags `onceAgain` and
 * `once` keep the per-frame calls from starting those sequences again each frame.
 */
#include "weapons/mini_gun_fire_script_handler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "audio/sound_manager.h"
#include "hero/shake_camera.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "state/tags.h"

namespace {

constexpr float kShortestStreak = 0.01f;  // seconds: a target at the muzzle still gets a spark of a tracer

// The loop sounds from the gun, following it while it fires.
void setMinigunSound(bool on, const glm::vec3& gun) {
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->SetMiniGunFiredSound(on, gun);
}

// Streaks flying at the tracer's speed end where the bullets land, not past the target.
void reachHit(sky::GameObject& tracer, float distance) {
  auto* streaks = tracer.get<sky::ParticleSystem>();
  // A speed of zero would make the division below meaningless, so such streaks keep their
  // lifetime.
  if (!streaks || !(streaks->settings().speed > 0)) return;
  // At speed 100, a hit 50 units away gives 0.5 s; one 0.2 units away would give 0.002 s and is
  // raised to 0.01 s.
  const float flight = std::max(distance / streaks->settings().speed, kShortestStreak);
  // With a steady aim the lifetime hardly changes, so the settings are not copied and set again
  // every frame.
  if (std::fabs(streaks->settings().lifetime - flight) < 1e-4f) return;
  sky::ParticleSystem::Settings settings = streaks->settings();
  settings.lifetime = flight;
  streaks->setSettings(std::move(settings));
}

}  // namespace

void MiniGun_FireScript_Handler::handles(sky::HandleFields& fields) const {
  constexpr sky::Reach scene = sky::kSceneWide;
  fields.required("emptyShellSpawn_location", emptyShellSpawn_location)
      .required("emptyshells", emptyshells, scene)
      .required("startPosition", startPosition, scene)
      .optional("aimPoint", aimPoint, scene)
      .optional("scanner", scanner, scene)
      .optional("targetLocked", targetLocked, scene)
      .optional("greenCrossHair", greenCrossHair, scene)
      .optional("redCrossHair", redCrossHair, scene)
      .required("cam", cam, scene)
      .required("gun_object", gun_object)
      .optional("muzzleFlash", muzzleFlash)
      .optional("tracer", tracer)
      .optional("hitSparks", hitSparks);
}

void MiniGun_FireScript_Handler::checkSetup(sky::SetupCheck& check) const {
  if (!aimPoint && gameObject().childCount() == 0)
    check.fail("aimPoint", "is empty and the gun has no child");
}

sky::GameObject* MiniGun_FireScript_Handler::aimEnd() const {
  // Child 0 is read without a count here; `checkSetup` is what reports a gun with neither an aim
  // point nor a child.
  return aimPoint ? aimPoint.get() : gameObject().child(0);
}

void MiniGun_FireScript_Handler::onLateUpdate() {
  const sky::PhysicsWorld* world = engine().service<sky::PhysicsWorld>();
  const sky::GameObject* end = aimEnd();
  if (!world || !startPosition || !end) return;
  const auto hit =
      world->linecast(startPosition->transform().position(), end->transform().position(), aimMask);
  if (!hit || !hit->gameObject) {  // open sky: the gun carries on as it is, with no shot to see
    showShots(false);
    return;
  }
  if (hit->gameObject->tag == tags::kEnemy && onEnemy(*hit->gameObject)) {
    showShots(true, hit->point, hit->normal);
    return;
  }
  // An enemy still being locked on also gets here, because `onEnemy` returned false. The tag test
  // keeps that case from resetting the scan; only the shots are hidden.
  if (hit->gameObject->tag != tags::kEnemy) onObstacle();
  showShots(false);
}

void MiniGun_FireScript_Handler::showShots(bool on, const glm::vec3& hitPoint, const glm::vec3& hitNormal) {
  state_->showingShots = on;
  sky::setActive(muzzleFlash, on);
  sky::setActive(tracer, on);
  sky::setActive(hitSparks, on);
  if (!on) return;
  if (tracer) {
    sky::Transform& t = tracer->transform();
    const glm::vec3 along = hitPoint - t.position();
    // Takes the shortest turn from +Z to the line of fire. A hit within a millimetre or so of the
    // tracer gives no usable direction, so its rotation stays.
    if (glm::length(along) > 1e-3f) t.setRotation(glm::quat(glm::vec3(0, 0, 1), glm::normalize(along)));
    reachHit(*tracer, glm::length(along));
  }
  if (hitSparks) {
    sky::Transform& t = hitSparks->transform();
    t.setPosition(hitPoint);
    // The default normal is zero and cannot be normalized; the sparks then move without turning.
    if (glm::length(hitNormal) > 0.5f)
      t.setRotation(glm::quat(glm::vec3(0, 0, 1), glm::normalize(hitNormal)));
  }
}

bool MiniGun_FireScript_Handler::onEnemy(sky::GameObject& enemy) {
  State& s = *state_;
  setBarrel(true);
  if (!s.isTargetLocked) {
    // One scan is started and the frames after it just return false until `scanTarget` sets the
    // lock.
    if (!s.onceAgain) {
      s.onceAgain = true;
      startSequence("scanTarget", scanTarget());
    }
    return false;
  }
  if (ShakeCamera* shake = cam.get(); shake && !shake->isShaking()) {
    shake->shakeIntensity = kFiringShake;
    shake->DoShake();
  }
  sky::setActive(greenCrossHair, false);
  sky::setActive(redCrossHair, true);
  s.firing = true;
  s.stopping = false;
  // Starts a single shell sequence per burst; `onObstacle` and `onDisable` clear the flag so that
  // the next burst can start its own.
  if (!s.once) {
    s.once = true;
    startSequence("spawnEmptyBullets", spawnEmptyBullets());
  }
  setMinigunSound(true, transform().position());
  if (!s.stopping) GunBulletsFired.raise(enemy);
  return true;
}

void MiniGun_FireScript_Handler::onObstacle() {
  State& s = *state_;
  sky::setActive(greenCrossHair, true);
  sky::setActive(redCrossHair, false);
  // Dropping the lock makes the next enemy go through the full lock-on again, even if the line
  // left the last one for a single frame.
  s.isTargetLocked = false;
  sky::setActive(scanner, false);
  sky::setActive(targetLocked, false);
  s.onceAgain = false;
  s.once = false;
  s.firing = false;
  s.stopping = true;
  setMinigunSound(false, transform().position());
  setBarrel(false);
}

void MiniGun_FireScript_Handler::setBarrel(bool spinning) {
  if (!gun_object) return;
  sky::Animation* barrel = gun_object->get<sky::Animation>();
  if (!barrel) return;
  if (!spinning)
    barrel->stop();
  else if (!barrel->isPlaying())
    barrel->play();
}

void MiniGun_FireScript_Handler::onDisable() {
  // Sequences stop with the gun; so does a burst that was running.
  State& s = *state_;
  if (s.firing) setMinigunSound(false, transform().position());
  showShots(false);
  // Left set, `once` and `onceAgain` would keep the stopped sequences from being started after the
  // gun is enabled again.
  s.firing = false;
  s.once = false;
  s.onceAgain = false;
}

sky::Sequence MiniGun_FireScript_Handler::scanTarget() {
  sky::setActive(scanner, true);
  co_await sky::wait(kLockOnTime);
  sky::setActive(scanner, false);
  sky::setActive(targetLocked, true);
  state_->isTargetLocked = true;
  state_->onceAgain = false;
}

sky::Sequence MiniGun_FireScript_Handler::spawnEmptyBullets() {
  for (;;) {
    co_await sky::wait(kShellInterval);
    // Tested after the wait, since the burst may have ended or a handle emptied meanwhile. The
    // first shell therefore leaves 0.1 s into a burst, and a burst shorter than that ejects none.
    if (!state_->firing || !emptyshells || !emptyShellSpawn_location) co_return;
    sky::GameObject& shell = scene().instantiate(*emptyshells);
    // Posed before it is switched on: `ShellRemover_Handler` kicks along the shell's forward
    // direction when enabled.
    shell.transform().setWorldPose(emptyShellSpawn_location->transform());
    shell.setActive(true);
  }
}
