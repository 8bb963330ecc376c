#include "platform/motion/path_follower.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/motion/spline_path.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

using namespace sky;

// A straight road of three points 10 m apart along x, and a car on it.
struct PathFollowerTest : testing::Test {
  Engine engine;
  TestClock clock{engine};
  SplinePath* road = nullptr;
  PathFollower* car = nullptr;
  std::vector<int> reached;
  int lastReached = 0;
  PathFollowerTest() {
    engine.registerScene("Test", [this](Scene& s) {
      GameObject& route = s.create("route");
      road = &route.add<SplinePath>();
      for (float x : {0.0f, 10.0f, 20.0f}) s.create("point", &route).transform().localPosition = {x, 0, 0};
      car = &s.create("car").add<PathFollower>();
      car->path = road;
      car->speed = 10;
      car->onWaypoint.add([this](int i) { reached.push_back(i); });
      car->onLastWaypoint.add([this] { ++lastReached; });
    });
    engine.loadScene("Test");
  }
  float carX() const { return car->transform().position().x; }
};

TEST_F(PathFollowerTest, DrivesAtItsSpeedWhenStartedAndStopsAtTheEnd) {
  clock.frames(2);
  EXPECT_FALSE(car->moving());
  car->startMoving();
  clock.advance(1);
  EXPECT_NEAR(car->distance(), 10, 0.2);
  EXPECT_NEAR(carX(), 10, 0.2);
  EXPECT_NEAR(glm::dot(car->transform().forward(), glm::vec3(1, 0, 0)), 1, 1e-3);
  clock.advance(2);
  EXPECT_FALSE(car->moving());
  EXPECT_FLOAT_EQ(car->distance(), road->length());
  EXPECT_EQ(reached, (std::vector<int>{1, 2}));
  EXPECT_EQ(lastReached, 1);
}

TEST_F(PathFollowerTest, PauseForSecondsGoesOnByItselfAndPauseZeroWaitsForResume) {
  car->startMoving();
  clock.advance(0.5);
  car->pause(0.5);
  const float at = car->distance();
  clock.advance(0.4);
  EXPECT_FLOAT_EQ(car->distance(), at);
  clock.advance(0.2);
  EXPECT_TRUE(car->moving());
  EXPECT_GT(car->distance(), at);
  car->pause(0);
  const float held = car->distance();
  clock.advance(3);
  EXPECT_FLOAT_EQ(car->distance(), held);
  car->resume();
  clock.advance(0.1);
  EXPECT_GT(car->distance(), held);
}

TEST(PathSetup, APathOfFewerThanTwoPointsIsASetUpErrorWhenTheSceneIsBuilt) {
  Engine engine;
  engine.registerScene("Test", [&](Scene& s) {
    GameObject& route = s.create("route");
    route.add<SplinePath>();
    s.create("only point", &route);
    s.create("car").add<PathFollower>().path = route.get<SplinePath>();
  });
  log::LogCapture log;
  engine.loadScene("Test");
  EXPECT_EQ(log.count("Set-up error", log::Level::Error), 1);
  EXPECT_TRUE(log.contains("SplinePath on 'route': 'control points'"));
  PathFollower& car = *engine.scene()->find("car")->get<PathFollower>();
  car.startMoving();
  for (int i = 0; i < 10; ++i) engine.frame(0.02);  // it stands on the one point
  EXPECT_EQ(car.distance(), 0);
}

}  // namespace
}  // namespace skytest
