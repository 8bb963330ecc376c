#include "hero/hero_ctrl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "audio/sound_manager.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace {

constexpr float kTakeOffSpeed = 5;          // straight up, units per second
constexpr float kGroundBounceAfter = 0.6f;  // seconds pressing into the ground in flight
constexpr float kGroundBounceSpeed = 22;    // upward speed of that bounce at full blend
constexpr double kFlyPulse = 0.1;           // how long doFly stays inverted
constexpr int kFlightMinAngle = -50, kFlightMaxAngle = 60;
constexpr int kGroundMinAngle = 5, kGroundMaxAngle = 5;
constexpr int kHeroLayer = 8, kBalanceLayer = 9;
// The robot's root bone pitches forward about its sideways axis (its own y runs up the spine).
constexpr glm::vec3 kTiltAxis{1, 0, 0};

glm::vec3 worldUp() { return {0, 1, 0}; }

}  // namespace

void HeroCtrl::checkSetup(sky::SetupCheck& check) const {
  if (!animCtrl.baseC) check.fail("animCtrl.baseC", "is empty");
  if (!animCtrl.fly) check.fail("animCtrl.fly", "is empty");
  if (!animCtrl.baseCWithPersonInHand) check.fail("animCtrl.baseCWithPersonInHand", "is empty");
  if (!animCtrl.flyWithPersonInHand) check.fail("animCtrl.flyWithPersonInHand", "is empty");
}

void HeroCtrl::onStart() {
  sky::GameObject& self = gameObject();
  a = self.get<sky::Animator>();
  col = self.get<sky::CapsuleCollider>();
  rb = self.get<sky::Rigidbody>();
  extension = self.get<HeroControllerExtension>();
  heroCamera = self.get<HeroCamera>();
  if (a) {
    a->setSpeed(animSpeed);
    a->setOnAnimatorMove([this] { rootMotion(); });
    if (a->layerCount() > 1) a->setLayerWeight(1, 1);
  }
  if (!rootBone)
    sky::log::warn(
        "Root Bone not assigned! -  Please assign your character's root bone to the Root Bone field");
  if (rb) {
    rb->setMass(3);
    rb->freezeRotation(true);
  }
  if (auto* world = engine().service<sky::PhysicsWorld>())
    world->ignoreLayerCollision(kHeroLayer, kBalanceLayer);
  cacheDist = climbCheckDistance;
  cam = scene().findWithTag("MainCamera");

  // The ragdoll parts start passive: every other body kinematic, every other collider a trigger.
  std::vector<sky::GameObject*> below{&self};
  while (!below.empty()) {
    sky::GameObject* part = below.back();
    below.pop_back();
    for (sky::GameObject* child : part->children()) below.push_back(child);
    if (part == &self) continue;
    if (auto* body = part->get<sky::Rigidbody>()) body->setKinematic(true);
    for (auto* collider : part->getAll<sky::Collider>()) collider->setTrigger(true);
  }

  liftVector = {0, 2, 0};
  startSequence("weaponCycle", weaponCycle());
}

void HeroCtrl::onFixedUpdate() {
  mapInput();
  if (!a) return;
  checkGround();
  const double dt = time().deltaTime;
  a->setFloat("AxisY", v, setFloatDampTime, dt);
  a->setFloat("AxisX", h, setFloatDampTime, dt);
  a->setBool("Grounded", grounded);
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
  mX = doLShift ? 0 : input->axis("Horizontal_Touch");
  h = input->axis("Horizontal");
  v = input->axis("Vertical");
  doJumpDown = input->buttonDownForStep("Jump");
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
  groundHit.reset();
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (world) {
    const sky::Transform& hero = transform();
    const float centreHeight = col ? col->center().y : 0.0f;
    groundHit = world->raycast(hero.position() + hero.up() * centreHeight, -hero.up(), groundedDistance,
                               groundLayers);
  }
  grounded = groundHit.has_value();
}

void HeroCtrl::turn(float degrees) {
  transform().localRotation =
      glm::normalize(transform().localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

float HeroCtrl::groundTurn(double dt) const { return static_cast<float>(dt) * mX * rotSpeed * 0.5f; }

void HeroCtrl::baseStep(double dt) {
  if (!modeSwitches()) return;

  if (canEvade && !doubleTapWatchRunning) startSequence("doubleTapWatch", doubleTapWatch());
  if (canRagdoll && baseState != BaseState::PhysX) {
    // `st` is still the previous step's state: a fall that has played long enough goes limp.
    const bool falling = st.isTag("Fall") && a->enabled();
    if (falling ? st.normalizedTime > startRagTime && !a->isInTransition(0) : startRagdoll)
      startRagdollMode();
  }

  st = a->currentStateInfo(0);
  if (!grounded)
    airborne(dt);
  else
    onGround(dt);
  if (a->isInTransition(0)) return;
  oneShotResets();
}

bool HeroCtrl::modeSwitches() {
  if (doNextWeapon && canNextWeapon) {
    startSequence("weaponCycle", weaponCycle());
  } else if (doCombat && canDrawHolster) {
    if (weaponState == WeaponState::None) return false;
    baseState = BaseState::Combat;
  } else if (doDance1 || doDance2 || doDance3) {
    a->setBool("Dance", true);
    a->setInt("RandomM", doDance1 ? 1 : doDance2 ? 2 : 3);
  } else if (doPullLever) {
    a->setBool("Pull", true);
  } else if (doPushButton) {
    a->setBool("Push", true);
  } else if (doThrow) {
    a->setBool("Throw", true);
  } else if (doFly && !isFlying && !isNotFlying) {
    isFlying = true;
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

bool HeroCtrl::climbableAhead() const {
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!world) return false;
  const sky::Transform& hero = transform();
  const auto hit = world->sphereCast(hero.position() + hero.up(), climbCheckRadius, hero.forward(), cacheDist,
                                     climbLayers);
  if (!hit || !hit->gameObject) return false;
  const std::string& name = hit->gameObject->name;
  for (const char* climbable :
       {"climbObject", "climbObjectTop", "climbObjectOh", "climbObjectTopOh", "climbWall", "climbArea"})
    if (name == climbable) return true;
  return false;
}

void HeroCtrl::startRagdollMode() {
  a->setAlwaysAnimate(true);
  a->setEnabled(false);
  if (rb) rb->setKinematic(true);
  baseState = BaseState::PhysX;
}

void HeroCtrl::takeOff() {
  if (rb) {
    rb->setUseGravity(false);
    rb->setVelocity({0, kTakeOffSpeed, 0});
  }
  a->setBool("Jump", true);
  if (baseState == BaseState::Base && SoundManager::instance) SoundManager::instance->PlayFlyTakeOffSound();
  setFlyParticles(true);
  if (animCtrl.fly || animCtrl.flyWithPersonInHand) {
    swapAnimator(isPersonInHand ? animCtrl.flyWithPersonInHand : animCtrl.fly);
    baseState = BaseState::Fly;
  }
}

void HeroCtrl::airborne(double dt) {
  if (groundTime <= 0.3f) {
    groundTime += static_cast<float>(dt);
    a->setBool("CanLand", groundTime >= 0.2f);
  }
  if (canRotate) turn(groundTurn(dt));
  wallRunCheck();
  if (jumpOffNext) {
    a->setBool("Jump", true);
    jumpOffNext = false;
  }
}

void HeroCtrl::wallRunCheck() {
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!canWallRun || v < 0.2f || !world) return;
  const sky::Transform& hero = transform();
  const glm::vec3 from = hero.position() + hero.up();
  const float reach = (col ? col->radius() : 0.5f) + 0.2f;
  const glm::vec3 forward = hero.forward(), right = hero.right();
  const auto touches = [&](glm::vec3 direction) {
    return world->raycast(from, glm::normalize(direction), reach, wallRunLayers).has_value();
  };
  if (touches(forward - right))
    a->setBool("WallRunL", true);
  else if (touches(forward + right))
    a->setBool("WallRunR", true);
  else if (touches(forward))
    a->setBool("WallRunUp", true);
  else
    return;
  if (doJumpDown) jumpOffNext = true;  // jump off the wall
}

void HeroCtrl::onTriggerEnter(sky::Collider& other) {
  if (!canSwim || baseState == BaseState::PhysX || other.gameObject().name != "WaterTrigger") return;
  if (rb) {
    rb->setUseGravity(false);
    rb->setVelocity({0, -5, 0});
  }
  if (animCtrl.swim) {
    swapAnimator(animCtrl.swim);
    baseState = BaseState::Swim;
  }
}

void HeroCtrl::onTriggerExit(sky::Collider& other) {
  if (other.gameObject().name != "WaterTrigger") return;
  if (rb) rb->setUseGravity(true);
  if (animCtrl.baseC || animCtrl.baseCWithPersonInHand) {
    if (rb) rb->setDrag(baseDrag);
    swapAnimator(isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC);
    baseState = BaseState::Base;
  }
}

void HeroCtrl::onGround(double dt) {
  if (doJumpDown && canJump && !st.isTag("Jump") && !st.isTag("Land")) {
    a->setBool("Jump", true);
    if (!st.isTag("LedgeJump") && rb) rb->setVelocity(transform().up() * jumpHeight);
  }
  if (rb && !rb->isKinematic()) {
    const glm::vec3 velocity = rb->velocity();
    rb->setVelocity({0, velocity.y, 0});
  }
  if (canRotate && !doLShift) turn(groundTurn(dt));

  if (weaponState != WeaponState::None) {
    bool attacked = false;
    if (doAtk1Down && !st.isName("PunchCombo.Punch1")) {
      a->setBool("Attack1", true);
      attacked = true;
    } else if (doAtk2Down && !st.isName("KickCombo.Kick1")) {
      a->setBool("Attack2", true);
      attacked = true;
    }
    if (attacked) {
      a->setBool("Walking", false);
      a->setBool("Sprinting", false);
      a->setBool("Sneaking", false);
    }
  }

  // Gait toggles: pressing the key of the gait already running leaves it.
  auto toggleGait = [this](const char* gait, const char* state, const char* other1, const char* other2) {
    if (st.isName(state)) {
      a->setBool(gait, false);
    } else {
      a->setBool(gait, true);
      a->setBool(other1, false);
      a->setBool(other2, false);
    }
  };
  if (doWalk)
    toggleGait("Walking", "WalkTree.TreeW", "Sneaking", "Sprinting");
  else if (doSprint)
    toggleGait("Sprinting", "SprintTree.TreeS", "Walking", "Sneaking");
  else if (doSneak)
    toggleGait("Sneaking", "SneakTree.TreeSn", "Walking", "Sprinting");

  a->setBool("Balancing",
             groundHit && groundHit->gameObject && groundHit->gameObject->layer == kBalanceLayer);

  if (!a->getBool("CanLand")) {
    groundTime += static_cast<float>(dt);
    if (groundTime >= 0.4f) a->setBool("CanLand", true);
  } else {
    groundTime = 0;
  }
}

void HeroCtrl::oneShotResets() {
  if (st.isTag("Jump") || st.isTag("LedgeJump")) {
    a->setBool("Jump", false);
  } else if (st.isTag("Dance")) {
    a->setBool("Dance", false);
  } else if (st.isTag("Action")) {
    a->setBool("Pull", false);
    a->setBool("Push", false);
    a->setBool("Throw", false);
  } else if (st.isTag("StandUp")) {
    a->setInt("RandomM", 3);
    a->setBool("StandUp", false);
  }
  if ((st.isName("PunchCombo.Punch1") && st.normalizedTime > 0.7 && !doAtk1) ||
      st.isName("PunchCombo.Punch2"))
    a->setBool("Attack1", false);
  if ((st.isName("KickCombo.Kick1") && st.normalizedTime > 0.7 && !doAtk2) || st.isName("KickCombo.Kick2"))
    a->setBool("Attack2", false);
  if (st.isTag("Evade")) {
    for (const char* evade : {"Evade_F", "Evade_B", "Evade_L", "Evade_R"}) a->setBool(evade, false);
  }
  if (st.isTag("WallRun") && grounded) {
    for (const char* wallRun : {"WallRunL", "WallRunR", "WallRunUp"}) a->setBool(wallRun, false);
  }
}

void HeroCtrl::flightStep(double dt) {
  if (rb) rb->setDrag(flyDrag);
  if (mX != 0) turn(mX * static_cast<float>(dt) * diveRotSpeed * 5);

  if (doFly && !isFlying) {
    if (rb) rb->setUseGravity(true);
    setFlyParticles(false);
    if (animCtrl.baseC || animCtrl.baseCWithPersonInHand) {
      if (rb) rb->setDrag(baseDrag);
      swapAnimator(isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC);
      baseState = BaseState::Base;
    }
  }

  if (h == 0 && v == 0) return;  // no input: the drag slows the robot to a hover
  const glm::vec3 lookForward = cam ? cam->transform().forward() : transform().forward();
  const glm::vec3 direction = transform().right() * h + lookForward * v;
  if (grounded) {
    groundTime += static_cast<float>(dt);
    if (groundTime > kGroundBounceAfter) {
      if (rb) rb->setVelocity(worldUp() * (kGroundBounceSpeed * std::min(groundTime, 1.0f)));
      groundTime = 0;
    }
  } else if (rb && glm::length(direction) > 0) {
    rb->setVelocity(glm::normalize(direction) * flySpeed);
  }
}

void HeroCtrl::rootMotion() {
  if (baseState != BaseState::Base && baseState != BaseState::Combat) return;
  const glm::vec3 delta = a->deltaPosition() * moveSpeed;
  if (rb)
    rb->movePosition(rb->position() + delta);
  else
    transform().setPosition(transform().position() + delta);
  transform().localRotation = glm::normalize(transform().localRotation * a->deltaRotation());
}

void HeroCtrl::onLateUpdate() {
  if (canSwim && baseState == BaseState::Swim)
    tilt(diveRotSpeed);
  else if (canFly && baseState == BaseState::Fly)
    tilt(flyRotSpeed);
}

void HeroCtrl::tilt(float rate) {
  const glm::vec3 camForward = cam ? cam->transform().forward() : transform().forward();
  const float cosine =
      std::clamp(glm::dot(glm::normalize(camForward), glm::normalize(transform().up())), -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  float target = angle < 150 ? angle - 90 : 140;
  if (grounded) target = 0;
  curAngle += (target - curAngle) * std::clamp(static_cast<float>(time().deltaTime) * rate, 0.0f, 1.0f);
  if (curAngle > 5 && rootBone) {
    sky::Transform& bone = rootBone->transform();
    bone.localRotation =
        glm::normalize(bone.localRotation * glm::angleAxis(glm::radians(curAngle), kTiltAxis));
  }
}

void HeroCtrl::swapAnimator(const Controller& controller) {
  if (controller && a) a->setController(controller);
}

void HeroCtrl::setFlyParticles(bool on) {
  if (extension) extension->SetFlyParticles(on);
}

void HeroCtrl::setCameraLimits(int minAngle, int maxAngle) {
  if (!heroCamera) return;
  heroCamera->minAngleY = minAngle;
  heroCamera->maxAngleY = maxAngle;
}

void HeroCtrl::StartFlying() {
  setCameraLimits(kFlightMinAngle, kFlightMaxAngle);
  isFlying = false;
  isNotFlying = false;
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
  doFly = !doFly;
  StartFlying();
}

void HeroCtrl::StopFlying() {
  setCameraLimits(kGroundMinAngle, kGroundMaxAngle);
  isFlying = false;
  isNotFlying = true;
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
  if (!a || !animCtrl.baseC || a->controller() != animCtrl.baseC) return;
  isPersonInHand = !isPersonInHand;
  a->setBool("PickUp", true);
}

void HeroCtrl::GotoNormalMode() {
  StopFlying();
  isPersonInHand = !isPersonInHand;
  swapAnimator(animCtrl.baseC);
}

void HeroCtrl::SetPickUpAnimValue(bool value) {
  if (a) a->setBool("PickUp", value);
}

void HeroCtrl::ChangeAnimator() { swapAnimator(animCtrl.baseCWithPersonInHand); }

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
  canNextWeapon = false;
  co_await sky::wait(0.3);
  canNextWeapon = true;
}

sky::Sequence HeroCtrl::doubleTapWatch() {
  doubleTapWatchRunning = true;
  while (!doFwd && !doBack && !doLeft && !doRight) co_await sky::nextFrame();
  const bool HeroCtrl::*tapped = doFwd    ? &HeroCtrl::doFwd
                                 : doBack ? &HeroCtrl::doBack
                                 : doLeft ? &HeroCtrl::doLeft
                                          : &HeroCtrl::doRight;
  const char* evade = tapped == &HeroCtrl::doFwd    ? "Evade_F"
                      : tapped == &HeroCtrl::doBack ? "Evade_B"
                      : tapped == &HeroCtrl::doLeft ? "Evade_L"
                                                    : "Evade_R";
  co_await sky::wait(0.1);  // let the first tap settle
  for (const double until = time().time + doubleTapSpeed; time().time < until; co_await sky::nextFrame()) {
    if (!(this->*tapped)) continue;
    if (a) a->setBool(evade, true);
    co_await sky::wait(1.0);  // cool-down
    break;
  }
  doubleTapWatchRunning = false;
}
