#pragma once
// The robot's movement controller: ground locomotion (driven by the animation's
// root motion) and flight. Every physics step it maps the input, checks the
// ground and runs one of its two stepped modes, the base step or the flight
// step. The other modes of the character kit it grew from (climb, swim, wall
// run, evade, kit weapons, ragdoll) keep their settings and entry rules, in
// hero_ctrl_modes.cpp; the robot never steers them.
//
// The public fields are the settings a scene gives it, and the inputs other
// components may write; what it learns while running (ground contact, cached
// parts, timers) starts afresh in a copy.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/animation/animator.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"
#include "state/layers.h"

class HeroCamera;
class HeroControllerExtension;

class HeroCtrl : public sky::Component {
 public:
  enum class BaseState { Base = 0, Climb = 1, Swim = 2, Fly = 3, Combat = 4, PhysX = 5 };
  enum class WeaponState { None = 0, Sword = 1, Bow = 2, Rifle = 3, Pistol = 4 };
  enum class ClimbState { Climb = 0, Top = 1, Corner = 2, Wall = 3, Area = 4, Edge = 5, None = 6 };

  using Controller = std::shared_ptr<const sky::AnimatorController>;
  struct AnimControllers {
    Controller baseC, climb, swim, fly, baseCWithPersonInHand, flyWithPersonInHand;
  };
  struct Weapons {
    sky::Handle<sky::GameObject> sword_Hand, sword_Holster, bow_Hand, bow_Holster, bow_Quiver, rifle_Hand,
        rifle_Holster, pistol_Hand, pistol_Holster;
  };

  using FlyingStopped = sky::Channel<>;
  static inline FlyingStopped RobotFlyingStopped{"HeroCtrl.RobotFlyingStopped"};

  // Core settings.
  uint32_t groundLayers = sky::kAllLayers;
  uint32_t wallRunLayers = sky::kAllLayers;
  bool canRotate = true;
  float rotSpeed = 90;
  float baseDrag = 0;
  float animSpeed = 1.2f;
  float moveSpeed = 1.5f;
  bool canJump = true;
  float jumpHeight = 4;
  float groundedDistance = 1.5f;
  float setFloatDampTime = 0.15f;
  bool canEvade = true;
  float doubleTapSpeed = 0.3f;
  bool canWallRun = true;
  BaseState baseState = BaseState::Base;
  WeaponState weaponState = WeaponState::None;
  Weapons weapons;
  AnimControllers animCtrl;
  sky::Handle<sky::GameObject> rootBone;
  bool isPersonInHand = false;

  // Inputs, written every physics step (and by other components).
  float h = 0, v = 0, mX = 0;
  bool doJumpDown = false, doFwd = false, doBack = false, doLeft = false, doRight = false,
       doNextWeapon = false, doClimb = false, doWalk = false, doSprint = false, doSneak = false,
       doLShift = false, doDance1 = false, doDance2 = false, doDance3 = false, doPullLever = false,
       doPushButton = false, doThrow = false;
  bool doFly = false;     // pulsed only by StartFlying / StopFlying
  bool doCombat = false;  // pulsed by the gameplay manager's equip button
  bool doAtk1Down = false, doAtk1 = false, doAtk2Down = false, doAtk2 = false;

  // Other modes' settings.
  bool canClimb = true;
  uint32_t climbLayers = sky::layerBit(kBalanceLayer);
  float climbSpeed = 0.7f, climbCheckRadius = 0.4f, climbCheckDistance = 3, climbOffsetToWall = 0.2f,
        heightOffsetToEdge = 2.12f, smoothDistanceSpeed = 2, cornerSideOffset = 0.4f;
  ClimbState climbState = ClimbState::None;
  bool canSwim = true;
  float swimSpeed = 2.5f, diveRotSpeed = 1, waterDrag = 1.4f, offsetToSurf = 1.6f;
  glm::vec3 liftVector{0.0f};
  bool canFly = true;
  float flySpeed = 7.5f, flyRotSpeed = 1, flyDrag = 1.4f;
  bool canRagdoll = true;
  float startRagTime = 0.4f, endRagForce = 0.1f;
  bool startRagdoll = false, endRagdoll = false;
  bool useIdleFeetPlacement = true;

  bool Grounded() const { return state_->grounded; }
  float currentTilt() const { return state_->curAngle; }

  // Flight and carrying.
  void StartFlying();
  void StopFlying();
  bool PlayerState() const { return baseState == BaseState::Fly; }
  void PickUpPerson();
  void GotoNormalMode();
  void SetPickUpAnimValue(bool value);
  void ChangeAnimator();

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onStart() override;
  void onFixedUpdate() override;
  void onLateUpdate() override;
  // Water: a trigger object named object_names::kWaterTrigger puts the hero in the swimming mode.
  void onTriggerEnter(sky::Collider& other) override;
  void onTriggerExit(sky::Collider& other) override;

 private:
  // The ground and the flight (hero_ctrl.cpp).
  void mapInput();
  void checkGround();
  void baseStep(double dt);
  bool modeSwitches();  // false: the base step ends here
  void takeOff();
  void flightStep(double dt);
  void airborne(double dt);
  void onGround(double dt);
  void oneShotResets();
  void turn(float degrees);
  float groundTurn(double dt) const;
  void rootMotion();
  void tilt(float rate);
  void swapAnimator(const Controller& controller);
  void setFlyParticles(bool on);
  void setCameraLimits(int minAngle, int maxAngle);
  sky::Sequence IsFlyStarted();
  sky::Sequence IsFlyStopped();

  // The other modes (hero_ctrl_modes.cpp).
  bool climbableAhead() const;
  void wallRunCheck();
  void makeRagdollPassive();
  void ragdollCheck();
  void startRagdollMode();
  sky::Sequence weaponCycle();
  sky::Sequence doubleTapWatch();

  struct State {
    bool grounded = false;
    sky::Handle<sky::Animator> a;
    sky::Handle<sky::Rigidbody> rb;
    sky::Handle<sky::CapsuleCollider> col;
    sky::Handle<sky::GameObject> cam;
    sky::Handle<HeroControllerExtension> extension;
    sky::Handle<HeroCamera> heroCamera;
    std::optional<sky::RaycastHit> groundHit;
    sky::AnimatorStateInfo st;
    float groundTime = 0;
    bool isFlying = false, isNotFlying = false;
    float curAngle = 0;
    bool canDrawHolster = true;
    bool jumpOffNext = false;
    float cacheDist = 0;
  };
  sky::Fresh<State> state_;
};
