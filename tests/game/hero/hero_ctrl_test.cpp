/*
 * Runs the robot's controller through walking, flying, carrying, copying, switching off and water,
 * mostly by setting input, advancing the clock and reading the body, the animator or the channels.
 * State is read at chosen moments because several changes are delayed: a take-off or landing shows
 * in the player state first and on the channel about a tenth of a second later. Ground cases load
 * the scene themselves, Flight loads it in its constructor, and Carrying subscribes after loading
 * to record the order of events.
 */
#include "hero/hero_ctrl.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "hero/hero_anim_params.h"
#include "platform/subscriptions.h"
#include "state/input_names.h"
#include "state/object_names.h"
#include "tests/game/hero/hero_fixture.h"

namespace skytest {
namespace {

using Ground = HeroFixture;

TEST_F(Ground, WithNoInputTheRobotStandsStillOnFlatGround) {
  load();
  // The first two seconds let the robot settle, so that the distance measured afterwards is drift
  // and not the initial drop.
  advance(2);
  const glm::vec3 start = position();
  advance(2);
  EXPECT_TRUE(hero->Grounded());
  EXPECT_LT(glm::distance(position(), start), 0.01f);
  EXPECT_LT(std::abs(body->velocity().x) + std::abs(body->velocity().z), 1e-3f);
  EXPECT_EQ(animator->currentStateInfo().name, "Idle");
}

TEST_F(Ground, PushingTheStickWalksTheRobotForwardOnItsRootMotion) {
  load();
  advance(1);
  const glm::vec3 start = position();
  input.setAxis(input_names::kVertical, 1);
  advance(2);
  EXPECT_EQ(animator->currentStateInfo().name, "Move");
  const glm::vec3 moved = position() - start;
  EXPECT_GT(moved.z, 3.0f);  // forward is +z
  EXPECT_LT(std::abs(moved.x), 0.2f);
  EXPECT_NEAR(position().y, 0, 0.1f);
  input.setAxis(input_names::kVertical, 0);
  advance(1);
  EXPECT_EQ(animator->currentStateInfo().name, "Idle");
}

TEST_F(Ground, HoldingLeftShiftStopsTheTurning) {
  load();
  advance(0.5);
  const glm::quat before = robot->transform().rotation();
  input.pressKey(sky::Key::LeftShift);
  // A fresh touch delta goes in before each of the 30 frames, so the turn is refused while there
  // is something to refuse, not just at the end.
  for (int i = 0; i < 30; ++i) {
    input.addAxisDelta(input_names::kHorizontalTouch, 1);
    engine.frame(TestClock::kFrame);
    EXPECT_EQ(hero->mX, 0);
  }
  // The dot product of two unit quaternions is 1 when they hold the same rotation, so this catches
  // any turn that mX did not show.
  EXPECT_NEAR(glm::dot(before, robot->transform().rotation()), 1, 1e-5);
}

TEST_F(Ground, CanLandComesAfterADelayInTheAirAndOnTheGround) {
  load();
  advance(1);
  EXPECT_TRUE(animator->getBool(hero_params::kCanLand));
  // Clearing the flag by hand while the robot stands restarts the wait: 0.3 s in it is still
  // false, and at 0.3 + 0.2 = 0.5 s the 0.4 s have passed.
  animator->setBool(hero_params::kCanLand, false);
  advance(0.3);
  EXPECT_FALSE(animator->getBool(hero_params::kCanLand));  // 0.4 s of ground time needed
  advance(0.2);
  EXPECT_TRUE(animator->getBool(hero_params::kCanLand));
}

// Cases start with the robot loaded, one second settled on the ground and both channels
// subscribed, so stoppedAt and landings count from there.
class Flight : public HeroFixture {
 protected:
  Flight() {
    load();
    advance(1);
    subscriptions.add<&Flight::flyingStopped>(HeroCtrl::RobotFlyingStopped, this);
    subscriptions.add<&Flight::landingEffect>(HeroControllerExtension::OnLandingEffect, this);
  }

 public:
  void flyingStopped() { stoppedAt.push_back(engine.time().time); }
  void landingEffect() { ++landings; }
  bool particlesOn() const { return robot->scene().find("JetFlame_L") != nullptr; }

  // Engine times rather than a count, so that a case can check when a report came as well as how
  // many there were.
  std::vector<double> stoppedAt;
  int landings = 0;
  sky::Subscriptions subscriptions;
};

TEST_F(Flight, TakeOffRaisesTheChannelAtTheEndOfItsPulse) {
  const double start = engine.time().time;
  hero->StartFlying();
  EXPECT_TRUE(particlesOn());
  // Flying opens the camera's vertical range to -50..60; StopFlying() closes it to the single
  // angle 5.
  EXPECT_EQ(heroCamera->minAngleY, -50);
  EXPECT_EQ(heroCamera->maxAngleY, 60);
  advance(0.05);
  // At 0.05 s the robot already counts as flying and has lost gravity, but the pulse is still
  // running, so nothing has been reported.
  EXPECT_TRUE(hero->PlayerState());
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(stoppedAt.empty());
  advance(0.1);
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(stoppedAt.size(), 1u);
  EXPECT_NEAR(stoppedAt[0] - start, 0.1, 0.02);
  EXPECT_FALSE(hero->doFly);
  advance(1);
  EXPECT_GT(position().y, 1.5f);  // pushed up at 5 units per second, slowing under drag
  EXPECT_TRUE(hero->PlayerState());
}

TEST_F(Flight, TheRobotFliesWhereTheCameraLooksThenLandsAndShakesTheGround) {
  hero->StartFlying();
  advance(1.5);
  const glm::vec3 start = position();
  input.setAxis(input_names::kVertical, 1);
  advance(2);
  input.setAxis(input_names::kVertical, 0);
  const glm::vec3 flown = position() - start;
  // Two seconds at 7.5 units per second would give 15, so 10 leaves room for gathering speed.
  // Height is left out of the length because the camera's pitch may add some.
  EXPECT_GT(glm::length(glm::vec2(flown.x, flown.z)), 10.0f);  // 7.5 units per second
  EXPECT_GT(position().y, 0.5f);

  hero->StopFlying();
  EXPECT_EQ(heroCamera->minAngleY, 5);
  EXPECT_EQ(heroCamera->maxAngleY, 5);
  EXPECT_FALSE(particlesOn());
  advance(0.05);
  // The landing is spread over time as well: state and gravity are back by 0.05 s, while the
  // second report arrives between 0.05 s and 0.15 s.
  EXPECT_FALSE(hero->PlayerState());
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(stoppedAt.size(), 1u);  // from the take-off only
  advance(0.1);
  EXPECT_EQ(stoppedAt.size(), 2u);
  // Contact and the landing effect are awaited together, for up to five seconds, since the fall
  // takes as long as the height reached.
  EXPECT_TRUE(advanceUntil(5, [&] { return hero->Grounded() && landings > 0; }));
  EXPECT_NEAR(position().y, 0, 0.1f);
}

TEST_F(Flight, StopFlyingOnTheGroundAnswersAtOnce) {
  hero->StopFlying();
  // Checked before the clock moves, so the report must come from inside StopFlying(). The wait
  // that follows shows that no delayed second report comes after it.
  EXPECT_EQ(stoppedAt.size(), 1u);
  EXPECT_FALSE(hero->PlayerState());
  advance(0.5);
  EXPECT_EQ(stoppedAt.size(), 1u);
  hero->StartFlying();  // the landing latch never blocks a real take-off
  advance(0.2);
  EXPECT_TRUE(hero->PlayerState());
}

TEST_F(Flight, PressingIntoTheGroundBouncesTheRobotUpAfterSixTenthsOfASecond) {
  hero->StartFlying();
  advance(0.2);
  heroCamera->setEnabled(false);  // aim the view ourselves: steeply down at the ground
  // A positive turn about x tips the view down: +z becomes (0, -sin 60°, cos 60°), about (0,
  // -0.87, 0.5), so pushing forward drives the robot mostly into the ground.
  camera->transform().setRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
  input.setAxis(input_names::kVertical, 1);
  ASSERT_TRUE(advanceUntil(3, [&] { return hero->Grounded(); }));
  float fastestUp = 0;
  // The wait ends at the first check that finds more than 10, so the limits below apply to that
  // speed: the bounce has to be a jump in speed and not a slow climb. The result is ignored
  // because without a bounce fastestUp stays at 10 or less and the lower limit fails.
  advanceUntil(1.5, [&] {
    fastestUp = std::max(fastestUp, body->velocity().y);
    return fastestUp > 10;
  });
  EXPECT_GE(fastestUp, 13.0f);
  EXPECT_LE(fastestUp, 22.0f);
}

TEST_F(Flight, TheBodyTiltsWithTheView) {
  hero->StartFlying();
  advance(2);  // well above the ground
  heroCamera->setEnabled(false);
  struct Case {
    float pitchDown;  // degrees the camera looks down
    float tilt;
  };
  // Tilt is not simply the pitch: 45 gives 45, but 70 gives 140, twice as much. The cases share
  // one robot, so each starts from the tilt of the one before and gets ten seconds to reach its
  // own.
  for (const Case c : {Case{0, 0}, Case{45, 45}, Case{70, 140}}) {
    SCOPED_TRACE(c.pitchDown);
    camera->transform().setRotation(glm::angleAxis(glm::radians(c.pitchDown), glm::vec3(1, 0, 0)));
    advance(10);
    EXPECT_NEAR(hero->currentTilt(), c.tilt, 1.0f);
  }
}

TEST_F(Flight, PickingUpIsOnlyForAnEmptyHandedRobotOnTheGround) {
  hero->StartFlying();
  // Half a second after take-off the robot is in the air with empty hands, so being airborne is
  // what refuses the pick-up.
  advance(0.5);
  hero->PickUpPerson();
  EXPECT_FALSE(hero->isPersonInHand);
}

// Three channels write into one list, which lets a case check their order and not just that each
// was raised.
class Carrying : public HeroFixture {
 public:
  void heard(const char* what) { events.push_back(what); }
  void switched() { heard("switch"); }
  void pickedUp() { heard("picked up"); }
  void placed() { heard("set position"); }
  std::vector<std::string> events;
  sky::Subscriptions subscriptions;
};

TEST_F(Carrying, ThePickUpMoveLiftsThePersonAndSwapsToTheCarryingController) {
  load();
  subscriptions.add<&Carrying::switched>(HeroControllerExtension::SwitchPersons, this);
  subscriptions.add<&Carrying::pickedUp>(HeroControllerExtension::HasPickedUpPerson, this);
  subscriptions.add<&Carrying::placed>(HeroControllerExtension::OnSetPosition, this);
  advance(1);
  hero->PickUpPerson();
  // The hand counts as full from the call itself, before the animation has played; the events and
  // the change of controller are checked three seconds later.
  EXPECT_TRUE(hero->isPersonInHand);
  EXPECT_TRUE(animator->getBool(hero_params::kPickUp));
  advance(3);
  EXPECT_EQ(events, (std::vector<std::string>{"switch", "picked up", "set position"}));
  EXPECT_FALSE(animator->getBool(hero_params::kPickUp));
  EXPECT_EQ(animator->controller(), hero->animCtrl.baseCWithPersonInHand);
  hero->PickUpPerson();  // already carrying: nothing
  EXPECT_TRUE(hero->isPersonInHand);

  hero->StartFlying();
  advance(0.5);
  EXPECT_EQ(animator->controller(), hero->animCtrl.flyWithPersonInHand);
  // Called in mid-flight with a person in hand: it empties the hand and goes back to the plain
  // base controller, not to a flying one.
  hero->GotoNormalMode();
  EXPECT_FALSE(hero->isPersonInHand);
  EXPECT_EQ(animator->controller(), hero->animCtrl.baseC);
}

TEST_F(Ground, ACopyOfARunningRobotKeepsItsSettingsAndStartsFresh) {
  load();
  hero->jumpHeight = 6;
  advance(1);
  // The source must be on the ground, or the check that the copy is not grounded would prove
  // nothing.
  ASSERT_TRUE(hero->Grounded());

  sky::GameObject& copy = engine.scene()->instantiate(*robot);
  // Ten units to the side, so the two robots do not collide or stand on each other.
  copy.transform().localPosition = position() + glm::vec3(10, 0, 0);
  HeroCtrl* other = copy.get<HeroCtrl>();
  ASSERT_NE(other, nullptr);
  // Read before a frame has run, while the copy has had no chance to touch the ground.
  EXPECT_FALSE(other->Grounded()) << "ground contact is learnt, not copied";
  EXPECT_EQ(other->jumpHeight, 6);
  EXPECT_EQ(other->groundLayers, hero->groundLayers);
  EXPECT_EQ(other->animCtrl.fly, hero->animCtrl.fly);

  // The copy finds its own parts: it stands on its own, and moves with its own stick.
  advance(1);
  EXPECT_TRUE(other->Grounded());
  EXPECT_TRUE(hero->Grounded());
  const glm::vec3 start = copy.transform().position();
  input.setAxis(input_names::kVertical, 1);
  advance(1);
  input.setAxis(input_names::kVertical, 0);
  EXPECT_GT(copy.transform().position().z - start.z, 1.0f);
}

// A cut-scene switches the robot off, which stops its sequences mid-wait.
TEST_F(Ground, TheDoubleTapWatchAndTheWeaponKeyWorkAfterTheRobotIsSwitchedOffAndOn) {
  load();
  engine.frame(TestClock::kFrame);  // the weapon cycle's first wait has begun
  ASSERT_TRUE(hero->isSequenceRunning("weaponCycle"));
  advance(0.1);
  ASSERT_TRUE(hero->isSequenceRunning("doubleTapWatch"));
  // Switching off ends the running sequence, so it has to be started anew on the way back; both
  // halves are checked.
  robot->setActive(false);
  EXPECT_FALSE(hero->isSequenceRunning("doubleTapWatch"));
  robot->setActive(true);
  advance(0.1);
  EXPECT_TRUE(hero->isSequenceRunning("doubleTapWatch"));
  // The key stays down while the clock runs, so that the restarted sequence has frames in which to
  // see it.
  input.pressKey(sky::Key::Q);
  advance(0.1);
  EXPECT_TRUE(hero->isSequenceRunning("weaponCycle")) << "the next-weapon key cycles again";
  input.releaseKey(sky::Key::Q);
}

TEST_F(Ground, WaterHoldsTheRobotUpAndLeavingItRestoresGravity) {
  load();
  advance(0.5);
  sky::GameObject& water = engine.scene()->create(object_names::kWaterTrigger);
  water.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {6, 4, 6}, .trigger = true});
  // Placed on the robot itself, the volume reaches 3 units to either side and 2 up and down, so
  // the robot is inside without moving.
  water.transform().localPosition = position();
  advance(0.2);
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(hero->baseState, HeroCtrl::BaseState::Base);  // the robot has no swimming controller
  // Switching the water off has to count as leaving it, although the robot has not moved out.
  water.setActive(false);
  advance(0.1);
  EXPECT_TRUE(body->useGravity());
}

}  // namespace
}  // namespace skytest
