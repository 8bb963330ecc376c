#include "enemies/civilian_walker.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/physics_world.h"
#include "platform/setup_check.h"
#include "platform/transform.h"
#include "weapons/mini_gun_fire_script_handler.h"

namespace {
// Slower than this, a walker is turning on the spot or arriving: it keeps its facing.
constexpr float kFacingSpeed = 0.3f;
// The walkable mesh follows the ground to within a step's height; the feet are
// put down on what is under them, looked for this far above and below.
constexpr float kFootReach = 0.6f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

sky::NavAgent* CivilianWalker::agent() const { return gameObject().get<sky::NavAgent>(); }

void CivilianWalker::checkSetup(sky::SetupCheck& check) const {
  if (!agent()) check.fail("NavAgent", "is missing on the walker's object");
  if (route.empty()) check.fail("route", "has no corners");
}

void CivilianWalker::onEnable() {
  subscriptions_.add<&CivilianWalker::onShot>(MiniGun_FireScript_Handler::GunBulletsFired, this);
}

void CivilianWalker::onDisable() { subscriptions_.clear(); }

void CivilianWalker::onStart() {
  state_->corner = firstCorner;
  setPace(walkSpeed);
  walkOn();
}

void CivilianWalker::setPace(float speed) {
  sky::NavAgent* walker = agent();
  if (!walker || walker->settings().speed == speed) return;
  sky::NavAgent::Settings pace = walker->settings();
  pace.speed = speed;
  walker->setSettings(pace);
}

void CivilianWalker::walkOn() {
  sky::NavAgent* walker = agent();
  if (!walker) return;
  // A corner off the walkable ground is passed over for the next.
  for (size_t tries = 0; tries < route.size(); ++tries, ++state_->corner) {
    state_->corner %= route.size();
    if (walker->setDestination(route[state_->corner])) return;
  }
}

void CivilianWalker::onShot(sky::GameObject& target) {
  sky::NavAgent* walker = agent();
  if (!walker) return;
  const glm::vec3 here = transform().position();
  const glm::vec3 away = flat(here - target.transform().position());
  const float distance = glm::length(away);
  if (distance > earshot) return;
  // Straight away from the shot; one standing on it runs along its round instead.
  const glm::vec3 heading =
      distance > 0.1f
          ? away / distance
          : (route.empty() ? glm::vec3(1, 0, 0) : glm::normalize(flat(route[state_->corner] - here)));
  if (!fleeing()) setPace(runSpeed);
  state_->fleeingUntil = time().time + fleeTime;
  walker->setDestination(here + heading * fleeDistance);
}

void CivilianWalker::onUpdate() {
  sky::NavAgent* walker = agent();
  if (!walker || route.empty()) return;
  State& s = *state_;
  if (fleeing() && time().time >= s.fleeingUntil) {
    s.fleeingUntil = 0;
    setPace(walkSpeed);
    walkOn();
  } else if (!fleeing() && walker->reached()) {
    ++s.corner;
    walkOn();
  }
  const glm::vec3 velocity = flat(walker->velocity());
  if (glm::dot(velocity, velocity) < kFacingSpeed * kFacingSpeed) return;
  transform().setRotation(glm::angleAxis(std::atan2(velocity.x, velocity.z), glm::vec3(0, 1, 0)));
}

void CivilianWalker::onLateUpdate() {
  const sky::PhysicsWorld* world = engine().service<sky::PhysicsWorld>();
  if (!world) return;
  const glm::vec3 at = transform().position();
  if (const auto ground = world->raycast(at + glm::vec3(0, kFootReach, 0), {0, -1, 0}, 2 * kFootReach))
    transform().setPosition({at.x, ground->point.y, at.z});
}
