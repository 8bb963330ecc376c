#include "platform/motion/tweens.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <vector>

#include "platform/engine.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

using namespace sky;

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
  EXPECT_EQ(rocket->transform().position(), glm::vec3(10, 0, 0));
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
  const glm::vec3 stoppedAt = rocket->transform().position();
  clock.advance(2);
  EXPECT_EQ(rocket->transform().position(), stoppedAt);
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace skytest
