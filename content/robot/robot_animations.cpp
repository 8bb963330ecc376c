/*
 * Builds, from keyframes written in code, the state machines that animate the robot on the ground
 * and in flight. Each clip function returns a fresh clip, the controller functions wire clips into
 * states and transitions over one common set of parameters, and the finished set is kept for the
 * rest of the program. Whether a person is carried travels down as an Arms value, which swaps the
 * arm movement for a fixed hold. The part paths keyed here have to match the skeleton that
 * robotBody builds.
 */
#include "content/robot/robot_animations.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "hero/hero_anim_params.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "state/hud_names.h"

namespace {

using sky::AnimationClip;
using sky::AnimatorController;
using sky::AnimatorState;
using sky::Interpolation;
using sky::WrapMode;
using namespace robot_parts;
namespace P = hero_params;

using ClipPtr = std::shared_ptr<AnimationClip>;

// Walking speeds the locomotion gives at full stick, metres per second (the
// controller multiplies them by its moveSpeed).
constexpr float kForwardSpeed = 2.4f;
constexpr float kStrafeSpeed = 1.6f;
// Stick values within this distance of zero count as centred. The ground and flight controllers
// both use it, for entering a movement state and for leaving it.
constexpr double kAxisDeadZone = 0.1;

glm::quat pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A part swinging back and forth about its x axis over one loop.
void swing(AnimationClip& clip, const char* part, float degrees, double period, float phase = 0) {
  // Five keys a quarter period apart give the sine 0, 1, 0, -1, 0, so the last pose equals the
  // first and the loop closes without a jump. With 30 degrees over 0.8 s the part stands at 30
  // degrees at 0.2 s and at -30 at 0.6 s. A phase of pi flips the signs, which sets the other limb
  // moving the opposite way.
  for (int k = 0; k <= 4; ++k) {
    const double t = period * k / 4.0;
    const float s = std::sin(glm::two_pi<float>() * (static_cast<float>(k) / 4.0f) + phase);
    clip.rotationKey(part, t, pitch(degrees * s), Interpolation::Smooth);
  }
}

// How the arms are held: at the sides, or forward around a carried person.
struct Arms {
  bool carrying;
  void pose(AnimationClip& clip, double t) const {
    // Empty-handed clips get no key from here and move the arms themselves. A clip that swings the
    // arms must do so only when not carrying, or both would key the same parts.
    if (!carrying) return;
    clip.rotationKey(kArmLeft, t, pitch(-70) * roll(-10)).rotationKey(kArmRight, t, pitch(-70) * roll(10));
  }
};

ClipPtr idleClip(const Arms& arms) {
  auto clip = std::make_shared<AnimationClip>("Idle", WrapMode::Loop);
  // The 0.55 m is the height robotBody places the torso at, so the breathing dips 2 cm below the
  // rest pose and returns to it at 2 s, where the arm swing ends too.
  clip->positionKey(kTorso, 0, {0, 0.55f, 0}, Interpolation::Smooth)
      .positionKey(kTorso, 1, {0, 0.53f, 0}, Interpolation::Smooth)
      .positionKey(kTorso, 2, {0, 0.55f, 0}, Interpolation::Smooth);
  if (!arms.carrying) {
    swing(*clip, kArmLeft, 3, 2);
    swing(*clip, kArmRight, 3, 2, glm::pi<float>());
  }
  arms.pose(*clip, 0);
  return clip;
}

ClipPtr walkClip(const Arms& arms) {
  auto clip = std::make_shared<AnimationClip>("Walk", WrapMode::Loop);
  swing(*clip, kLegLeft, 30, 0.8);
  swing(*clip, kLegRight, 30, 0.8, glm::pi<float>());
  if (!arms.carrying) {
    // Each arm takes the phase of the opposite leg: the left arm moves with the right leg.
    swing(*clip, kArmLeft, 25, 0.8, glm::pi<float>());
    swing(*clip, kArmRight, 25, 0.8);
  }
  arms.pose(*clip, 0);
  return clip;
}

ClipPtr jumpClip(const Arms& arms) {
  auto clip = std::make_shared<AnimationClip>("Jump");
  // Heights are those of the body over the robot's root, with 1.0 the standing height from
  // robotBody. The body crouches to 0.8 by 0.15 s, then stretches to 1.05 by 0.4 s, the last key.
  clip->positionKey(kBody, 0, {0, 1.0f, 0})
      .positionKey(kBody, 0.15, {0, 0.8f, 0}, Interpolation::Smooth)
      .positionKey(kBody, 0.4, {0, 1.05f, 0}, Interpolation::Smooth)
      .rotationKey(kLegLeft, 0.4, pitch(-20))
      .rotationKey(kLegRight, 0.4, pitch(-10));
  arms.pose(*clip, 0);
  return clip;
}

ClipPtr inAirClip(const Arms& arms) {
  auto clip = std::make_shared<AnimationClip>("InAir", WrapMode::Loop);
  swing(*clip, kLegLeft, 8, 1.2);
  swing(*clip, kLegRight, 8, 1.2, glm::pi<float>());
  arms.pose(*clip, 0);
  return clip;
}

ClipPtr landClip(const Arms& arms) {
  auto clip = std::make_shared<AnimationClip>("Land");
  clip->positionKey(kBody, 0, {0, 1.0f, 0})
      .positionKey(kBody, 0.12, {0, 0.72f, 0}, Interpolation::Smooth)
      .positionKey(kBody, 0.45, {0, 1.0f, 0}, Interpolation::Smooth)
      .event(0.05, hero_events::kHandleLandingEffect);  // the feet touch down
  arms.pose(*clip, 0);
  return clip;
}

// Bending down to the person, lifting them, standing up with them.
ClipPtr pickUpClip() {
  auto clip = std::make_shared<AnimationClip>("PickUp");
  // The arms' keys at 1.5 s are the hold that Arms::pose gives, so a carrying controller that
  // takes over at the end finds the arms already in place. The events run in order along the same
  // timeline: the one at 0.6 s falls just after the lowest point at 0.5 s, and the last one sits
  // on the final key. Move the keys and the events together.
  clip->positionKey(kBody, 0, {0, 1.0f, 0})
      .positionKey(kBody, 0.5, {0, 0.65f, 0}, Interpolation::Smooth)
      .positionKey(kBody, 1.2, {0, 1.0f, 0}, Interpolation::Smooth)
      .rotationKey(kTorso, 0, pitch(0))
      .rotationKey(kTorso, 0.5, pitch(45), Interpolation::Smooth)
      .rotationKey(kTorso, 1.2, pitch(0), Interpolation::Smooth)
      .rotationKey(kArmLeft, 0.5, pitch(-80))
      .rotationKey(kArmRight, 0.5, pitch(-80))
      .rotationKey(kArmLeft, 1.5, pitch(-70) * roll(-10))
      .rotationKey(kArmRight, 1.5, pitch(-70) * roll(10))
      .event(0.6, hero_events::kSwitchPersonInHand)  // the person leaves the ground
      .event(1.3, hero_events::kHasPickedUp)
      .event(1.5, hero_events::kPickupAnimHandler);  // the end of the move
  return clip;
}

ClipPtr hoverClip(const Arms& arms, const char* name, float legTrail) {
  auto clip = std::make_shared<AnimationClip>(name, WrapMode::Loop);
  // The body is posed afresh every frame, so the controller's flight tilt never adds up.
  clip->rotationKey(kBody, 0, pitch(0));
  // The right leg trails 6 degrees more than the left, so the legs don't hang in parallel: 10 and
  // 16 degrees for Hover, 35 and 41 for FlyForward.
  clip->rotationKey(kLegLeft, 0, pitch(legTrail)).rotationKey(kLegRight, 0, pitch(legTrail + 6));
  clip->positionKey(kBody, 0, {0, 1.0f, 0}, Interpolation::Smooth)
      .positionKey(kBody, 0.75, {0, 1.06f, 0}, Interpolation::Smooth)
      .positionKey(kBody, 1.5, {0, 1.0f, 0}, Interpolation::Smooth);
  if (!arms.carrying) clip->rotationKey(kArmLeft, 0, roll(-20)).rotationKey(kArmRight, 0, roll(20));
  arms.pose(*clip, 0);
  return clip;
}

// Shot down: the knees give, the torso slumps forward, the arms hang. Held at
// the end; nothing leads out of it.
ClipPtr deathClip() {
  auto clip = std::make_shared<AnimationClip>(hud_names::kDeathState);
  // The body reaches its low point at 0.6 s while the torso and arms go on until 0.8 s, so the
  // upper part settles last.
  clip->positionKey(kBody, 0, {0, 1.0f, 0})
      .positionKey(kBody, 0.6, {0, 0.45f, 0}, Interpolation::Smooth)
      .rotationKey(kBody, 0, pitch(0))
      .rotationKey(kBody, 0.6, pitch(25), Interpolation::Smooth)
      .rotationKey(kTorso, 0, pitch(0))
      .rotationKey(kTorso, 0.8, pitch(40), Interpolation::Smooth)
      .rotationKey(kLegLeft, 0.6, pitch(-60))
      .rotationKey(kLegRight, 0.6, pitch(-55))
      .rotationKey(kArmLeft, 0.8, pitch(20) * roll(-5))
      .rotationKey(kArmRight, 0.8, pitch(20) * roll(5));
  return clip;
}

// The HUD plays the death on whichever controller the robot is running.
void addDeath(AnimatorController& c) { c.addState(hud_names::kDeathState, deathClip()); }

// Every parameter the robot's controller sets; each controller has them all,
// so values survive the swaps between controllers.
void addParameters(AnimatorController& c) {
  for (const char* f : P::kFloats) c.addFloat(f);
  for (const char* i : P::kInts) c.addInt(i);
  for (const char* b : P::kBools) c.addBool(b);
}

void leaveIdleOnStick(AnimatorState& idle, const AnimatorState& move) {
  // Four separate transitions, because conditions chained on one transition must all hold, while
  // here a push in any one direction is enough.
  idle.addTransition(move).whenGreater(P::kAxisY, kAxisDeadZone).withDuration(0.15);
  idle.addTransition(move).whenLess(P::kAxisY, -kAxisDeadZone).withDuration(0.15);
  idle.addTransition(move).whenGreater(P::kAxisX, kAxisDeadZone).withDuration(0.15);
  idle.addTransition(move).whenLess(P::kAxisX, -kAxisDeadZone).withDuration(0.15);
}

std::shared_ptr<const AnimatorController> groundController(const char* name, bool carrying) {
  const Arms arms{carrying};
  auto c = std::make_shared<AnimatorController>(name);
  addParameters(*c);
  AnimatorState& idle = c->addState("Idle", idleClip(arms));
  AnimatorState& move = c->addState("Move", walkClip(arms));
  // The Move state drives the robot as well as its limbs: the stick scales the two speeds, so X at
  // 0.5 and Y at 1 give 0.8 m/s sideways and 2.4 m/s forward. The walk clip itself has no keys
  // that travel.
  move.rootMotion = [](const sky::Animator& a, double) {
    return sky::RootMotionVelocity{.linear = {static_cast<float>(a.getFloat(P::kAxisX)) * kStrafeSpeed, 0,
                                              static_cast<float>(a.getFloat(P::kAxisY)) * kForwardSpeed}};
  };
  AnimatorState& jump = c->addState("Jump", jumpClip(arms));
  jump.tag = hero_states::kJumpTag;
  AnimatorState& inAir = c->addState("InAir", inAirClip(arms));
  AnimatorState& land = c->addState("Land", landClip(arms));
  land.tag = hero_states::kLandTag;

  leaveIdleOnStick(idle, move);
  // One transition with four conditions: both axes must be back inside the dead zone. X at 0.5
  // with Y at 0 keeps the robot in Move.
  move.addTransition(idle)
      .whenLess(P::kAxisY, kAxisDeadZone)
      .whenGreater(P::kAxisY, -kAxisDeadZone)
      .whenLess(P::kAxisX, kAxisDeadZone)
      .whenGreater(P::kAxisX, -kAxisDeadZone)
      .withDuration(0.2);
  c->addAnyStateTransition(jump).whenTrue(P::kJump).withDuration(0.1);
  // Jump and Land go on by exit time and not by a parameter, so their clips play through first.
  jump.addTransition(inAir).withExitTime(1).withDuration(0.1);
  for (AnimatorState* onFeet : {&idle, &move})
    onFeet->addTransition(inAir).whenFalse(P::kGrounded).withDuration(0.2);
  // Touching the ground is not enough to land; kCanLand must be set as well, otherwise the robot
  // stays in InAir.
  inAir.addTransition(land).whenTrue(P::kGrounded).whenTrue(P::kCanLand).withDuration(0.05);
  land.addTransition(idle).withExitTime(1).withDuration(0.15);
  // With a person already in hand there is nothing to pick up, so the carrying controller has no
  // such state. PickUp also has no transition of its own leading out.
  if (!carrying) {
    AnimatorState& pickUp = c->addState("PickUp", pickUpClip());
    for (AnimatorState* onFeet : {&idle, &move})
      onFeet->addTransition(pickUp).whenTrue(P::kPickUp).withDuration(0.2);
  }
  addDeath(*c);
  return c;
}

std::shared_ptr<const AnimatorController> flightController(const char* name, bool carrying) {
  const Arms arms{carrying};
  auto c = std::make_shared<AnimatorController>(name);
  addParameters(*c);
  AnimatorState& hover = c->addState("Hover", hoverClip(arms, "Hover", 10));
  AnimatorState& forward = c->addState("FlyForward", hoverClip(arms, "FlyForward", 35));
  // Only a forward push changes the state. Flying backwards or sideways keeps the Hover pose,
  // since the X axis is not looked at here.
  hover.addTransition(forward).whenGreater(P::kAxisY, kAxisDeadZone).withDuration(0.3);
  forward.addTransition(hover).whenLess(P::kAxisY, kAxisDeadZone).withDuration(0.3);
  addDeath(*c);
  return c;
}

}  // namespace

const HeroCtrl::AnimControllers& robotAnimControllers() {
  // Built on the first call and shared from then on, which is why the controllers are handed out
  // as const. The climb and swim entries stay null.
  static const HeroCtrl::AnimControllers controllers{
      .baseC = groundController("RobotGround", false),
      .climb = nullptr,
      .swim = nullptr,
      .fly = flightController("RobotFlight", false),
      .baseCWithPersonInHand = groundController("RobotGroundCarrying", true),
      .flyWithPersonInHand = flightController("RobotFlightCarrying", true),
  };
  return controllers;
}
