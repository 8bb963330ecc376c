/*
 * Steers one rocket through two position tweens and handles what it touches on the way. `onStart`
 * gathers the candidates, picks a first target and starts the climb; the end of that tween calls
 * `onCompletePart1`, which starts the flight. Meanwhile `onLateUpdate` keeps `closestTarget`
 * current, and the flight uses whatever it holds at the turn. Contacts arrive separately through
 * `onTriggerEnter`, in either stage.
 */
#include "weapons/homing_missile_launcher.h"

#include <limits>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/motion/tweens.h"
#include "platform/physics/collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "state/layers.h"
#include "state/tags.h"

namespace {

constexpr float kClimbAhead = 10;  // x per second of the first frame
constexpr int kMinRise = 10, kMaxRise = 12, kMinReach = 10, kMaxReach = 11;

// A handle can still resolve while its object is being destroyed, so both tests are needed.
bool gone(const sky::Handle<sky::GameObject>& object) { return !object || object->isDestroying(); }

}  // namespace

void HomingMissile_Launcher::handles(sky::HandleFields& fields) const {
  constexpr sky::Reach scene = sky::kSceneWide;
  fields.optional("closestTarget", closestTarget, scene)
      .optional("rocketLauncher", rocketLauncher, scene)
      .required("explosion", explosion, scene)
      .optional("noTarget", noTarget, scene)
      .optional("enemiesInScene", enemiesInScene, scene);
}

glm::vec3 HomingMissile_Launcher::climbOutPoint(const glm::vec3& launcher, double frameTime, int rise,
                                                int reach) {
  const float dt = static_cast<float>(frameTime);
  // From a launcher at (0, 2, 0), with a first frame of 0.02 s, rise 11 and reach 10, the climb
  // ends at (0.2, 2.22, 10): the frame time scales x and y, while reach is added whole.
  return {launcher.x + kClimbAhead * dt, launcher.y + static_cast<float>(rise) * dt,
          launcher.z + static_cast<float>(reach)};
}

void HomingMissile_Launcher::onStart() {
  enemiesInScene.clear();
  for (sky::GameObject* enemy : scene().findAllWithTag(tags::kEnemy)) enemiesInScene.emplace_back(enemy);
  rocketLauncher = scene().findWithTag(tags::kLauncher);
  noTarget = scene().findWithTag(tags::kRocketDistraction);
  // Reads the enemy list and the decoy, so both must be filled first.
  fireRocket();

  const glm::vec3 from = rocketLauncher ? rocketLauncher->transform().position() : transform().position();
  std::uniform_int_distribution<int> rise(kMinRise, kMaxRise), reach(kMinReach, kMaxReach);
  const int r = rise(engine().random());
  const int s = reach(engine().random());
  scene().tweens().move(gameObject(), climbOutPoint(from, time().deltaTime, r, s), kClimbTime,
                        sky::kDefaultEasing, [this] { onCompletePart1(); });
}

void HomingMissile_Launcher::onLateUpdate() { fireRocket(); }

void HomingMissile_Launcher::fireRocket() {
  if (enemiesInScene.empty() || gone(enemiesInScene.front())) {
    closestTarget = noTarget;
    return;
  }
  closestTarget = findClosestTarget();
}

sky::GameObject* HomingMissile_Launcher::findClosestTarget() {
  const glm::vec3 from = rocketLauncher ? rocketLauncher->transform().position() : transform().position();
  float best = std::numeric_limits<float>::infinity();
  sky::Handle<sky::GameObject>& temp = state_->temp;
  for (const sky::Handle<sky::GameObject>& enemy : enemiesInScene) {
    if (gone(enemy)) continue;
    const glm::vec3 offset = enemy->transform().position() - from;
    // Squared distances sort like real ones and need no root: offsets (3, 0, 4) and (0, 0, 6) give
    // 25 and 36, so the first wins. On a tie the earlier enemy in the list stays.
    const float distance = glm::dot(offset, offset);
    if (distance < best) {
      best = distance;
      temp = enemy;
    }
  }
  return temp.get();
}

void HomingMissile_Launcher::onCompletePart1() {
  if (!closestTarget) return;  // neither an enemy nor a decoy: it stays where it climbed to
  const glm::vec3 to = closestTarget->transform().position();
  const glm::vec3 way = to - transform().position();
  // A way of almost no length has no direction to normalize; within about 0.0001 units of the
  // target the rocket keeps its rotation.
  if (glm::dot(way, way) > 1e-8f) transform().setRotation(glm::quatLookAtLH(glm::normalize(way), {0, 1, 0}));
  scene().tweens().move(gameObject(), to, kFlightTime);
}

// It leaves from inside the robot: the robot and what it sheds are not struck.
void HomingMissile_Launcher::onTriggerEnter(sky::Collider& other) {
  if (other.isTrigger() || other.gameObject().layer == kRobotLayer) return;
  // Subscribers run before the explosion is made, and `CreateExplosion` still reads this rocket's
  // transform, so the object must stay usable until they return.
  if (other.gameObject().tag == tags::kEnemy) ApplyDamage(other.gameObject());
  CreateExplosion();
}

void HomingMissile_Launcher::ApplyDamage(sky::GameObject& enemy) { RocketFired.raise(enemy, *this); }

void HomingMissile_Launcher::CreateExplosion() {
  if (!explosion) return;
  sky::GameObject& blast = scene().instantiate(*explosion);
  // The pose comes before the switch-on because `BlastHandler` measures its distance to the camera
  // as soon as it is enabled.
  blast.transform().setWorldPose(transform());
  blast.setActive(true);
}

void HomingMissile_Launcher::DestroyRocketObject() { scene().destroy(gameObject()); }
