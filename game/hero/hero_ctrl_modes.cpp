// HeroCtrl's modes besides walking and flying: climbing, the water, wall runs,
// the ragdoll, evading on a double tap and the kit's weapon cycle. Each starts
// only when the scene gives it something to start on: a climbable ahead, a
// water trigger, a wall beside a running robot, a long fall, an assigned holster.

#include <algorithm>

#include "hero/hero_anim_params.h"
#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/object_names.h"

namespace {

namespace P = hero_params;
namespace S = hero_states;

}  // namespace

bool HeroCtrl::climbableAhead() const {
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!world) return false;
  const sky::Transform& hero = transform();
  const auto hit = world->sphereCast(hero.position() + hero.up(), climbCheckRadius, hero.forward(),
                                     state_->cacheDist, climbLayers);
  if (!hit || !hit->gameObject) return false;
  const std::string& name = hit->gameObject->name;
  return std::find(object_names::kClimbables.begin(), object_names::kClimbables.end(), name) !=
         object_names::kClimbables.end();
}

// The ragdoll parts start passive: every other body kinematic, every other collider a trigger.
void HeroCtrl::makeRagdollPassive() {
  sky::GameObject& self = gameObject();
  std::vector<sky::GameObject*> below{&self};
  while (!below.empty()) {
    sky::GameObject* part = below.back();
    below.pop_back();
    for (sky::GameObject* child : part->children()) below.push_back(child);
    if (part == &self) continue;
    if (auto* body = part->get<sky::Rigidbody>()) body->setKinematic(true);
    for (auto* collider : part->getAll<sky::Collider>()) collider->setTrigger(true);
  }
}

void HeroCtrl::ragdollCheck() {
  State& s = *state_;
  if (!canRagdoll || baseState == BaseState::PhysX) return;
  // `st` is still the previous step's state: a fall that has played long enough goes limp.
  const bool falling = s.st.isTag(S::kFallTag) && s.a->enabled();
  if (falling ? s.st.normalizedTime > startRagTime && !s.a->isInTransition(0) : startRagdoll)
    startRagdollMode();
}

void HeroCtrl::startRagdollMode() {
  State& s = *state_;
  s.a->setAlwaysAnimate(true);
  s.a->setEnabled(false);
  if (s.rb) s.rb->setKinematic(true);
  baseState = BaseState::PhysX;
}

void HeroCtrl::wallRunCheck() {
  State& s = *state_;
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!canWallRun || v < 0.2f || !world) return;
  const sky::Transform& hero = transform();
  const glm::vec3 from = hero.position() + hero.up();
  const float reach = (s.col ? s.col->radius() : 0.5f) + 0.2f;
  const glm::vec3 forward = hero.forward(), right = hero.right();
  const auto touches = [&](glm::vec3 direction) {
    return world->raycast(from, glm::normalize(direction), reach, wallRunLayers).has_value();
  };
  if (touches(forward - right))
    s.a->setBool(P::kWallRunL, true);
  else if (touches(forward + right))
    s.a->setBool(P::kWallRunR, true);
  else if (touches(forward))
    s.a->setBool(P::kWallRunUp, true);
  else
    return;
  if (doJumpDown) s.jumpOffNext = true;  // jump off the wall
}

void HeroCtrl::onTriggerEnter(sky::Collider& other) {
  State& s = *state_;
  if (!canSwim || baseState == BaseState::PhysX || other.gameObject().name != object_names::kWaterTrigger)
    return;
  if (s.rb) {
    s.rb->setUseGravity(false);
    s.rb->setVelocity({0, -5, 0});
  }
  if (animCtrl.swim) {
    swapAnimator(animCtrl.swim);
    baseState = BaseState::Swim;
  }
}

void HeroCtrl::onTriggerExit(sky::Collider& other) {
  State& s = *state_;
  if (other.gameObject().name != object_names::kWaterTrigger) return;
  if (s.rb) s.rb->setUseGravity(true);
  if (animCtrl.baseC || animCtrl.baseCWithPersonInHand) {
    if (s.rb) s.rb->setDrag(baseDrag);
    swapAnimator(isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC);
    baseState = BaseState::Base;
  }
}

sky::Sequence HeroCtrl::doubleTapWatch() {
  State& s = *state_;
  while (!doFwd && !doBack && !doLeft && !doRight) co_await sky::nextFrame();
  const bool HeroCtrl::*tapped = doFwd    ? &HeroCtrl::doFwd
                                 : doBack ? &HeroCtrl::doBack
                                 : doLeft ? &HeroCtrl::doLeft
                                          : &HeroCtrl::doRight;
  const char* evade = tapped == &HeroCtrl::doFwd    ? P::kEvadeF
                      : tapped == &HeroCtrl::doBack ? P::kEvadeB
                      : tapped == &HeroCtrl::doLeft ? P::kEvadeL
                                                    : P::kEvadeR;
  co_await sky::wait(0.1);  // let the first tap settle
  for (const double until = time().time + doubleTapSpeed; time().time < until; co_await sky::nextFrame()) {
    if (!(this->*tapped)) continue;
    if (s.a) s.a->setBool(evade, true);
    co_await sky::wait(1.0);  // cool-down
    break;
  }
}

sky::Sequence HeroCtrl::weaponCycle() {
  if (baseState != BaseState::Base) co_return;
  // The next kit weapon whose holster is assigned, after None back to the first; the robot has none.
  const sky::Handle<sky::GameObject> holsters[] = {weapons.sword_Holster, weapons.bow_Holster,
                                                   weapons.rifle_Holster, weapons.pistol_Holster};
  int next = static_cast<int>(weaponState);
  do {
    next = next == 4 ? 0 : next + 1;
  } while (next != 0 && !holsters[next - 1]);
  weaponState = static_cast<WeaponState>(next);
  co_await sky::wait(0.3);
}
