/*
 * Drives the robot in fixed steps: reads the input, probes the ground, feeds the animator, then
 * runs either flightStep or, for every other baseState, baseStep. On foot the animator's root
 * motion moves the body, while in flight its velocity is set directly. StartFlying and StopFlying
 * do not change the mode themselves: they pulse doFly, the next fixed step acts on it, and
 * isFlying and isNotFlying keep one pulse from being taken twice. groundTime is shared by the
 * landing delay and the bounce in flight.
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
// Equal limits leave the third-person camera a single vertical angle, 5 degrees down.
constexpr int kGroundMinAngle = 5, kGroundMaxAngle = 5;
// The robot's root bone pitches forward about its sideways axis (its own y runs up the spine).
constexpr glm::vec3 kTiltAxis{1, 0, 0};

glm::vec3 worldUp() { return {0, 1, 0}; }

}  // namespace

void HeroCtrl::handles(sky::HandleFields& fields) const {
  fields.optional("weapons.sword_Hand", weapons.sword_Hand)
      .optional("weapons.sword_Holster", weapons.sword_Holster)
      .optional("weapons.bow_Hand", weapons.bow_Hand)
      .optional("weapons.bow_Holster", weapons.bow_Holster)
      .optional("weapons.bow_Quiver", weapons.bow_Quiver)
      .optional("weapons.rifle_Hand", weapons.rifle_Hand)
      .optional("weapons.rifle_Holster", weapons.rifle_Holster)
      .optional("weapons.pistol_Hand", weapons.pistol_Hand)
      .optional("weapons.pistol_Holster", weapons.pistol_Holster)
      .optional("rootBone", rootBone);
}

// The climb controller is not demanded, because modeSwitches tests it before use.
void HeroCtrl::checkSetup(sky::SetupCheck& check) const {
  if (!animCtrl.baseC) check.fail("animCtrl.baseC", "is empty");
  if (!animCtrl.fly) check.fail("animCtrl.fly", "is empty");
  if (!animCtrl.baseCWithPersonInHand) check.fail("animCtrl.baseCWithPersonInHand", "is empty");
  if (!animCtrl.flyWithPersonInHand) check.fail("animCtrl.flyWithPersonInHand", "is empty");
}

// Every component found here may be missing, and later code tests these pointers before use. The
// lookups come first because the setup below and the later steps work through them.
void HeroCtrl::onStart() {
  State& s = *state_;
  sky::GameObject& self = gameObject();
  s.a = self.get<sky::Animator>();
  s.col = self.get<sky::CapsuleCollider>();
  s.rb = self.get<sky::Rigidbody>();
  s.extension = self.get<HeroControllerExtension>();
  s.heroCamera = self.get<HeroCamera>();
  if (s.a) {
    s.a->setSpeed(animSpeed);
    // From here on the animator hands its movement to rootMotion, which decides by baseState
    // whether to apply it.
    s.a->setOnAnimatorMove([this] { rootMotion(); });
    if (s.a->layerCount() > 1) s.a->setLayerWeight(1, 1);
  }
  if (!rootBone)
    sky::log::warn(
        "Root Bone not assigned! -  Please assign your character's root bone to the Root Bone field");
  if (s.rb) {
    s.rb->setMass(3);
    s.rb->freezeRotation(true);
  }
  if (auto* world = engine().service<sky::PhysicsWorld>())
    world->ignoreLayerCollision(kRobotLayer, kBalanceLayer);
  s.cacheDist = climbCheckDistance;
  // Without a tagged camera, flight steers and tilts by the robot's own forward direction.
  s.cam = scene().findWithTag(tags::kMainCamera);

  makeRagdollPassive();

  liftVector = {0, 2, 0};
  startSequence("weaponCycle", weaponCycle());
}

// The order matters: the ground probe must come before the step, since Grounded, the landing delay
// and the bounce all use its result. Without an animator only the input is read.
void HeroCtrl::onFixedUpdate() {
  State& s = *state_;
  mapInput();
  if (!s.a) return;
  checkGround();
  const double dt = time().deltaTime;
  s.a->setFloat(P::kAxisY, v, setFloatDampTime, dt);
  s.a->setFloat(P::kAxisX, h, setFloatDampTime, dt);
  s.a->setBool(P::kGrounded, s.grounded);
  if (baseState == BaseState::Fly)
    flightStep(dt);
  else
    baseStep(dt);
}

void HeroCtrl::mapInput() {
  const sky::Input* input = engine().service<sky::Input>();
  if (!input) return;  // nothing to read: the inputs stay as other components left them
  using sky::Key;
  // Shift is read first because it silences the sideways drag, so the robot does not turn while it
  // is held. doFly, doCombat and the attack flags are not read here, so a value set elsewhere
  // lasts from step to step.
  doLShift = input->key(Key::LeftShift);
  mX = doLShift ? 0 : input->axis(in::kHorizontalTouch);
  h = input->axis(in::kHorizontal);
  v = input->axis(in::kVertical);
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
  State& s = *state_;
  // Cleared first so that a hit from an earlier step cannot count as ground when there is no
  // physics world.
  s.groundHit.reset();
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (world) {
    const sky::Transform& hero = transform();
    // The ray starts at the collider's centre height, so groundedDistance has to cover the way
    // down to the feet as well. Without a collider it starts at the robot's origin.
    const float centreHeight = s.col ? s.col->center().y : 0.0f;
    s.groundHit = world->raycast(hero.position() + hero.up() * centreHeight, -hero.up(), groundedDistance,
                                 groundLayers);
  }
  s.grounded = s.groundHit.has_value();
}

void HeroCtrl::turn(float degrees) {
  // Multiplying on the right turns the robot about its own upright axis. Normalizing keeps
  // rounding errors from building up over many steps.
  transform().localRotation =
      glm::normalize(transform().localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

float HeroCtrl::groundTurn(double dt) const { return static_cast<float>(dt) * mX * rotSpeed * 0.5f; }

void HeroCtrl::baseStep(double dt) {
  State& s = *state_;
  // False ends the step before any movement or animator reset. A take-off returns true, so the
  // rest of this step still runs once after baseState has become Fly.
  if (!modeSwitches()) return;

  // One watch at a time; a watch stopped with the robot (switched off) is started again.
  if (canEvade && !isSequenceRunning("doubleTapWatch")) startSequence("doubleTapWatch", doubleTapWatch());
  ragdollCheck();

  s.st = s.a->currentStateInfo(0);
  if (!s.grounded)
    airborne(dt);
  else
    onGround(dt);
  // The resets wait until the blend is over, so a request is not judged by a state that is being
  // left or entered.
  if (s.a->isInTransition(0)) return;
  oneShotResets();
}

// One switch at most is handled per step, and the order of the branches is their priority: a
// weapon change hides a dance pressed in the same step.
bool HeroCtrl::modeSwitches() {
  State& s = *state_;
  if (doNextWeapon && !isSequenceRunning("weaponCycle")) {  // its 0.3 s wait spaces the presses
    startSequence("weaponCycle", weaponCycle());
  } else if (doCombat && s.canDrawHolster) {
    if (weaponState == WeaponState::None) return false;
    baseState = BaseState::Combat;
  } else if (doDance1 || doDance2 || doDance3) {
    s.a->setBool(P::kDance, true);
    s.a->setInt(P::kRandomM, doDance1 ? 1 : doDance2 ? 2 : 3);
  } else if (doPullLever) {
    s.a->setBool(P::kPull, true);
  } else if (doPushButton) {
    s.a->setBool(P::kPush, true);
  } else if (doThrow) {
    s.a->setBool(P::kThrow, true);
  } else if (doFly && !s.isFlying && !s.isNotFlying) {
    // Set before taking off because doFly stays true for the rest of its pulse. Without it the
    // next flightStep would read the same pulse as the order to land.
    s.isFlying = true;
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
  State& s = *state_;
  if (s.rb) {
    // Flight holds its height without gravity; the landing branch of flightStep switches it back
    // on.
    s.rb->setUseGravity(false);
    s.rb->setVelocity({0, kTakeOffSpeed, 0});
  }
  s.a->setBool(P::kJump, true);
  if (baseState == BaseState::Base && SoundManager::instance)
    SoundManager::instance->PlayFlyTakeOffSound(transform().position());
  setFlyParticles(true);
  // One of the two controllers is enough to enter flight. If the one needed is empty, swapAnimator
  // keeps the current one.
  if (animCtrl.fly || animCtrl.flyWithPersonInHand) {
    swapAnimator(isPersonInHand ? animCtrl.flyWithPersonInHand : animCtrl.fly);
    baseState = BaseState::Fly;
  }
}

void HeroCtrl::airborne(double dt) {
  State& s = *state_;
  // Landing is allowed only after 0.2 s in the air, about ten steps of 0.02 s. The count stops
  // soon after 0.3, and from then on CanLand is left as it is.
  if (s.groundTime <= 0.3f) {
    s.groundTime += static_cast<float>(dt);
    s.a->setBool(P::kCanLand, s.groundTime >= 0.2f);
  }
  if (canRotate) turn(groundTurn(dt));
  wallRunCheck();
  // The request is used up here, so it gives one jump.
  if (s.jumpOffNext) {
    s.a->setBool(P::kJump, true);
    s.jumpOffNext = false;
  }
}

void HeroCtrl::onGround(double dt) {
  State& s = *state_;
  if (doJumpDown && canJump && !s.st.isTag(S::kJumpTag) && !s.st.isTag(S::kLandTag)) {
    s.a->setBool(P::kJump, true);
    // jumpHeight serves as an upward speed. A ledge jump sets the flag but gets no push from here.
    if (!s.st.isTag(S::kLedgeJumpTag) && s.rb) s.rb->setVelocity(transform().up() * jumpHeight);
  }
  // Sideways speed is dropped because root motion carries the robot on the ground. The vertical
  // part stays, so a jump started just above survives.
  if (s.rb && !s.rb->isKinematic()) {
    const glm::vec3 velocity = s.rb->velocity();
    s.rb->setVelocity({0, velocity.y, 0});
  }
  if (canRotate && !doLShift) turn(groundTurn(dt));

  if (weaponState != WeaponState::None) {
    bool attacked = false;
    // A press during the first punch is ignored here. The combo goes on by holding the button,
    // which oneShotResets checks.
    if (doAtk1Down && !s.st.isName(S::kPunch1)) {
      s.a->setBool(P::kAttack1, true);
      attacked = true;
    } else if (doAtk2Down && !s.st.isName(S::kKick1)) {
      s.a->setBool(P::kAttack2, true);
      attacked = true;
    }
    if (attacked) {
      s.a->setBool(P::kWalking, false);
      s.a->setBool(P::kSprinting, false);
      s.a->setBool(P::kSneaking, false);
    }
  }

  // Gait toggles: pressing the key of the gait already running leaves it.
  auto toggleGait = [&s](const char* gait, const char* state, const char* other1, const char* other2) {
    // This asks which state is playing, not whether the flag is set. A second press before the
    // gait's state is reached therefore sets the flag again instead of clearing it.
    if (s.st.isName(state)) {
      s.a->setBool(gait, false);
    } else {
      s.a->setBool(gait, true);
      s.a->setBool(other1, false);
      s.a->setBool(other2, false);
    }
  };
  if (doWalk)
    toggleGait(P::kWalking, S::kWalkTree, P::kSneaking, P::kSprinting);
  else if (doSprint)
    toggleGait(P::kSprinting, S::kSprintTree, P::kWalking, P::kSneaking);
  else if (doSneak)
    toggleGait(P::kSneaking, S::kSneakTree, P::kWalking, P::kSprinting);

  s.a->setBool(P::kBalancing,
               s.groundHit && s.groundHit->gameObject && s.groundHit->gameObject->layer == kBalanceLayer);

  // After a short hop the count goes on from its value in the air: landing at 0.1 s takes another
  // 0.3 s before CanLand is set. The step after that puts the count back to 0 for the next jump.
  if (!s.a->getBool(P::kCanLand)) {
    s.groundTime += static_cast<float>(dt);
    if (s.groundTime >= 0.4f) s.a->setBool(P::kCanLand, true);
  } else {
    s.groundTime = 0;
  }
}

// These flags work as requests: each is cleared only once the animator is seen in the state it
// asked for. Clearing it earlier could lose the move.
void HeroCtrl::oneShotResets() {
  State& s = *state_;
  if (s.st.isTag(S::kJumpTag) || s.st.isTag(S::kLedgeJumpTag)) {
    s.a->setBool(P::kJump, false);
  } else if (s.st.isTag(S::kDanceTag)) {
    s.a->setBool(P::kDance, false);
  } else if (s.st.isTag(S::kActionTag)) {
    s.a->setBool(P::kPull, false);
    s.a->setBool(P::kPush, false);
    s.a->setBool(P::kThrow, false);
  } else if (s.st.isTag(S::kStandUpTag)) {
    s.a->setInt(P::kRandomM, 3);
    s.a->setBool(P::kStandUp, false);
  }
  // Past 70 percent of the first punch, a released button clears Attack1 and ends the combo. A
  // held one leaves it set until the second punch, which always clears it. The kicks below work
  // the same way.
  if ((s.st.isName(S::kPunch1) && s.st.normalizedTime > 0.7 && !doAtk1) || s.st.isName(S::kPunch2))
    s.a->setBool(P::kAttack1, false);
  if ((s.st.isName(S::kKick1) && s.st.normalizedTime > 0.7 && !doAtk2) || s.st.isName(S::kKick2))
    s.a->setBool(P::kAttack2, false);
  if (s.st.isTag(S::kEvadeTag)) {
    for (const char* evade : {P::kEvadeF, P::kEvadeB, P::kEvadeL, P::kEvadeR}) s.a->setBool(evade, false);
  }
  // Wall-run flags outlast the state's start and are dropped only when the ground is found again.
  if (s.st.isTag(S::kWallRunTag) && s.grounded) {
    for (const char* wallRun : {P::kWallRunL, P::kWallRunR, P::kWallRunUp}) s.a->setBool(wallRun, false);
  }
}

void HeroCtrl::flightStep(double dt) {
  State& s = *state_;
  if (s.rb) s.rb->setDrag(flyDrag);
  if (mX != 0) turn(mX * static_cast<float>(dt) * diveRotSpeed * 5);

  // This is the pulse from StopFlying, which clears isFlying first. Base drag is set after the
  // flight drag above, so it is the value that stays once baseStep takes over.
  if (doFly && !s.isFlying) {
    if (s.rb) s.rb->setUseGravity(true);
    setFlyParticles(false);
    if (animCtrl.baseC || animCtrl.baseCWithPersonInHand) {
      if (s.rb) s.rb->setDrag(baseDrag);
      swapAnimator(isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC);
      baseState = BaseState::Base;
    }
  }

  if (h == 0 && v == 0) return;  // no input: the drag slows the robot to a hover
  const glm::vec3 lookForward = s.cam ? s.cam->transform().forward() : transform().forward();
  // Sideways follows the robot and forward follows the view, so pushing forward while looking down
  // dives.
  const glm::vec3 direction = transform().right() * h + lookForward * v;
  if (s.grounded) {
    // Only steps with stick input get here and count. With steps of 0.02 s from zero, the bounce
    // comes at about 0.62 s with an upward speed near 13.6.
    s.groundTime += static_cast<float>(dt);
    if (s.groundTime > kGroundBounceAfter) {
      if (s.rb) s.rb->setVelocity(worldUp() * (kGroundBounceSpeed * std::min(s.groundTime, 1.0f)));
      s.groundTime = 0;
    }
  } else if (s.rb && glm::length(direction) > 0) {
    // Normalizing gives full flySpeed however lightly the stick is pushed. The length test above
    // keeps a zero direction from being divided by its own length.
    s.rb->setVelocity(glm::normalize(direction) * flySpeed);
  }
}

void HeroCtrl::rootMotion() {
  State& s = *state_;
  // In the other modes the clip's own movement is thrown away, so in flight it does not add to the
  // velocity set by flightStep.
  if (baseState != BaseState::Base && baseState != BaseState::Combat) return;
  const glm::vec3 delta = s.a->deltaPosition() * moveSpeed;
  if (s.rb)
    s.rb->movePosition(s.rb->position() + delta);
  else
    transform().setPosition(transform().position() + delta);
  transform().localRotation = glm::normalize(transform().localRotation * s.a->deltaRotation());
}

void HeroCtrl::onLateUpdate() {
  if (canSwim && baseState == BaseState::Swim)
    tilt(diveRotSpeed);
  else if (canFly && baseState == BaseState::Fly)
    tilt(flyRotSpeed);
}

// Leans the root bone towards the view. A level view is 90 degrees from the robot's up and gives
// 0, a view 30 degrees down gives 30, and from 60 degrees down the target jumps to 140 for a dive.
// On the ground the target is 0, so the robot eases upright.
void HeroCtrl::tilt(float rate) {
  State& s = *state_;
  const glm::vec3 camForward = s.cam ? s.cam->transform().forward() : transform().forward();
  // Rounding can push the dot product just past 1, where acos has no result.
  const float cosine =
      std::clamp(glm::dot(glm::normalize(camForward), glm::normalize(transform().up())), -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  float target = angle < 150 ? angle - 90 : 140;
  if (s.grounded) target = 0;
  s.curAngle += (target - s.curAngle) * std::clamp(static_cast<float>(time().deltaTime) * rate, 0.0f, 1.0f);
  // Looking up gives a negative angle, which is never applied. The lean is multiplied onto the
  // bone's present rotation, so it relies on the animation writing that bone anew each frame;
  // otherwise the leans would add up.
  if (s.curAngle > 5 && rootBone) {
    sky::Transform& bone = rootBone->transform();
    bone.localRotation =
        glm::normalize(bone.localRotation * glm::angleAxis(glm::radians(s.curAngle), kTiltAxis));
  }
}

// An empty controller is ignored, so callers can pass an optional one without losing the animator
// they have.
void HeroCtrl::swapAnimator(const Controller& controller) {
  if (controller && state_->a) state_->a->setController(controller);
}

void HeroCtrl::setFlyParticles(bool on) {
  if (state_->extension) state_->extension->SetFlyParticles(on);
}

void HeroCtrl::setCameraLimits(int minAngle, int maxAngle) {
  State& s = *state_;
  if (!s.heroCamera) return;
  s.heroCamera->minAngleY = minAngle;
  s.heroCamera->maxAngleY = maxAngle;
}

// Runs again after each pulse until baseState is Fly, and only then raises the channel. If the
// take-off did not happen, another pulse of 0.1 s follows.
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
  co_await sky::wait(kFlyPulse);
  // doFly has to drop before StartFlying clears isFlying, or the rest of the pulse would count as
  // an order to land.
  doFly = !doFly;
  StartFlying();
}

void HeroCtrl::StopFlying() {
  setCameraLimits(kGroundMinAngle, kGroundMaxAngle);
  state_->isFlying = false;
  // Stays set until StartFlying. It stops baseStep from taking off again on the same pulse, which
  // is still true for a few steps after the landing.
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
  State& s = *state_;
  // A pick-up starts only from the plain ground controller, so not in flight or with the carrying
  // controller already in use. pickupAnimHandler finishes it by clearing PickUp and calling
  // ChangeAnimator.
  if (!s.a || !animCtrl.baseC || s.a->controller() != animCtrl.baseC) return;
  isPersonInHand = !isPersonInHand;
  s.a->setBool(P::kPickUp, true);
}

void HeroCtrl::GotoNormalMode() {
  StopFlying();
  // This flips the flag instead of clearing it, so it expects a person in hand. The landing itself
  // comes in a later fixed step, which then picks its controller by the new value.
  isPersonInHand = !isPersonInHand;
  swapAnimator(animCtrl.baseC);
}

void HeroCtrl::SetPickUpAnimValue(bool value) {
  if (state_->a) state_->a->setBool(P::kPickUp, value);
}

void HeroCtrl::ChangeAnimator() { swapAnimator(animCtrl.baseCWithPersonInHand); }
