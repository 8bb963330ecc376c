// The view behind the menus keeps its height and its distance from the centre,
// always looks at the centre, and goes round at its own speed.

#include "world/circling_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

class CirclingViewTest : public testing::Test {
 protected:
  CirclingViewTest() {
    engine.registerScene("View", [this](sky::Scene& scene) {
      view = &scene.create("View").add<CirclingView>();
      view->centre = {10, 5, -20};
      view->radius = 80;
      view->height = 60;
      view->degreesPerSecond = 3;
      view->startDegrees = 40;
    });
    engine.loadScene("View");
  }

  void expectOnItsCircleLookingIn() {
    const glm::vec3 at = view->transform().position();
    const glm::vec3 offset = at - view->centre;
    EXPECT_NEAR(offset.y, 60, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 80, 1e-3f);
    EXPECT_NEAR(glm::dot(view->transform().forward(), glm::normalize(-offset)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(view->transform().right(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);  // level, no roll
  }

  sky::Engine engine;
  TestClock clock{engine};
  CirclingView* view = nullptr;
};

TEST_F(CirclingViewTest, StartsInPlaceAndGoesRoundLookingAtTheCentre) {
  expectOnItsCircleLookingIn();  // placed before its first frame
  EXPECT_FLOAT_EQ(view->angle(), 40);
  clock.advance(10);
  EXPECT_NEAR(view->angle(), 70, 0.2f);
  expectOnItsCircleLookingIn();
  clock.advance(100);  // past a whole turn and more
  EXPECT_NEAR(std::fmod(view->angle(), 360.0f), std::fmod(40 + 3 * 110.0f, 360.0f), 0.5f);
  expectOnItsCircleLookingIn();
}

TEST_F(CirclingViewTest, StraightAboveTheCentreItLooksDown) {
  view->radius = 0;
  clock.frames(2);
  EXPECT_NEAR(view->transform().forward().y, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace skytest
