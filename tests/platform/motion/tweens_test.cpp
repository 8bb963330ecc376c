/*
 * Checks tweens, which move an object or feed changing values to a callback over a set time, and
 * the easing curves behind them. Each test starts tweens on a rocket or a lamp through the scene's
 * own tween list, moves time on, then looks at positions, callback counts and how many tweens are
 * left. Starting a tween changes nothing by itself; the frames that follow apply it. The tests
 * also pin down how tweens end: by landing, by being cancelled, or with their object.
 */
#include "platform/motion/tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

using namespace sky;

// The builder refills rocket and lamp on each load, so a test may load the scene again and go on
// using both pointers.
struct TweensTest : testing::Test {
  Engine engine;
  TestClock clock{engine};
  GameObject* rocket = nullptr;
  GameObject* lamp = nullptr;
  TweensTest() {
    engine.registerScene("Test", [this](Scene& s) {
      rocket = &s.create("rocket");
      lamp = &s.create("lamp");
    });
    engine.loadScene("Test");
  }
  // Looked up on each call because the tweens belong to the scene, and a reload brings a new one.
  Tweens& tweens() { return engine.scene()->tweens(); }
};

TEST_F(TweensTest, AMoveLandsOnItsTargetOnTimeAndCompletesOnce) {
  int completed = 0;
  tweens().move(*rocket, {10, 0, 0}, 0.5, kDefaultEasing, [&] { ++completed; });
  clock.advance(0.25);
  EXPECT_GT(rocket->transform().position().x, 0);
  EXPECT_LT(rocket->transform().position().x, 10);
  EXPECT_EQ(completed, 0);
  clock.advance(0.3);
  // Compared exactly: the last frame must set the target itself, not a value eased close to it. By
  // now 0.55 s have passed for a tween of 0.5 s.
  EXPECT_EQ(rocket->transform().position(), glm::vec3(10, 0, 0));
  // A further second shows that the finished tween neither runs nor completes again.
  clock.advance(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweensTest, ValuesAndColoursAreAppliedEachFrameAndEndOnTheTarget) {
  std::vector<float> alphas;
  glm::vec4 colour{0};
  tweens().value(
      *lamp, 0, 1, 0.1, [&](float a) { alphas.push_back(a); }, Easing::Linear);
  tweens().colour(*lamp, {1, 0, 0, 1}, {0, 0, 1, 0}, 0.1, [&](glm::vec4 c) { colour = c; });
  clock.advance(0.2);
  // The callback must run on each frame of the 0.1 s; a single call with the end value would not
  // do.
  ASSERT_GE(alphas.size(), 5u);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_EQ(alphas.back(), 1.0f);
  EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
}

TEST_F(TweensTest, CancellingEndsATweenWithoutItsCallback) {
  int completed = 0;
  const TweenId id = tweens().move(*rocket, {10, 0, 0}, 1, kDefaultEasing, [&] { ++completed; });
  clock.advance(0.2);
  EXPECT_TRUE(tweens().running(id));
  tweens().cancel(id);
  EXPECT_FALSE(tweens().running(id));
  // A cancelled tween leaves the rocket where it was, neither on the target nor back at the start.
  const glm::vec3 stoppedAt = rocket->transform().position();
  clock.advance(2);
  EXPECT_EQ(rocket->transform().position(), stoppedAt);
  EXPECT_EQ(completed, 0);
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndNeverGoesBack) {
  struct Case {
    const char* name;
    Easing easing;
  };
  for (const Case c : {Case{"Linear", Easing::Linear}, Case{"InQuad", Easing::InQuad},
                       Case{"OutQuad", Easing::OutQuad}, Case{"InOutQuad", Easing::InOutQuad},
                       Case{"InCubic", Easing::InCubic}, Case{"OutCubic", Easing::OutCubic},
                       Case{"InOutCubic", Easing::InOutCubic}, Case{"InOutSine", Easing::InOutSine}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(eased(c.easing, 0), 0);
    EXPECT_FLOAT_EQ(eased(c.easing, 1), 1);
    // Outside 0..1 is held to the ends rather than extrapolated.
    EXPECT_FLOAT_EQ(eased(c.easing, -0.5f), 0);
    EXPECT_FLOAT_EQ(eased(c.easing, 1.5f), 1);
    float last = 0;
    // Walks the curve in steps of a hundredth. Equal neighbours are allowed, a step down is not.
    for (int i = 1; i <= 100; ++i) {
      const float now = eased(c.easing, static_cast<float>(i) / 100);
      EXPECT_GE(now, last);
      last = now;
    }
  }
  // The ins start slowly, the outs quickly, the in-outs are even at the middle.
  EXPECT_LT(eased(Easing::InQuad, 0.25f), 0.25f);
  EXPECT_GT(eased(Easing::OutCubic, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(eased(kDefaultEasing, 0.5f), 0.5f);
}

TEST_F(TweensTest, CancellingByObjectEndsOnlyThatObjectsTweens) {
  int completed = 0;
  // The three tweens share one counter, so the final 1 can only come from the lamp's tween, the
  // one left to finish.
  const auto count = [&] { ++completed; };
  tweens().move(*rocket, {10, 0, 0}, 1, kDefaultEasing, count);
  tweens().value(
      *rocket, 0, 1, 1, [](float) {}, kDefaultEasing, count);
  const TweenId lampGlow = tweens().value(
      *lamp, 0, 1, 1, [](float) {}, kDefaultEasing, count);
  clock.advance(0.5);
  tweens().cancelAll(*rocket);
  EXPECT_EQ(tweens().count(), 1u);
  EXPECT_TRUE(tweens().running(lampGlow));
  clock.advance(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, AnObjectDestroyedMidTweenEndsItsTweensWithoutACall) {
  int applied = 0;
  int completed = 0;
  tweens().value(
      *rocket, 0, 1, 1, [&](float) { ++applied; }, kDefaultEasing, [&] { ++completed; });
  const TweenId flight = tweens().move(*rocket, {5, 5, 5}, 1, kDefaultEasing, [&] { ++completed; });
  clock.advance(0.5);
  // The destruction takes effect during the next frame, so the count of applied values is taken
  // after that frame.
  engine.scene()->destroy(*rocket);
  clock.frames(1);  // the frame that destroys it still runs its tweens
  const int appliedBefore = applied;
  clock.advance(2);
  EXPECT_EQ(applied, appliedBefore);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tweens().running(flight));
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweensTest, AZeroLengthTweenLandsAndCompletesOnTheNextFrame) {
  int completed = 0;
  tweens().move(*rocket, {3, 0, 0}, 0, kDefaultEasing, [&] { ++completed; });
  // Even with no duration the move waits for a frame: the rocket has not moved and the tween still
  // counts as running.
  EXPECT_EQ(rocket->transform().position().x, 0);
  EXPECT_EQ(tweens().count(), 1u);
  engine.frame(0);  // even a frame that takes no time
  EXPECT_EQ(rocket->transform().position().x, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

// The rocket's two-stage flight: the second stage starts from where the first landed.
TEST_F(TweensTest, ATweenStartedFromOnCompleteStartsWhereTheFirstLandedOnTheNextFrame) {
  std::vector<std::string> stages;
  // At 0.49 s the first stage lands within the half second below, with no frame left over in which
  // the chained tweens could already run.
  tweens().move(*rocket, {0, 4, 0}, 0.49, kDefaultEasing, [&] {
    stages.push_back("climbed");
    // The finished tween is taken off the list before its callback runs, so the callback sees none
    // left and may start new ones.
    EXPECT_EQ(tweens().count(), 0u);
    tweens().move(*rocket, {20, 4, 0}, 1, Easing::Linear, [&] { stages.push_back("arrived"); });
    // A chained zero-length tween waits for the next frame too: no endless chain in one frame.
    tweens().value(
        *rocket, 0, 1, 0, [](float) {}, kDefaultEasing, [&] { stages.push_back("flash"); });
    EXPECT_EQ(tweens().count(), 2u);
  });
  clock.advance(0.5);
  ASSERT_EQ(stages, (std::vector<std::string>{"climbed"}));
  EXPECT_EQ(rocket->transform().position(), glm::vec3(0, 4, 0));
  // This one frame finishes the zero-length tween and gives the second stage its first movement.
  // The height stays at 4, as that stage starts from the landing point and not from the origin.
  clock.frames(1);
  EXPECT_EQ(stages, (std::vector<std::string>{"climbed", "flash"}));
  EXPECT_GT(rocket->transform().position().x, 0);
  EXPECT_EQ(rocket->transform().position().y, 4);
  clock.advance(1.1);
  EXPECT_EQ(stages, (std::vector<std::string>{"climbed", "flash", "arrived"}));
  EXPECT_EQ(rocket->transform().position(), glm::vec3(20, 4, 0));
}

TEST_F(TweensTest, CallbacksMayCancelTweensIncludingTheirOwn) {
  int completed = 0;
  // Declared before the tween is made, because the tween's own callback reads it by reference in
  // later frames, when the id has been assigned.
  TweenId glow = 0;
  glow = tweens().value(
      *lamp, 0, 1, 1,
      [&](float a) {
        if (a > 0.5f) tweens().cancel(glow);
      },
      Easing::Linear, [&] { ++completed; });
  const TweenId flight =
      tweens().move(*rocket, {9, 0, 0}, 0.8, kDefaultEasing, [&] { tweens().cancelAll(*lamp); });
  const TweenId lampDrop = tweens().move(*lamp, {1, 1, 1}, 5, kDefaultEasing, [&] { ++completed; });
  // At 0.6 s the glow has passed 0.5 and cancelled itself from its own callback, while the other
  // two run on.
  clock.advance(0.6);
  EXPECT_FALSE(tweens().running(glow));
  EXPECT_TRUE(tweens().running(flight));
  EXPECT_TRUE(tweens().running(lampDrop));
  // At 0.9 s the flight has landed and its callback has cancelled the lamp's remaining tween, long
  // before that one's 5 s were up. Neither lamp tween may count as completed.
  clock.advance(0.3);
  EXPECT_FALSE(tweens().running(lampDrop));
  EXPECT_EQ(tweens().count(), 0u);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweensTest, TweensRunInScaledTime) {
  // Game time is scale times real time, and the rocket covers 10 m in one second of it. At 0.3,
  // 1.5 s give 0.45 s and x = 4.5, while 3.5 s give 1.05 s and the target. At 0.00001, 30 s give
  // 0.0003 s and x = 0.003.
  struct Case {
    const char* name;
    double scale;
    double realSeconds;
    float lowest, highest;  // where the rocket may be by then, on its way from 0 to 10
  };
  for (const Case c : {Case{"slow motion stretches a tween", 0.3, 1.5, 4, 5},
                       Case{"slow motion, long enough", 0.3, 3.5, 10, 10},
                       Case{"paused, it all but stops", 0.00001, 30, 0, 0.01f}}) {
    SCOPED_TRACE(c.name);
    // Loading again puts the rocket back at the origin for each case.
    engine.loadScene("Test");
    engine.setTimeScale(c.scale);
    tweens().move(*rocket, {10, 0, 0}, 1, Easing::Linear);
    clock.waitReal(c.realSeconds);
    EXPECT_GE(rocket->transform().position().x, c.lowest);
    EXPECT_LE(rocket->transform().position().x, c.highest);
  }
}

}  // namespace
}  // namespace skytest
