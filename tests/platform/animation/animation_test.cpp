/*
 * Checks keyframe curves, the clips built from them, and the Animation component that plays clips
 * by name on a robot's parts. The curve tests sample curves directly and need no engine. The
 * others add clips to a component, step the engine by frames of 0.125 s and read back the arm's
 * local position. Many of the clips hold the arm at one x, so a single number tells which clip
 * drives it or how far two are blended. Expected values follow from the frame counts: eight frames
 * make exactly one second.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/animation/animation.h"
#include "platform/log.h"
#include "tests/platform/animation/anim_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// The arm slides from 0 to `to` over one second.
std::shared_ptr<AnimationClip> slideArm(std::string name, float to, WrapMode mode) {
  // The keys take the default interpolation, and the loop case further down needs it to be linear:
  // a quarter of the way through, the arm must be at a quarter of its travel.
  auto clip = std::make_shared<AnimationClip>(std::move(name), mode);
  clip->positionKey("Body/Arm_L", 0, {0, 0, 0}).positionKey("Body/Arm_L", 1, {to, 0, 0});
  return clip;
}

using AnimCurves = testing::Test;

TEST_F(AnimCurves, LinearAndSmoothVectorsHoldOutsideTheKeysAndPassThroughThem) {
  for (const Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
    SCOPED_TRACE(mode == Interpolation::Linear ? "linear" : "smooth");
    KeyframeCurve<glm::vec3> c;
    c.add(2, glm::vec3(2), mode);  // keys come in any order
    c.add(0, glm::vec3(0), mode);
    c.add(1, glm::vec3(1), mode);
    EXPECT_EQ(c.sample(-1).x, 0);
    EXPECT_EQ(c.sample(5).x, 2);
    for (double t : {0.0, 1.0, 2.0}) EXPECT_NEAR(c.sample(t).x, t, 1e-6);
    // At 0.1 a straight line from 0 to 1 gives 0.1, while a curve with a level start has covered
    // less than half of that, which tells the two modes apart.
    const float early = c.sample(0.1).x;
    if (mode == Interpolation::Linear)
      EXPECT_NEAR(early, 0.1f, 1e-6);
    else
      EXPECT_LT(early, 0.05f) << "smooth starts flat";
    // Through the middle key the slope carries on: no corner either side of it.
    EXPECT_NEAR(c.sample(1.01).x - c.sample(1).x, c.sample(1).x - c.sample(0.99).x, 1e-4);
  }
}

// The 350 degree quaternion has w = cos(175 degrees), which is negative, so its dot product with
// the identity is negative too. Sampling has to allow for that sign: the long way round would give
// 175 degrees at the middle instead of 5.
TEST_F(AnimCurves, RotationsTakeTheShortWayRound) {
  for (const Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
    KeyframeCurve<glm::quat> c;
    c.add(0, glm::quat(1, 0, 0, 0), mode);
    c.add(1, glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 0, 1)), mode);  // that is -10 degrees
    EXPECT_NEAR(glm::degrees(glm::angle(c.sample(0.5))), 5.0f, 1e-3);
  }
}

using AnimClip = AnimFixture;

TEST_F(AnimClip, MovesTurnsAndScalesTheNamedChildPartOnly) {
  auto clip = std::make_shared<AnimationClip>("Flex", WrapMode::Once);
  clip->positionKey("Body/Arm_L", 0, {0, 0, 0})
      .positionKey("Body/Arm_L", 1, {2, 0, 0})
      .rotationKey("Body/Arm_L", 0, glm::quat(1, 0, 0, 0))
      .rotationKey("Body/Arm_L", 1, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)))
      .scaleKey("Body/Arm_L", 0, glm::vec3(1))
      .scaleKey("Body/Arm_L", 1, glm::vec3(3));
  // The clip keys the arm's y as 0, so a world height of 1 can come only from the lifted body.
  body->transform().localPosition = {0, 1, 0};
  auto& anim = robot->add<Animation>();
  anim.addClip(clip);
  frames(4);  // half a second
  const Transform& t = arm->transform();
  EXPECT_NEAR(t.localPosition.x, 1, 1e-5);
  EXPECT_NEAR(glm::degrees(glm::angle(t.localRotation)), 45, 1e-3);
  EXPECT_NEAR(t.localScale.y, 2, 1e-5);
  EXPECT_NEAR(t.position().y, 1, 1e-5) << "the part moves with its parent";
  EXPECT_EQ(body->transform().localPosition, glm::vec3(0, 1, 0));
  EXPECT_EQ(robot->transform().localPosition, glm::vec3(0));
}

using AnimLegacy = AnimFixture;

TEST_F(AnimLegacy, PlayStopsTheOthersAndDoesNotRewindAClipAlreadyPlaying) {
  // Automatic play is off, so the starts below come from calls to play and the first frame leaves
  // the player idle.
  auto& anim = robot->add<Animation>(Animation::Settings{.playAutomatically = false});
  anim.addClip(holdArm("Idle", 1));
  anim.addClip(holdArm("Wave", 2));
  frames(1);
  EXPECT_FALSE(anim.isPlaying());
  ASSERT_TRUE(anim.play("Idle"));
  frames(2);
  EXPECT_TRUE(anim.play("Wave"));
  EXPECT_FALSE(anim.isPlaying("Idle"));
  frames(2);
  anim.play("Wave");
  // Wave has run two frames of 0.125 s; a rewind by the second play would make this 0.
  EXPECT_DOUBLE_EQ(anim.timePlayed("Wave"), 0.25);
  frames(1);
  EXPECT_FLOAT_EQ(armX(), 2);
  anim.stop();
  EXPECT_FALSE(anim.isPlaying());
  arm->transform().localPosition.x = 5;
  frames(1);
  EXPECT_FLOAT_EQ(armX(), 5) << "a stopped player leaves the parts alone";
}

TEST_F(AnimLegacy, ACopyKeepsTheClipsAndSettingsWithNothingPlaying) {
  auto& anim = robot->add<Animation>(Animation::Settings{.defaultClip = "Wave", .playAutomatically = false});
  anim.addClip(holdArm("Idle", 1));
  anim.addClip(holdArm("Wave", 2), "Greet");
  // holdArm makes looping clips, so Once is an override stored under the name Greet. The copy has
  // to carry it as well, or its clip would still be playing after 2.5 s.
  anim.setWrapMode("Greet", WrapMode::Once);
  anim.play("Greet");
  frames(2);
  ASSERT_TRUE(anim.isPlaying("Greet"));

  // Copied while Greet is 0.25 s in, so any play state taken over would show in the checks below.
  GameObject& copy = scene().instantiate(*robot);
  Animation& twin = *copy.get<Animation>();
  EXPECT_FALSE(twin.isPlaying());
  EXPECT_EQ(twin.timePlayed("Greet"), 0);
  EXPECT_EQ(twin.settings().defaultClip, "Wave");
  EXPECT_FALSE(twin.settings().playAutomatically);
  EXPECT_TRUE(twin.hasClip("Idle"));
  ASSERT_TRUE(twin.play("Greet"));
  frames(20);  // played once, it stops at its end
  EXPECT_FALSE(twin.isPlaying("Greet"));
  EXPECT_FLOAT_EQ(copy.findChild("Body")->findChild("Arm_L")->transform().localPosition.x, 2);
}

TEST_F(AnimLegacy, OnceClipStopsHoldingItsLastPoseWhileALoopGoesRound) {
  struct Case {
    WrapMode mode;
    bool playingAfter;
    float armAfter;
  };
  for (const Case c : {Case{WrapMode::Once, false, 4}, Case{WrapMode::Loop, true, 1}}) {
    SCOPED_TRACE(c.mode == WrapMode::Once ? "once" : "loop");
    auto& anim = robot->add<Animation>();
    anim.addClip(slideArm("Slide", 4, WrapMode::Once));
    anim.setWrapMode("Slide", c.mode);  // overrides the clip's own
    frames(1);
    EXPECT_TRUE(anim.isPlaying("Slide")) << "played by itself on start";
    // Ten frames in all, against a one second clip. Once stays at the end value 4; Loop wraps to
    // 0.25 and gives 0.25 * 4 = 1.
    frames(9);  // 1.25 s
    EXPECT_EQ(anim.isPlaying("Slide"), c.playingAfter);
    EXPECT_NEAR(armX(), c.armAfter, 1e-5);
    // The next case adds its own player to the same robot, so this one has to go first.
    scene().destroy(anim);
    frames(1);
  }
}

TEST_F(AnimLegacy, CrossFadeBlendsInTheNewClipThenStopsTheOldOne) {
  auto& anim = robot->add<Animation>();
  anim.addClip(holdArm("Idle", 0));
  anim.addClip(holdArm("Run", 4));
  // No default clip is named, so the first one added, Idle, starts by itself.
  frames(1);
  ASSERT_TRUE(anim.isPlaying("Idle"));
  anim.crossFade("Run", 0.5);
  frames(2);
  EXPECT_TRUE(anim.isPlaying("Idle"));
  EXPECT_TRUE(anim.isPlaying("Run"));
  // 0.25 s into a 0.5 s fade, so the arm is at 0 * 0.5 + 4 * 0.5 = 2.
  EXPECT_FLOAT_EQ(anim.weight("Run"), 0.5f);
  EXPECT_NEAR(armX(), 2, 1e-5);
  frames(2);
  EXPECT_FALSE(anim.isPlaying("Idle"));
  EXPECT_TRUE(anim.isPlaying("Run"));
  EXPECT_NEAR(armX(), 4, 1e-5);
}

TEST_F(AnimLegacy, EventsFireOncePerLoopAndAtTheVeryEndOfAOnceClip) {
  auto loop = holdArm("Loop", 0);
  loop->event(0.5, "onHalf");
  auto once = slideArm("Once", 1, WrapMode::Once);
  once->event(1.0, "onEnd");
  auto& anim = robot->add<Animation>();
  anim.addClip(loop);
  anim.addClip(once);
  frames(17);  // [0, 2.125)
  // The event's moments so far are 0.5 and 1.5; the next, 2.5, is still ahead.
  EXPECT_EQ(ear->count("onHalf"), 2);
  // play also stops Loop, which is why the onHalf count stays at 2 to the end.
  anim.play("Once");
  frames(8);  // lands on 1.0 exactly, where the clip ends
  EXPECT_EQ(ear->count("onEnd"), 1);
  EXPECT_FALSE(anim.isPlaying("Once"));
  frames(4);
  EXPECT_EQ(ear->count("onEnd"), 1);
  EXPECT_EQ(ear->count("onHalf"), 2);
}

TEST_F(AnimLegacy, UnknownClipNamesAreLoggedAndIgnored) {
  auto& anim = robot->add<Animation>();
  anim.addClip(holdArm("Idle", 1));
  frames(1);
  log::LogCapture capture;
  EXPECT_FALSE(anim.play("Nope"));
  anim.crossFade("Nope", 0.2);
  anim.stop("Nope");
  EXPECT_FALSE(anim.isPlaying("Nope"));
  // One warning for each of the four calls above, the isPlaying query included.
  EXPECT_EQ(capture.count("no clip 'Nope'", log::Level::Warn), 4);
  EXPECT_TRUE(anim.isPlaying("Idle"));
}

}  // namespace
}  // namespace skytest
