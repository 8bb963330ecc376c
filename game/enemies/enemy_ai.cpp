/*
 * Runs an enemy's mind in two rhythms. At intervals look() decides whether the robot is seen,
 * which engages it, keeps it in memory for a while or lets the enemy return to its duty; every
 * frame the enemy turns towards its goal and the gun is started or stopped to match. The target,
 * the sight flag, the facing and the walking flag in the shared state link the two. Hits and death
 * come in from outside through TurnTowards, RecordHit, StopVoice and Die.
 */
#include "enemies/enemy_ai.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "enemies/enemy_movement.h"
#include "enemies/enemy_spawner.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "state/tags.h"

namespace {

// Heading about the vertical of a horizontal direction (0 along +z, growing towards +x).
float yawOf(const glm::vec3& direction) { return std::atan2(direction.x, direction.z); }

// The same turn within -pi..pi.
float wrapAngle(float radians) { return std::remainder(radians, glm::two_pi<float>()); }

glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void EnemyAI::onEnable() {
  // An enemy that has died stays out of the registry even if its object is switched on again.
  if (state_->dead) return;
  NpcRegistry::add(*this);
  state_->nextLook = time().time;  // the first look comes with its first frame
}

void EnemyAI::onDisable() {
  NpcRegistry::remove(*this);
  if (NPCAttack* g = ownGun()) g->ceaseFire();
  if (state_->walking)
    if (EnemyMovement* m = movement()) m->halt();
  // Cleared so that the patrol gives a new walking order after the enemy is enabled again, instead
  // of waiting for an arrival.
  state_->walking = false;
}

void EnemyAI::handles(sky::HandleFields& fields) const {
  fields.optional("gun", gun).optional("voice", voice);
}

void EnemyAI::setSpawner(EnemySpawner& spawner) { state_->spawner = &spawner; }
EnemySpawner* EnemyAI::spawner() const { return state_->spawner.get(); }

NPCAttack* EnemyAI::ownGun() const { return gun ? gun.get() : gameObject().get<NPCAttack>(); }
EnemyMovement* EnemyAI::movement() const { return gameObject().get<EnemyMovement>(); }
glm::vec3 EnemyAI::eye() const { return transform().position() + glm::vec3(0, eyeHeight, 0); }

sky::GameObject* EnemyAI::findRobot() {
  sky::GameObject* robot = state_->robot.get();
  // The remembered robot serves until it is gone, switched off or no longer tagged as the player;
  // only then is the scene searched.
  if (!robot || !robot->activeInHierarchy() || robot->tag != tags::kPlayer) {
    robot = scene().findWithTag(tags::kPlayer);
    state_->robot = robot;
  }
  return robot;
}

// Sight needs the robot's centre within the gun's range and a ray from the eye whose first hit in
// sightMask is the robot itself.
bool EnemyAI::canSee(const sky::GameObject& other) const {
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!world) return false;
  const NPCAttack* g = ownGun();
  const float range = g ? g->range : NPCAttack::kDefaultRange;
  const glm::vec3 from = eye();
  const glm::vec3 to = NPCAttack::bodyCentre(other);
  const float distance = glm::length(to - from);
  if (!(distance <= range)) return false;
  // Eye and centre coincide, and the division below would have no direction to give.
  if (distance < 1e-4f) return true;
  // A little past the body's centre, so the ray meets its far side at worst.
  const auto hit = world->raycast(from, (to - from) / distance, distance + 1.0f, sightMask);
  if (!hit) return false;
  // The collider met may sit on a child of the robot, so the object that owns its rigid body
  // counts too.
  return hit->gameObject == &other || (hit->rigidbody && &hit->rigidbody->gameObject() == &other);
}

void EnemyAI::onUpdate() {
  if (state_->dead) return;
  const double now = time().time;
  if (now >= state_->nextLook) {
    // An interval of zero or less makes it look every frame.
    state_->nextLook = now + std::max(thinkInterval, 0.0f);
    look();
  }
  // Turning comes before the aim is checked, so the gun is judged by this frame's facing.
  turn(time().deltaTime);

  NPCAttack* g = ownGun();
  if (!g) return;
  sky::GameObject* robot = state_->target.get();
  // A target out of sight is still remembered, but the gun rests until it is seen again.
  if (!robot || !state_->seesTarget) {
    if (g->firing()) g->ceaseFire();
    return;
  }
  if (g->firing()) return;
  const glm::vec3 toRobot = flat(NPCAttack::bodyCentre(*robot) - transform().position());
  // With the robot straight above or below there is no heading to compare, and the aim counts as
  // true.
  const float off = glm::dot(toRobot, toRobot) < 1e-6f
                        ? 0.0f
                        : std::abs(wrapAngle(yawOf(toRobot) - yawOf(transform().forward())));
  if (off <= glm::radians(fireAngle)) g->fireAt(*robot);
}

void EnemyAI::look() {
  sky::GameObject* robot = findRobot();
  if (robot && canSee(*robot)) {
    engage(*robot);
    return;
  }
  // Losing sight does not drop the target at once: it is kept for forgetTime after the last look
  // that saw it, and the duty waits until then.
  state_->seesTarget = false;
  if (state_->target && time().time - state_->lastSeen > forgetTime) disengage();
  if (!state_->target) doDuty();
}

void EnemyAI::engage(sky::GameObject& robot) {
  state_->target = &robot;
  state_->seesTarget = true;
  state_->lastSeen = time().time;
  if (state_->walking)
    if (EnemyMovement* m = movement()) m->halt();
  // The patrol index is left alone, so after the fight the enemy makes for the same point it was
  // heading to.
  state_->walking = false;
}

void EnemyAI::disengage() {
  state_->target.reset();
  state_->seesTarget = false;
  // Drops a facing left by an earlier hit or post; HoldSpot sets its own again in the same look.
  state_->hasFacing = false;
  if (NPCAttack* g = ownGun()) g->ceaseFire();
}

void EnemyAI::doDuty() {
  switch (duty) {
    case Duty::Idle: break;
    case Duty::HoldSpot:
      if (glm::dot(flat(spotFacing), flat(spotFacing)) > 1e-6f) {
        state_->facing = flat(spotFacing);
        state_->hasFacing = true;
      }
      break;
    case Duty::Patrol: {
      EnemyMovement* m = movement();
      if (!m || patrolPoints.empty()) break;
      if (state_->walking && !m->arrived()) break;
      // Moves on only after an arrival, wrapping round: with three points, index 2 is followed by
      // 0. The first order and one after an interruption go to the current index.
      if (state_->walking) state_->patrolIndex = (state_->patrolIndex + 1) % patrolPoints.size();
      m->walkTo(patrolPoints[state_->patrolIndex % patrolPoints.size()]);
      state_->walking = true;
      break;
    }
  }
}

// A robot in sight takes precedence over a stored facing; with neither, the rotation is left
// alone.
void EnemyAI::turn(double dt) {
  glm::vec3 goal;
  if (sky::GameObject* robot = state_->target.get(); robot && state_->seesTarget)
    goal = flat(NPCAttack::bodyCentre(*robot) - transform().position());
  else if (state_->hasFacing)
    goal = state_->facing;
  else
    return;
  if (glm::dot(goal, goal) < 1e-6f) return;
  const float yaw = yawOf(transform().forward());
  // Wrapping picks the shorter way round: from 170 to -170 degrees the raw difference is -340,
  // which becomes 20.
  const float delta = wrapAngle(yawOf(goal) - yaw);
  if (std::abs(delta) < 1e-4f) return;
  const float step = glm::radians(std::max(turnSpeed, 0.0f)) * float(dt);
  // The last step is cut to what remains, so the turn does not overshoot: at 90 degrees a second
  // and frames of 0.1 s, a turn of 20 goes 9, 9, 2.
  const float turned = std::abs(delta) <= step ? delta : std::copysign(step, delta);
  transform().setRotation(glm::angleAxis(yaw + turned, glm::vec3(0, 1, 0)));
}

// Only stores the direction; turn() carries it out over the following frames, and only while no
// robot is in sight.
void EnemyAI::TurnTowards(const glm::vec3& point) {
  const glm::vec3 direction = flat(point - transform().position());
  if (glm::dot(direction, direction) < 1e-6f) return;
  state_->facing = direction;
  state_->hasFacing = true;
}

void EnemyAI::RecordHit(const glm::vec3& direction, const glm::vec3& attackerPosition, bool explosion) {
  // Only the latest hit is kept, stamped with the game time.
  state_->lastHit = {direction, attackerPosition, explosion, time().time};
}

void EnemyAI::StopVoice() {
  if (voice) voice->stop();
}

void EnemyAI::Die() {
  // A second call does nothing, so the spawner is told of the death once.
  if (state_->dead) return;
  // From here on onUpdate returns at once, so nothing below can be undone by a later look or shot.
  state_->dead = true;
  NpcRegistry::remove(*this);
  if (EnemySpawner* s = state_->spawner.get()) s->Unregister(*this);
  if (EnemyMovement* m = movement()) m->halt();
  state_->walking = false;
  if (NPCAttack* g = ownGun()) g->ceaseFire();
  stopAllSequences();
  state_->target.reset();
  state_->seesTarget = false;
}
