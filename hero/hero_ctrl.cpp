/*
 * Drives the robot from the fixed step: input, ground probe and animator values come first, then
 * either the flight step or the base step that serves every other `baseState`. On foot the
 * animator's root motion carries the robot; in flight the body's velocity does, and the late
 * update leans the root bone. StartFlying and StopFlying do not switch modes themselves: they
 * pulse `doFly`, a later fixed step acts on it, and a sequence then calls them again to confirm.
 * `groundTime` is shared by the air, ground and flight code, so a change to one affects the
 * others.
 */
#include "hero/hero_ctrl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "audio/sound_manager.h"
#include "hero/hero_anim_params.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"
#include "state/input_names.h"
#include "state/layers.h"
#include "state/object_names.h"
#include "state/tags.h"

namespace {

namespace P = hero_params;
namespace S = hero_states;
namespace in = input_names;

constexpr float kTakeOffSpeed = 5;          // straight up, units per second
constexpr float kGroundBounceAfter = 0.6f;  // seconds pressing into the ground in flight
constexpr float kGroundBounceSpeed = 22;    // upward speed of that bounce at full blend
constexpr double kFlyPulse = 0.1;           // how long doFly stays inverted
constexpr int kFlightMinAngle = -50, kFlightMaxAngle = 60;
constexpr int kGroundMinAngle = 5, kGroundMaxAngle = 5;
// The robot's root bone pitches forward about its sideways axis (its own y runs up the spine).
constexpr glm::vec3 kTiltAxis{1, 0, 0};

glm::vec3 worldUp() { return {0, 1, 0}; }

}  // namespace

// Climbing has no check here because modeSwitches tests `animCtrl.climb` before using it.
void HeroCtrl::checkSetup(sky::SetupCheck& check) const {
  if (!animCtrl.baseC) check.fail("animCtrl.baseC", "is empty");
  if (!animCtrl.fly) check.fail("animCtrl.fly", "is empty");
  if (!animCtrl.baseCWithPersonInHand) check.fail("animCtrl.baseCWithPersonInHand", "is empty");
  if (!animCtrl.flyWithPersonInHand) check.fail("animCtrl.flyWithPersonInHand", "is empty");
}

void HeroCtrl::onStart() {
  sky::GameObject& self = gameObject();
  state_->a = self.get<sky::Animator>();
  state_->col = self.get<sky::CapsuleCollider>();
  state_->rb = self.get<sky::Rigidbody>();
  state_->extension = self.get<HeroControllerExtension>();
  state_->heroCamera = self.get<HeroCamera>();
  if (state_->a) {
    state_->a->speed = animSpeed;
    // rootMotion uses the animator without a null check, which holds because it is called only
    // from this callback.
    state_->a->onAnimatorMove = [this] { rootMotion(); };
    if (state_->a->layerCount() > 1) state_->a->setLayerWeight(1, 1);
  }
  if (!rootBone)
    sky::log::warn(
        "Root Bone not assigned! -  Please assign your character's root bone to the Root Bone field");
  if (state_->rb) {
    state_->rb->setMass(3);
    // Turning is done through the transform, so physics must not tip the robot over.
    state_->rb->freezeRotation(true);
  }
  if (auto* world = engine().service<sky::PhysicsWorld>())
    world->ignoreLayerCollision(kRobotLayer, kBalanceLayer);
  state_->cacheDist = climbCheckDistance;
  state_->cam = scene().findWithTag(tags::kMainCamera);

  makeRagdollPassive();

  liftVector = {0, 2, 0};
  startSequence("weaponCycle", weaponCycle());
}

void HeroCtrl::onFixedUpdate() {
  mapInput();
  if (!state_->a) return;
  // Must come before the steps below, which choose their branches by `grounded`.
  checkGround();
  const double dt = time().deltaTime;
  state_->a->setFloat(P::kAxisY, v, setFloatDampTime, dt);
  state_->a->setFloat(P::kAxisX, h, setFloatDampTime, dt);
  state_->a->setBool(P::kGrounded, state_->grounded);
  if (baseState == BaseState::Fly)
    flightStep(dt);
  else
    baseStep(dt);
}

void HeroCtrl::mapInput() {
  const sky::Input* input = engine().service<sky::Input>();
  if (!input) return;  // nothing to read: the inputs stay as other components left them
  using sky::Key;
  doLShift = input->key(Key::LeftShift);
  // Holding the shift key frees the drag from turning the robot.
  mX = doLShift ? 0 : input->axis(in::kHorizontalTouch);
  h = input->axis(in::kHorizontal);
  v = input->axis(in::kVertical);
  // Presses go through the per-step calls because this runs in the fixed step and not once a
  // frame.
  doJumpDown = input->buttonDownForStep(in::kJump);
  doFwd = input->keyDownForStep(Key::W);
  doBack = input->keyDownForStep(Key::S);
  doLeft = input->keyDownForStep(Key::A);
  doRight = input->keyDownForStep(Key::D);
  doNextWeapon = input->keyDownForStep(Key::Q);
  doClimb = input->keyDownForStep(Key::E);
  doWalk = input->keyDownForStep(Key::X);
  doSprint = input->keyDownForStep(Key::LeftShift);
  doSneak = input->keyDownForStep(Key::V);
  doDance1 = input->keyDownForStep(Key::H);
  doDance2 = input->keyDownForStep(Key::J);
  doDance3 = input->keyDownForStep(Key::K);
  doPullLever = input->keyDownForStep(Key::L);
  doPushButton = input->keyDownForStep(Key::P);
  doThrow = input->keyDownForStep(Key::G);
}

void HeroCtrl::checkGround() {
  // Cleared first, so without a physics world the robot counts as airborne.
  state_->groundHit.reset();
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (world) {
    const sky::Transform& hero = transform();
    const float centreHeight = state_->col ? state_->col->center().y : 0.0f;
    // The ray starts at the capsule's centre, so `groundedDistance` includes the way down to the
    // feet. With the centre 3 above the pivot, a distance of 3.2 reaches 0.2 below the pivot.
    state_->groundHit = world->raycast(hero.position() + hero.up() * centreHeight, -hero.up(),
                                       groundedDistance, groundLayers);
  }
  state_->grounded = state_->groundHit.has_value();
}

void HeroCtrl::turn(float degrees) {
  // Multiplying on the right turns about the robot's own up axis; normalizing stops rounding
  // errors from building up over many steps.
  transform().localRotation =
      glm::normalize(transform().localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

// For a step of 0.02 s, an input of 2 and a `rotSpeed` of 100 this gives 2 degrees.
float HeroCtrl::groundTurn(double dt) const { return static_cast<float>(dt) * mX * rotSpeed * 0.5f; }

void HeroCtrl::baseStep(double dt) {
  // A false result ends the step here: no ground or air handling and no flag resets.
  if (!modeSwitches()) return;

  if (canEvade && !state_->doubleTapWatchRunning) startSequence("doubleTapWatch", doubleTapWatch());
  ragdollCheck();

  // One snapshot serves the whole step, so flags set further down do not change what the later
  // checks see.
  state_->st = state_->a->currentStateInfo(0);
  if (!state_->grounded)
    airborne(dt);
  else
    onGround(dt);
  // One-shot flags stay up while layer 0 is blending and are cleared once it has settled.
  if (state_->a->isInTransition(0)) return;
  oneShotResets();
}

// At most one switch is made per step, and the order of the tests is their priority.
bool HeroCtrl::modeSwitches() {
  if (doNextWeapon && state_->canNextWeapon) {
    startSequence("weaponCycle", weaponCycle());
  } else if (doCombat && state_->canDrawHolster) {
    if (weaponState == WeaponState::None) return false;
    baseState = BaseState::Combat;
  } else if (doDance1 || doDance2 || doDance3) {
    state_->a->setBool(P::kDance, true);
    state_->a->setInt(P::kRandomM, doDance1 ? 1 : doDance2 ? 2 : 3);
  } else if (doPullLever) {
    state_->a->setBool(P::kPull, true);
  } else if (doPushButton) {
    state_->a->setBool(P::kPush, true);
  } else if (doThrow) {
    state_->a->setBool(P::kThrow, true);
  } else if (doFly && !state_->isFlying && !state_->isNotFlying) {
    // `doFly` stays true for about 0.1 s, which can span several steps. Without this mark,
    // flightStep would take the same pulse as the order to land.
    state_->isFlying = true;
    if (!canFly) return false;
    takeOff();
  } else if (doClimb) {
    if (!canClimb) return false;
    if (animCtrl.climb && climbableAhead()) {
      swapAnimator(animCtrl.climb);
      baseState = BaseState::Climb;
    }
  }
  return true;
}

void HeroCtrl::takeOff() {
  if (state_->rb) {
    state_->rb->setUseGravity(false);
    // Replaces whatever velocity the robot had, so each take-off rises straight up at the same
    // speed.
    state_->rb->setVelocity({0, kTakeOffSpeed, 0});
  }
  state_->a->setBool(P::kJump, true);
  if (baseState == BaseState::Base && SoundManager::instance) SoundManager::instance->PlayFlyTakeOffSound();
  setFlyParticles(true);
  // Either controller is enough to enter flight; if the chosen one is empty, swapAnimator keeps
  // the present one. With neither, the robot stays in its base state.
  if (animCtrl.fly || animCtrl.flyWithPersonInHand) {
    swapAnimator(isPersonInHand ? animCtrl.flyWithPersonInHand : animCtrl.fly);
    baseState = BaseState::Fly;
  }
}

void HeroCtrl::airborne(double dt) {
  // Here `groundTime` counts time in the air. Starting from 0, landing is allowed after about 0.2
  // s, so a brief loss of contact does not play a landing, and counting stops just past 0.3.
  if (state_->groundTime <= 0.3f) {
    state_->groundTime += static_cast<float>(dt);
    state_->a->setBool(P::kCanLand, state_->groundTime >= 0.2f);
  }
  if (canRotate) turn(groundTurn(dt));
  wallRunCheck();
  if (state_->jumpOffNext) {
    state_->a->setBool(P::kJump, true);
    state_->jumpOffNext = false;
  }
}

void HeroCtrl::onGround(double dt) {
  if (doJumpDown && canJump && !state_->st.isTag(S::kJumpTag) && !state_->st.isTag(S::kLandTag)) {
    state_->a->setBool(P::kJump, true);
    // A ledge jump sets the flag but keeps the body's velocity.
    if (!state_->st.isTag(S::kLedgeJumpTag) && state_->rb)
      state_->rb->setVelocity(transform().up() * jumpHeight);
  }
  // Root motion does the walking, so sideways velocity is dropped to keep it from adding to that.
  // The vertical part stays, which lets the jump speed set just above through.
  if (state_->rb && !state_->rb->isKinematic()) {
    const glm::vec3 velocity = state_->rb->velocity();
    state_->rb->setVelocity({0, velocity.y, 0});
  }
  if (canRotate && !doLShift) turn(groundTurn(dt));

  if (weaponState != WeaponState::None) {
    bool attacked = false;
    if (doAtk1Down && !state_->st.isName(S::kPunch1)) {
      state_->a->setBool(P::kAttack1, true);
      attacked = true;
    } else if (doAtk2Down && !state_->st.isName(S::kKick1)) {
      state_->a->setBool(P::kAttack2, true);
      attacked = true;
    }
    // An attack ends any gait, so the robot does not walk on by itself afterwards.
    if (attacked) {
      state_->a->setBool(P::kWalking, false);
      state_->a->setBool(P::kSprinting, false);
      state_->a->setBool(P::kSneaking, false);
    }
  }

  // Gait toggles: pressing the key of the gait already running leaves it.
  auto toggleGait = [this](const char* gait, const char* state, const char* other1, const char* other2) {
    // Decided by the state that is playing, not by the flag: sprint pressed in the walk tree turns
    // sprinting on and the other two off.
    if (state_->st.isName(state)) {
      state_->a->setBool(gait, false);
    } else {
      state_->a->setBool(gait, true);
      state_->a->setBool(other1, false);
      state_->a->setBool(other2, false);
    }
  };
  if (doWalk)
    toggleGait(P::kWalking, S::kWalkTree, P::kSneaking, P::kSprinting);
  else if (doSprint)
    toggleGait(P::kSprinting, S::kSprintTree, P::kWalking, P::kSneaking);
  else if (doSneak)
    toggleGait(P::kSneaking, S::kSneakTree, P::kWalking, P::kSprinting);

  state_->a->setBool(P::kBalancing, state_->groundHit && state_->groundHit->gameObject &&
                                        state_->groundHit->gameObject->layer == kBalanceLayer);

  // After a hop too short to allow landing, the count goes on from its air time and allows it at
  // 0.4 s. The next grounded step then sets the count back to 0 for the next jump.
  if (!state_->a->getBool(P::kCanLand)) {
    state_->groundTime += static_cast<float>(dt);
    if (state_->groundTime >= 0.4f) state_->a->setBool(P::kCanLand, true);
  } else {
    state_->groundTime = 0;
  }
}

// Lowers each trigger-like flag once its state has been reached; left up, it could start the same
// move again.
void HeroCtrl::oneShotResets() {
  if (state_->st.isTag(S::kJumpTag) || state_->st.isTag(S::kLedgeJumpTag)) {
    state_->a->setBool(P::kJump, false);
  } else if (state_->st.isTag(S::kDanceTag)) {
    state_->a->setBool(P::kDance, false);
  } else if (state_->st.isTag(S::kActionTag)) {
    state_->a->setBool(P::kPull, false);
    state_->a->setBool(P::kPush, false);
    state_->a->setBool(P::kThrow, false);
  } else if (state_->st.isTag(S::kStandUpTag)) {
    state_->a->setInt(P::kRandomM, 3);
    state_->a->setBool(P::kStandUp, false);
  }
  // Releasing the button lets the first punch end alone once it is 70% through. Holding it keeps
  // the flag up until the second punch, which clears it in any case. Kicks work the same way.
  if ((state_->st.isName(S::kPunch1) && state_->st.normalizedTime > 0.7 && !doAtk1) ||
      state_->st.isName(S::kPunch2))
    state_->a->setBool(P::kAttack1, false);
  if ((state_->st.isName(S::kKick1) && state_->st.normalizedTime > 0.7 && !doAtk2) ||
      state_->st.isName(S::kKick2))
    state_->a->setBool(P::kAttack2, false);
  if (state_->st.isTag(S::kEvadeTag)) {
    for (const char* evade : {P::kEvadeF, P::kEvadeB, P::kEvadeL, P::kEvadeR})
      state_->a->setBool(evade, false);
  }
  // Wall run flags wait for ground contact, since the run itself takes place in the air.
  if (state_->st.isTag(S::kWallRunTag) && state_->grounded) {
    for (const char* wallRun : {P::kWallRunL, P::kWallRunR, P::kWallRunUp})
      state_->a->setBool(wallRun, false);
  }
}

void HeroCtrl::flightStep(double dt) {
  if (state_->rb) state_->rb->setDrag(flyDrag);
  if (mX != 0) turn(mX * static_cast<float>(dt) * diveRotSpeed * 5);

  // Landing needs a pulse that StopFlying began by clearing `isFlying`. It also set `isNotFlying`,
  // which keeps the base step from reading the rest of that pulse as a new take-off.
  if (doFly && !state_->isFlying) {
    if (state_->rb) state_->rb->setUseGravity(true);
    setFlyParticles(false);
    if (animCtrl.baseC || animCtrl.baseCWithPersonInHand) {
      if (state_->rb) state_->rb->setDrag(baseDrag);
      swapAnimator(isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC);
      baseState = BaseState::Base;
    }
  }

  if (h == 0 && v == 0) return;  // no input: the drag slows the robot to a hover
  const glm::vec3 lookForward = state_->cam ? state_->cam->transform().forward() : transform().forward();
  // Sideways follows the robot but forward follows the camera, so pushing forward while looking up
  // climbs.
  const glm::vec3 direction = transform().right() * h + lookForward * v;
  if (state_->grounded) {
    state_->groundTime += static_cast<float>(dt);
    // Steering has no effect while the robot touches the ground; pressing on for more than 0.6 s
    // throws it clear. At 0.62 s the upward speed is 22 * 0.62, about 13.6.
    if (state_->groundTime > kGroundBounceAfter) {
      if (state_->rb)
        state_->rb->setVelocity(worldUp() * (kGroundBounceSpeed * std::min(state_->groundTime, 1.0f)));
      state_->groundTime = 0;
    }
  } else if (state_->rb && glm::length(direction) > 0) {
    // Normalized, so a slight push flies as fast as a full one.
    state_->rb->setVelocity(glm::normalize(direction) * flySpeed);
  }
}

void HeroCtrl::rootMotion() {
  // In flight, climbing and swimming the clips' own movement is ignored.
  if (baseState != BaseState::Base && baseState != BaseState::Combat) return;
  const glm::vec3 delta = state_->a->deltaPosition() * moveSpeed;
  if (state_->rb)
    state_->rb->movePosition(state_->rb->position() + delta);
  else
    transform().setPosition(transform().position() + delta);
  transform().localRotation = glm::normalize(transform().localRotation * state_->a->deltaRotation());
}

void HeroCtrl::onLateUpdate() {
  if (canSwim && baseState == BaseState::Swim)
    tilt(diveRotSpeed);
  else if (canFly && baseState == BaseState::Fly)
    tilt(flyRotSpeed);
}

void HeroCtrl::tilt(float rate) {
  const glm::vec3 camForward = state_->cam ? state_->cam->transform().forward() : transform().forward();
  const float cosine =
      std::clamp(glm::dot(glm::normalize(camForward), glm::normalize(transform().up())), -1.0f, 1.0f);
  // A level view is 90 degrees from the robot's up axis and gives a target of 0; looking 30
  // degrees down gives 120 and a target of 30. From 150 on, the target is a fixed 140, a full
  // dive.
  const float angle = glm::degrees(std::acos(cosine));
  float target = angle < 150 ? angle - 90 : 140;
  // Near the ground the lean eases back to upright instead of snapping.
  if (state_->grounded) target = 0;
  state_->curAngle +=
      (target - state_->curAngle) * std::clamp(static_cast<float>(time().deltaTime) * rate, 0.0f, 1.0f);
  // Looking up makes the angle negative, so the robot leans only forward.
  if (state_->curAngle > 5 && rootBone) {
    sky::Transform& bone = rootBone->transform();
    // Added on top of the bone's current pose, so it relies on the animator writing that pose anew
    // each frame; otherwise the leans would pile up.
    bone.localRotation =
        glm::normalize(bone.localRotation * glm::angleAxis(glm::radians(state_->curAngle), kTiltAxis));
  }
}

void HeroCtrl::swapAnimator(const Controller& controller) {
  // An empty controller leaves the present one running.
  if (controller && state_->a) state_->a->setController(controller);
}

void HeroCtrl::setFlyParticles(bool on) {
  if (state_->extension) state_->extension->SetFlyParticles(on);
}

void HeroCtrl::setCameraLimits(int minAngle, int maxAngle) {
  if (!state_->heroCamera) return;
  state_->heroCamera->minAngleY = minAngle;
  state_->heroCamera->maxAngleY = maxAngle;
}

// Called twice or more per take-off: first to begin the pulse, then by the sequence to check it.
// If the robot is still not in flight, another pulse begins; once it is, the event is raised.
void HeroCtrl::StartFlying() {
  setCameraLimits(kFlightMinAngle, kFlightMaxAngle);
  state_->isFlying = false;
  state_->isNotFlying = false;
  if (baseState == BaseState::Fly) {
    RobotFlyingStopped.raise();
    return;
  }
  setFlyParticles(true);
  doFly = !doFly;
  startSequence("IsFlyStarted", IsFlyStarted());
}

sky::Sequence HeroCtrl::IsFlyStarted() {
  // The wait has to span at least one fixed step, or the pulse would pass unseen.
  co_await sky::wait(kFlyPulse);
  // Undoes the flip made in StartFlying; the two must stay paired, as neither sets a fixed value.
  doFly = !doFly;
  StartFlying();
}

// Mirrors StartFlying: it pulses until flightStep has left flight, then raises the same event. On
// the ground it raises it at once.
void HeroCtrl::StopFlying() {
  setCameraLimits(kGroundMinAngle, kGroundMaxAngle);
  state_->isFlying = false;
  state_->isNotFlying = true;
  if (baseState == BaseState::Fly) {
    setFlyParticles(false);
    doFly = !doFly;
    startSequence("IsFlyStopped", IsFlyStopped());
  } else {
    RobotFlyingStopped.raise();
  }
}

sky::Sequence HeroCtrl::IsFlyStopped() {
  co_await sky::wait(kFlyPulse);
  doFly = !doFly;
  StopFlying();
}

void HeroCtrl::PickUpPerson() {
  // Works only under the plain base controller, so not in flight, while climbing or with a person
  // already in hand.
  if (!state_->a || !animCtrl.baseC || state_->a->controller() != animCtrl.baseC) return;
  isPersonInHand = !isPersonInHand;
  state_->a->setBool(P::kPickUp, true);
}

void HeroCtrl::GotoNormalMode() {
  StopFlying();
  // A flip and not a reset, so this is to be called only while a person is held. It takes effect
  // before the fixed step that lands, which then picks the controller for empty hands.
  isPersonInHand = !isPersonInHand;
  swapAnimator(animCtrl.baseC);
}

void HeroCtrl::SetPickUpAnimValue(bool value) {
  if (state_->a) state_->a->setBool(P::kPickUp, value);
}

// Kept apart from PickUpPerson, which needs the plain base controller still in place; this swap
// therefore comes after it.
void HeroCtrl::ChangeAnimator() { swapAnimator(animCtrl.baseCWithPersonInHand); }
