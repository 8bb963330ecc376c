/*
 * Checks the Animator, which runs a shared controller of states, transitions, layers and typed
 * parameters and writes the resulting pose to an object's parts. A test builds the controller
 * first, adds an Animator for it, sets parameters or asks for a state, then steps the engine and
 * reads state info, events or the arm's position. The controller holds the graph, while parameter
 * values and play time belong to each Animator, so several can share one controller. Where no
 * other state is asked for, a layer starts in the first state added to it. Timings rest on frames
 * of 0.125 s unless a test passes its own step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "tests/platform/animation/anim_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using Mode = AnimatorCondition::Mode;
using Type = AnimatorParameterType;

// Both clips are one second loops holding the arm at 0 and at 4, so during the fade arm x divided
// by 4 is the weight of Run. The transition has no exit time and can start on any frame once Go is
// set. The state references are used after further states are added, so addState must leave
// earlier states where they are.
std::shared_ptr<AnimatorController> idleAndRun() {
  auto c = std::make_shared<AnimatorController>("Robot");
  c->addFloat("AxisY");
  c->addTrigger("Go");
  AnimatorState& idle = c->addState("Idle", holdArm("Idle", 0));
  AnimatorState& run = c->addState("Run", holdArm("Run", 4));
  idle.addTransition(run).whenTriggered("Go").withDuration(0.5);
  return c;
}

using AnimParameters = AnimFixture;

// setFloat does the damping itself from the time step it is given, so no engine frames are run
// here.
TEST_F(AnimParameters, DampedFloatClosesInOnItsTargetOverTheDampTimeWhateverTheFrameRate) {
  auto controller = idleAndRun();
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  double last = 0;
  for (int i = 0; i < 30; ++i) {  // half a second at 60 frames per second
    a.setFloat("AxisY", 1, 0.5, 1.0 / 60);
    const double v = a.getFloat("AxisY");
    EXPECT_GT(v, last);
    EXPECT_LT(v, 1.0);  // never overshoots
    last = v;
    // i = 14 is the fifteenth call, 15/60 = 0.25 s in.
    if (i == 14) {
      EXPECT_NEAR(v, 0.78, 0.05) << "half the damp time";
    }
  }
  EXPECT_GT(last, 0.93);

  // The same half second in coarse and in fine frames ends at the same value.
  Animator& coarse = scene().create("Coarse").add<Animator>(Animator::Settings{.controller = controller});
  Animator& fine = scene().create("Fine").add<Animator>(Animator::Settings{.controller = controller});
  // Both runs cover 0.5 s, as 5 * 0.1 and as 50 * 0.01. They agree to 1e-9 only if the share of
  // the gap left after a step depends on time alone, so that many small steps multiply up to one
  // large one.
  for (int i = 0; i < 5; ++i) coarse.setFloat("AxisY", 2, 0.5, 0.1);
  for (int i = 0; i < 50; ++i) fine.setFloat("AxisY", 2, 0.5, 0.01);
  EXPECT_NEAR(coarse.getFloat("AxisY"), fine.getFloat("AxisY"), 1e-9);

  a.setFloat("AxisY", -3, 0, 1.0 / 60);  // no damp time: set at once
  EXPECT_EQ(a.getFloat("AxisY"), -3);
  a.setFloat("AxisY", 5, 0.5, 0);  // no time passed: no change
  EXPECT_EQ(a.getFloat("AxisY"), -3);
}

TEST_F(AnimParameters, BadNamesAndTypesAreLoggedOnceAndIgnored) {
  // Ghost is never declared as a parameter. The transition leaves from any state and takes no
  // time, so if an unknown condition counted as true, Ghostly would be entered at once.
  auto controller = idleAndRun();
  AnimatorState& ghostly = controller->addState("Ghostly");
  controller->addAnyStateTransition(ghostly).whenTrue("Ghost").withDuration(0);
  // The fixture's robot has Arm_L but no Arm_R, and EventEar refuses names that do not begin with
  // "on", so this clip provokes both the missing part warning and the unheard event warning.
  auto noPart = std::make_shared<AnimationClip>("Reach", WrapMode::Loop);
  noPart->positionKey("Body/Arm_R", 0, {1, 0, 0}).positionKey("Body/Arm_R", 1, {2, 0, 0}).event(0, "Explode");
  controller->addState("Reach", noPart);
  Animator* a = nullptr;
  {
    // The capture must exist before the Animator, because the bad condition is reported as the
    // component is added, before a frame runs.
    log::LogCapture capture;
    a = &robot->add<Animator>(Animator::Settings{.controller = controller});
    EXPECT_EQ(capture.count("uses a parameter 'Ghost'", log::Level::Warn), 1);
  }
  frames(1);

  struct Case {
    const char* fragment;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"no parameter 'Nope'", [&] { a->setBool("Nope", true); }},
      {"no parameter 'Nope'", [&] { EXPECT_EQ(a->getFloat("Nope"), 0); }},
      {"parameter 'AxisY' is float, not int", [&] { a->setInt("AxisY", 3); }},
      {"parameter 'Go' is trigger, not float", [&] { a->setFloat("Go", 1, 0.2, 0.1); }},
      {"no state 'Nope'", [&] { a->play("Nope"); }},
      {"no state 'Nope'", [&] { a->crossFade("Nope", 0.2); }},
      {"no layer 4", [&] { a->play("Idle", 4); }},
      {"no layer 3", [&] { EXPECT_FALSE(a->currentStateInfo(3).valid); }},
      {"no layer 2", [&] { a->setLayerWeight(2, 1); }},
      {"no layer 'Nope'", [&] { EXPECT_EQ(a->layerIndex("Nope"), -1); }},
      // A part the clip names but the robot lacks: reported the first time only.
      {"has no part 'Body/Arm_R'",
       [&] {
         // Three frames apply the clip three times, yet the missing part may be logged once. This
         // case must come before the next one, which plays the same clip again.
         a->play("Reach");
         frames(3);
       }},
      // An event nobody on the object takes.
      {"no active component takes the message 'Explode'",
       [&] {
         // Playing Reach again rewinds it to 0, where the event sits, so the event is sent afresh
         // and its warning comes again.
         a->play("Reach");
         frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    // A new capture for each case, so repeated fragments such as the two for parameter Nope are
    // counted separately.
    log::LogCapture capture;
    c.act();
    EXPECT_EQ(capture.count(c.fragment, log::Level::Warn), 1);
  }
  // The rejected setInt of 3 was not converted and stored.
  EXPECT_EQ(a->getFloat("AxisY"), 0);
  EXPECT_FALSE(a->currentStateInfo().isName("Ghostly"));  // the unknown condition never holds
}

using AnimTransitions = AnimFixture;

// Each case gets its own controller with one parameter P and a single transition of no duration,
// so one frame decides whether To is reached. Greater is strict: a value of 2 against a threshold
// of 2 does not pass.
TEST_F(AnimTransitions, ConditionsOnEachKindOfParameter) {
  struct Case {
    const char* label;
    Type type;
    Mode mode;
    double threshold;
    double value;
    bool taken;
  };
  const Case cases[] = {
      {"bool is true", Type::Bool, Mode::IsTrue, 0, 1, true},
      {"bool is true, false", Type::Bool, Mode::IsTrue, 0, 0, false},
      {"bool is false", Type::Bool, Mode::IsFalse, 0, 0, true},
      {"int greater", Type::Int, Mode::Greater, 2, 3, true},
      {"int greater, at the threshold", Type::Int, Mode::Greater, 2, 2, false},
      {"int less", Type::Int, Mode::Less, 2, 1, true},
      {"int equals", Type::Int, Mode::Equals, 2, 2, true},
      {"int equals, other", Type::Int, Mode::Equals, 2, 3, false},
      {"int not equal", Type::Int, Mode::NotEqual, 2, 3, true},
      {"float greater", Type::Float, Mode::Greater, 0.5, 0.75, true},
      {"float less, above", Type::Float, Mode::Less, 0.5, 0.75, false},
      {"trigger set", Type::Trigger, Mode::Trigger, 0, 1, true},
      {"trigger not set", Type::Trigger, Mode::Trigger, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto controller = std::make_shared<AnimatorController>();
    switch (c.type) {
      case Type::Bool: controller->addBool("P"); break;
      case Type::Int: controller->addInt("P"); break;
      case Type::Float: controller->addFloat("P"); break;
      case Type::Trigger: controller->addTrigger("P"); break;
    }
    AnimatorState& from = controller->addState("From");
    from.addTransition(controller->addState("To")).when("P", c.mode, c.threshold).withDuration(0);
    Animator& a = scene().create(c.label).add<Animator>(Animator::Settings{.controller = controller});
    switch (c.type) {
      case Type::Bool: a.setBool("P", c.value != 0); break;
      case Type::Int: a.setInt("P", static_cast<int>(c.value)); break;
      case Type::Float: a.setFloat("P", c.value); break;
      case Type::Trigger:
        // A trigger can be set but not given a false value here, so the unset case simply makes no
        // call.
        if (c.value != 0) a.setTrigger("P");
        break;
    }
    frames(1);
    EXPECT_EQ(a.currentStateInfo().isName("To"), c.taken);
    // Holds for both trigger cases: one was used up by the transition, the other was never set.
    if (c.type == Type::Trigger) {
      EXPECT_FALSE(a.getBool("P")) << "a trigger is used up by its transition";
    }
  }
}

TEST_F(AnimTransitions, CrossFadeBlendsTheTwoPosesOverItsDuration) {
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = idleAndRun()});
  frames(1);
  EXPECT_FLOAT_EQ(armX(), 0);
  a.setTrigger("Go");
  // This frame starts the fade but adds nothing to it. Idle remains the current state and Run is
  // the next one until the fade ends.
  frames(1);
  ASSERT_TRUE(a.isInTransition());
  EXPECT_TRUE(a.currentStateInfo().isName("Idle"));
  EXPECT_TRUE(a.nextStateInfo().isName("Run"));
  frames(2);  // half of the 0.5 s fade
  EXPECT_TRUE(a.isInTransition());
  // 0.25 s of 0.5 s gives equal weights: 0 * 0.5 + 4 * 0.5 = 2.
  EXPECT_NEAR(armX(), 2, 1e-4);
  frames(2);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_TRUE(a.currentStateInfo().isName("Run"));
  EXPECT_FALSE(a.nextStateInfo().valid);
  EXPECT_NEAR(armX(), 4, 1e-4);
  // The four frames after the start make 0.5 s of Run's one second clip; restarting Run at the end
  // of the fade would give 0.
  EXPECT_NEAR(a.currentStateInfo().normalizedTime, 0.5, 1e-9)
      << "Run kept the time it played during the fade";
}

TEST_F(AnimTransitions, ExitTimeOfAOnceStateIsReadyFromThatTimeOn) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addBool("Calm");
  AnimatorState& attack = controller->addState("Attack", holdArm("Attack", 1, WrapMode::Once));
  AnimatorState& idle = controller->addState("Idle", holdArm("Idle", 0));
  attack.addTransition(idle).withExitTime(0.9).whenTrue("Calm").withDuration(0);
  Animator& calm = robot->add<Animator>(Animator::Settings{.controller = controller});
  calm.setBool("Calm", true);
  // Same controller, but with its own Calm, which stays false while the other Animator leaves
  // Attack.
  Animator& angry = scene().create("Angry").add<Animator>(Animator::Settings{.controller = controller});
  frames(7);  // 0.875 s
  EXPECT_TRUE(calm.currentStateInfo().isName("Attack")) << "before the exit time";
  // Eight frames bring the time to 1.0, the first frame at or past 0.9.
  frames(1);
  EXPECT_TRUE(calm.currentStateInfo().isName("Idle"));

  // Eleven frames in all, so normalized time is 1.375. It has to go on counting past 1, and the
  // exit must stay open, for the late Calm to work.
  frames(3);  // well past the exit time, but not calm
  EXPECT_TRUE(angry.currentStateInfo().isName("Attack"));
  EXPECT_GT(angry.currentStateInfo().normalizedTime, 1.0) << "a once state keeps counting at its end";
  angry.setBool("Calm", true);
  frames(1);
  EXPECT_TRUE(angry.currentStateInfo().isName("Idle"));
}

// For a loop the exit time is a moment to be passed, not a threshold to be beyond. Halt is set at
// 0.625, after this loop's 0.5, so the state has to wait for 1.5 although the condition already
// holds.
TEST_F(AnimTransitions, ExitTimeOfALoopingStateComesRoundOncePerLoop) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addBool("Halt");
  AnimatorState& walk = controller->addState("Walk", holdArm("Walk", 1));
  walk.addTransition(controller->addState("Stop")).withExitTime(0.5).whenTrue("Halt").withDuration(0);
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(5);  // 0.625: this loop's exit point has gone by
  a.setBool("Halt", true);
  frames(6);  // 1.375
  EXPECT_TRUE(a.currentStateInfo().isName("Walk"));
  // Landing exactly on 1.5 counts as passing it.
  frames(1);  // 1.5: the next loop's exit point
  EXPECT_TRUE(a.currentStateInfo().isName("Stop"));
}

// Dead stays true, so the condition holds on every later frame. If the transition could lead from
// Dead to itself, the state would be entered again each time and its time would never build up.
TEST_F(AnimTransitions, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addBool("Dead");
  controller->addState("Idle", holdArm("Idle", 0));
  AnimatorState& dead = controller->addState("Dead", holdArm("Dead", 9, WrapMode::Once));
  controller->addAnyStateTransition(dead).whenTrue("Dead").withDuration(0);
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(2);
  a.setBool("Dead", true);
  frames(1);
  ASSERT_TRUE(a.currentStateInfo().isName("Dead"));
  frames(4);
  // Four frames after the one that entered the state: 4 * 0.125 = 0.5 of a one second clip.
  EXPECT_NEAR(a.currentStateInfo().normalizedTime, 0.5, 1e-9);
  EXPECT_FLOAT_EQ(armX(), 9);
}

using AnimStateInfo = AnimFixture;

TEST_F(AnimStateInfo, NamesTagLengthLoopAndTimePerLayer) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorState& walk = controller->addState("Walk", holdArm("Walk", 1, WrapMode::Loop, 2));
  walk.tag = "Ground";
  // addLayer returns the index that addState and the Animator calls take; layer 0 exists from the
  // start under the name Base Layer.
  const int upper = controller->addLayer("Upper");
  controller->addState("Rest", nullptr, upper);
  controller->addState("Aim", nullptr, upper);
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(24);  // 3 s of a 2 s loop

  const AnimatorStateInfo info = a.currentStateInfo(0);
  EXPECT_EQ(info.name, "Walk");
  EXPECT_EQ(info.fullName, "Base Layer.Walk");
  EXPECT_TRUE(info.isName("Walk"));
  EXPECT_TRUE(info.isName("Base Layer.Walk"));
  EXPECT_TRUE(info.isTag("Ground"));
  EXPECT_FALSE(info.isTag("Air"));
  EXPECT_DOUBLE_EQ(info.length, 2);
  EXPECT_TRUE(info.loop);
  // Normalized time counts whole loops as well: 3 s / 2 s = 1.5, not 0.5.
  EXPECT_NEAR(info.normalizedTime, 1.5, 1e-9);

  EXPECT_EQ(a.layerIndex("Upper"), upper);
  EXPECT_EQ(a.currentStateInfo(upper).fullName, "Upper.Rest");
  // With layer -1 the layer is found from the full name. The last argument is the normalized start
  // time, and the new state can be read back at once, with no frame between.
  a.play("Upper.Aim", -1, 0.25);
  const AnimatorStateInfo aim = a.currentStateInfo(upper);
  EXPECT_EQ(aim.name, "Aim");
  EXPECT_FALSE(aim.loop);
  EXPECT_DOUBLE_EQ(aim.normalizedTime, 0.25);
  EXPECT_TRUE(a.currentStateInfo(0).isName("Walk")) << "the base layer is left alone";
}

using AnimLayers = AnimFixture;

// The upper layer blends over the base result: 0 * 0.5 + 4 * 0.5 = 2 at half weight. Going back to
// weight 0 must give the base pose again, so nothing of the upper layer may linger from the frame
// before.
TEST_F(AnimLayers, UpperLayerReplacesTheBaseByItsWeight) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Idle", holdArm("Idle", 0));
  const int upper = controller->addLayer("Upper", 0.5f);
  controller->addState("Aim", holdArm("Aim", 4), upper);
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(1);
  EXPECT_NEAR(armX(), 2, 1e-5);
  a.setLayerWeight(upper, 1);
  frames(1);
  EXPECT_NEAR(armX(), 4, 1e-5);
  a.setLayerWeight(upper, 0);
  frames(1);
  EXPECT_NEAR(armX(), 0, 1e-5);
}

using AnimEvents = AnimFixture;

// A frame covers the time from its start up to but not including its end. After 16 frames time
// stands at 2.0, and the onStep due there waits for the next frame; a pause at that very point
// must not send it.
TEST_F(AnimEvents, FireOncePerPassingAndOncePerLoopButNotWhileTimeStandsStill) {
  auto step = holdArm("Step", 1);
  step->event(0, "onStep").event(0.5, "onMid");
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Walk", step);
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(16);  // [0, 2)
  EXPECT_EQ(ear->count("onStep"), 2);
  EXPECT_EQ(ear->count("onMid"), 2);
  engine.setTimeScale(0);
  frames(5);
  EXPECT_EQ(ear->count("onStep"), 2);
  engine.setTimeScale(1);
  frames(1);  // passes 2.0
  EXPECT_EQ(ear->count("onStep"), 3);
  // From 2.125 to 5.125 the step passes onStep at 3, 4 and 5 and onMid at 2.5, 3.5 and 4.5, so the
  // counts rise from 3 to 6 and from 2 to 5.
  a.update(3.0);  // one long step passes three loops
  EXPECT_EQ(ear->count("onStep"), 6);
  EXPECT_EQ(ear->count("onMid"), 5);
}

// A once clip has no next loop to pick up an event lying exactly at its end, so the end itself has
// to count, and just once, although the state's time runs on to 2.5 s.
TEST_F(AnimEvents, EventOfAOnceStateFiresOnceAndNeverAgainAtTheEnd) {
  auto attack = holdArm("Attack", 1, WrapMode::Once);
  attack->event(0.25, "onSwing").event(1.0, "onDone");
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Attack", attack);
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(20);
  EXPECT_EQ(ear->count("onSwing"), 1);
  EXPECT_EQ(ear->count("onDone"), 1);
  // play rewinds the finished state, and 10 frames (1.25 s) pass both events again in order.
  a.play("Attack");
  frames(10);
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"onSwing", "onDone", "onSwing", "onDone"}));
}

using AnimController = AnimFixture;

// A value carries over when name and type both match. A pending trigger is the exception: Fire
// matches in both, yet must be clear after the swap. Parameters without a match take the new
// controller's defaults.
TEST_F(AnimController, SwapStartsTheNewDefaultStateAndKeepsOnlyMatchingParameters) {
  auto ground = std::make_shared<AnimatorController>("Ground");
  ground->addFloat("AxisY");
  ground->addBool("Armed");
  ground->addTrigger("Fire");
  ground->addState("Idle", holdArm("Idle", 0));
  ground->addState("Run", holdArm("Run", 3));
  auto air = std::make_shared<AnimatorController>("Air");
  air->addFloat("AxisY");
  air->addInt("Armed", 2);  // same name, other type
  air->addTrigger("Fire");
  air->addBool("Boost", true);
  air->addState("Fly", holdArm("Fly", 5));
  air->addState("Hover");

  Animator& a = robot->add<Animator>(Animator::Settings{.controller = ground});
  a.play("Run");
  a.setFloat("AxisY", 0.75);
  a.setBool("Armed", true);
  a.setTrigger("Fire");
  frames(3);
  ASSERT_FLOAT_EQ(armX(), 3);

  // The swap acts at once: the checks up to the next frames call run without a frame in between.
  a.setController(air);
  EXPECT_FLOAT_EQ(armX(), 0) << "the parts go back to rest";
  const AnimatorStateInfo info = a.currentStateInfo();
  EXPECT_TRUE(info.isName("Fly"));
  EXPECT_EQ(info.normalizedTime, 0);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_EQ(a.getFloat("AxisY"), 0.75);
  // The bool set on the old controller is dropped, and 2 is the default given to addInt.
  EXPECT_EQ(a.getInt("Armed"), 2);
  EXPECT_FALSE(a.getBool("Fire"));
  EXPECT_TRUE(a.getBool("Boost"));
  frames(1);
  EXPECT_FLOAT_EQ(armX(), 5);
}

TEST_F(AnimController, CopyOfAnAnimatedObjectAnimatesItsOwnParts) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Idle", holdArm("Idle", 3));
  controller->addState("Wave", holdArm("Wave", 6));
  robot->add<Animator>(Animator::Settings{.controller = controller});
  frames(1);
  // Copied after the original has already animated, so the copy must find its own arm and not keep
  // hold of the original's. Had it done so, Wave would move armX to 6.
  GameObject& copy = scene().instantiate(*robot);
  copy.get<Animator>()->play("Wave");
  frames(1);
  EXPECT_FLOAT_EQ(armX(), 3);
  EXPECT_FLOAT_EQ(copy.findChild("Body")->findChild("Arm_L")->transform().localPosition.x, 6);
}

TEST_F(AnimController, ACopyKeepsTheSettingsAndStartsFromTheDefaults) {
  Animator& a = robot->add<Animator>(Animator::Settings{
      .controller = idleAndRun(), .updateMode = AnimatorUpdateMode::UnscaledTime, .speed = 2});
  a.setFloat("AxisY", 0.7);
  a.setTrigger("Go");
  // The first frame starts the fade and the other three give 3 * 0.125 * 2 = 0.75 s, past its 0.5
  // s. At normal speed they would give 0.375 s and Idle would still be current.
  frames(4);  // the half-second fade at double speed is over
  ASSERT_TRUE(a.currentStateInfo().isName("Run"));

  // No frame runs after the copy is made, so the checks see its state exactly as created.
  const Animator& twin = *scene().instantiate(*robot).get<Animator>();
  EXPECT_EQ(twin.controller(), a.controller());
  EXPECT_EQ(twin.settings().updateMode, AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(twin.settings().speed, 2);
  EXPECT_TRUE(twin.currentStateInfo().isName("Idle"));
  EXPECT_EQ(twin.currentStateInfo().normalizedTime, 0);
  EXPECT_EQ(twin.getFloat("AxisY"), 0);
  EXPECT_FALSE(twin.getBool("Go"));
  EXPECT_FALSE(twin.isInTransition());
}

// A speed that is not a number becomes 1 and a negative one becomes 0. The same rule applies to
// settings and to setSpeed, and to Animation as well as Animator, which makes two negative
// warnings in all.
TEST_F(AnimController, UnusableSpeedsAreReportedAndReplaced) {
  log::LogCapture log;
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = idleAndRun(), .speed = std::nan("")});
  EXPECT_EQ(a.settings().speed, 1);
  a.setSpeed(-3);
  EXPECT_EQ(a.settings().speed, 0);
  Animation& legacy = scene().create("Door").add<Animation>(Animation::Settings{.speed = -1});
  EXPECT_EQ(legacy.settings().speed, 0);
  EXPECT_EQ(log.count("not a number", log::Level::Warn), 1);
  EXPECT_EQ(log.count("is negative", log::Level::Warn), 2);
}

using AnimRootMotion = AnimFixture;

TEST_F(AnimRootMotion, DeltasAreAlwaysReportedAndMoveTheObjectOnlyWhenAsked) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addFloat("AxisX");
  controller->addFloat("AxisY");
  AnimatorState& walk = controller->addState("Walk");
  // Returns a velocity in the object's own axes and a turning rate in radians per second; the
  // Animator multiplies both by the time step.
  walk.rootMotion = [](const Animator& a, double) {
    return RootMotionVelocity{{a.getFloat("AxisX"), 0, a.getFloat("AxisY")}, {0, 0.5f, 0}};
  };
  const glm::quat facingX =
      glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));  // its forward is world +X

  for (const bool apply : {false, true}) {
    SCOPED_TRACE(apply ? "applied" : "reported only");
    GameObject& walker = scene().create(apply ? "Applied" : "Reported");
    walker.transform().localRotation = facingX;
    Animator& a =
        walker.add<Animator>(Animator::Settings{.controller = controller, .applyRootMotion = apply});
    a.setFloat("AxisY", 2);
    frames(1);
    const glm::vec3 d = a.deltaPosition();
    // The move uses the facing from before this frame's turn. Turning first would swing it by
    // 0.0625 rad and put about 0.016 into z.
    EXPECT_NEAR(d.x, 0.25f, 1e-5);  // 2 m/s forward for 0.125 s
    EXPECT_NEAR(d.y, 0, 1e-5);
    EXPECT_NEAR(d.z, 0, 1e-5);
    // 0.5 rad/s * 0.125 s = 0.0625 rad.
    EXPECT_NEAR(glm::angle(a.deltaRotation()), 0.0625f, 1e-5);
    const glm::vec3 at = walker.transform().position();
    const glm::quat turned = facingX * a.deltaRotation();
    if (apply) {
      EXPECT_NEAR(at.x, 0.25f, 1e-5);
      EXPECT_NEAR(glm::dot(walker.transform().localRotation, turned), 1.0f, 1e-5);
    } else {
      EXPECT_EQ(at, glm::vec3(0));
      EXPECT_EQ(walker.transform().localRotation, facingX);
    }
  }
}

using AnimTiming = AnimFixture;

TEST_F(AnimTiming, EachUpdateModeFollowsItsOwnClock) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Tick");  // no clip: one second long, so normalized time reads as seconds
  struct Case {
    AnimatorUpdateMode mode;
    double afterTwoFrames;
    double afterPausedFrame;
  };
  const Case cases[] = {
      {AnimatorUpdateMode::Normal, 0.03, 0.03},
      {AnimatorUpdateMode::AnimatePhysics, 0.02, 0.02},  // one 0.02 s step is owed by then
      {AnimatorUpdateMode::UnscaledTime, 0.03, 0.08},
  };
  std::vector<Animator*> animators;
  for (const Case& c : cases) {
    Animator& a = scene().create("Clocked").add<Animator>(
        Animator::Settings{.controller = controller, .updateMode = c.mode});
    animators.push_back(&a);
  }
  // Two frames of 0.015 s make 0.03 s, enough for one physics step of 0.02 s with 0.01 s left
  // over.
  frames(2, 0.015);
  for (size_t i = 0; i < animators.size(); ++i)
    EXPECT_NEAR(animators[i]->currentStateInfo().normalizedTime, cases[i].afterTwoFrames, 1e-9) << i;
  // With the time scale at 0 the paused frame adds nothing to the first two modes, while unscaled
  // time goes on: 0.03 + 0.05 = 0.08.
  engine.setTimeScale(0);
  frames(1, 0.05);
  for (size_t i = 0; i < animators.size(); ++i)
    EXPECT_NEAR(animators[i]->currentStateInfo().normalizedTime, cases[i].afterPausedFrame, 1e-9) << i;
}

TEST_F(AnimTiming, StateSpeedItsParameterAndTheAnimatorSpeedMultiply) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addFloat("Pace", 0.5f);
  AnimatorState& tick = controller->addState("Tick");
  tick.speed = 3;
  tick.speedParameter = "Pace";
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller, .speed = 2});
  frames(1);
  // The reported speed is the state's own, 3 * 0.5, without the Animator's 2. Time advances by the
  // full product, 1.5 * 2 = 3 times the frame.
  EXPECT_DOUBLE_EQ(a.currentStateInfo().speed, 1.5);
  EXPECT_NEAR(a.currentStateInfo().normalizedTime, 3 * 0.125, 1e-9);
  // The product is now negative and counts as 0, so the state stands still at the time it had.
  a.setFloat("Pace", -1);  // a state never runs backwards
  frames(1);
  EXPECT_NEAR(a.currentStateInfo().normalizedTime, 3 * 0.125, 1e-9);
}

TEST_F(AnimTiming, HiddenAnimatorThatNeedNotAlwaysAnimateKeepsTimeButLeavesThePartsAlone) {
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Idle", holdArm("Idle", 3));
  Animator& a = robot->add<Animator>(Animator::Settings{.controller = controller, .alwaysAnimate = false});
  a.setVisible(false);
  // A value neither the clip nor the rest pose would give, so any write to the arm while hidden
  // would show.
  arm->transform().localPosition.x = 7;
  frames(2);
  EXPECT_FLOAT_EQ(armX(), 7);
  EXPECT_NEAR(a.currentStateInfo().normalizedTime, 0.25, 1e-9);
  a.setVisible(true);
  frames(1);
  EXPECT_FLOAT_EQ(armX(), 3);
}

}  // namespace
}  // namespace skytest
