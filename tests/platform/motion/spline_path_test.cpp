#include "platform/motion/spline_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/engine.h"

namespace skytest {
namespace {

using namespace sky;

// A path built from points in a scene of its own; the route object is moved
// off the origin so world positions, not local ones, are what count.
struct SplinePathTest : testing::Test {
  Engine engine;
  GameObject* route = nullptr;

  SplinePath& lay(const std::vector<glm::vec3>& points, bool closed = false) {
    engine.registerScene("Test", [this, points, closed](Scene& s) {
      route = &s.create("route");
      route->transform().localPosition = {100, 0, -50};
      route->add<SplinePath>().closed = closed;
      for (const glm::vec3& p : points) s.create("point", route).transform().setPosition(p);
    });
    engine.loadScene("Test");
    return *route->get<SplinePath>();
  }
};

// Uneven spacing and a hairpin: the cases where a uniform Catmull-Rom curve
// overshoots into loops and cusps.
const std::vector<glm::vec3> kHairpin = {{0, 0, 0},  {30, 0, 0}, {31, 0, 1},
                                         {30, 0, 2}, {0, 0, 2},  {0, 5, 40}};

TEST_F(SplinePathTest, PassesThroughEveryPointAtItsWaypointDistance) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    const SplinePath& path = lay(kHairpin, closed);
    ASSERT_EQ(path.waypointCount(), static_cast<int>(kHairpin.size()));
    EXPECT_EQ(path.waypointDistance(0), 0);
    for (int i = 0; i < path.waypointCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_LT(glm::distance(path.positionAt(path.waypointDistance(i)), kHairpin[static_cast<size_t>(i)]),
                1e-3f);
      if (i > 0) {
        EXPECT_GT(path.waypointDistance(i), path.waypointDistance(i - 1));
      }
    }
    // The length is the curve's, at least the chords between the points.
    float chords = 0;
    for (size_t i = 1; i < kHairpin.size(); ++i) chords += glm::distance(kHairpin[i - 1], kHairpin[i]);
    if (closed) chords += glm::distance(kHairpin.back(), kHairpin.front());
    EXPECT_GE(path.length(), chords);
    EXPECT_LT(path.length(), chords * 1.2f);
    if (!closed) {
      EXPECT_FLOAT_EQ(path.waypointDistance(path.waypointCount() - 1), path.length());
    }
  }
}

TEST_F(SplinePathTest, MakesNoCuspOrLoopAtASharpCorner) {
  const SplinePath& path = lay(kHairpin);
  // Walking in small steps, the heading turns smoothly and the walk keeps going forward:
  // a cusp would flip the tangent, a loop would bring the walk back onto itself.
  glm::vec3 lastDirection = path.directionAt(0);
  glm::vec3 lastPosition = path.positionAt(0);
  for (float d = 0.02f; d <= path.length(); d += 0.02f) {
    const glm::vec3 direction = path.directionAt(d);
    const glm::vec3 position = path.positionAt(d);
    EXPECT_NEAR(glm::length(direction), 1, 1e-4);
    EXPECT_GT(glm::dot(direction, lastDirection), 0.9f) << "at " << d;
    EXPECT_GT(glm::dot(position - lastPosition, direction), 0) << "at " << d;
    lastDirection = direction;
    lastPosition = position;
  }
  // Around the hairpin's tip the curve stays close to its points.
  for (float d = path.waypointDistance(1); d <= path.waypointDistance(3); d += 0.05f)
    EXPECT_LT(path.positionAt(d).x, 31.6f) << "at " << d;
}

TEST_F(SplinePathTest, DistancesPastTheEndsAreClampedOrWrapped) {
  const SplinePath& open = lay({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  EXPECT_EQ(open.positionAt(-5), glm::vec3(0, 0, 0));
  EXPECT_LT(glm::distance(open.positionAt(open.length() + 5), glm::vec3(10, 0, 10)), 1e-4f);

  const SplinePath& loop = lay({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  const float lap = loop.length();
  EXPECT_NEAR(lap, 4 * 10 * 1.05, 4 * 10 * 0.06);  // a rounded square
  for (const float d : {1.0f, 12.5f, 30.0f}) {
    EXPECT_LT(glm::distance(loop.positionAt(d + lap), loop.positionAt(d)), 1e-3f);
    EXPECT_LT(glm::distance(loop.positionAt(d - lap), loop.positionAt(d)), 1e-3f);
  }
  // The last point joins the first, heading on into the first span.
  EXPECT_LT(glm::distance(loop.positionAt(lap), glm::vec3(0, 0, 0)), 1e-3f);
  EXPECT_GT(glm::dot(loop.directionAt(lap - 0.01f), loop.directionAt(0.01f)), 0.99f);
}

TEST_F(SplinePathTest, PointsOnTopOfEachOtherGiveFinitePositionsAndDirections) {
  const SplinePath& path = lay({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 5}});
  EXPECT_GT(path.length(), 9.9f);
  for (float d = 0; d <= path.length(); d += 0.25f) {
    const PathPoint p = path.pointAt(d);
    EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
    EXPECT_NEAR(glm::length(p.direction), 1, 1e-4) << "at " << d;
  }
}

TEST_F(SplinePathTest, MovingAPointTakesEffectOnRebuild) {
  SplinePath& path = lay({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(path.length(), 10, 1e-3);
  route->child(1)->transform().setPosition({20, 0, 0});
  EXPECT_NEAR(path.length(), 10, 1e-3);  // kept until told
  path.rebuild();
  EXPECT_NEAR(path.length(), 20, 1e-3);
  EXPECT_LT(glm::distance(path.positionAt(15), glm::vec3(15, 0, 0)), 1e-3f);
}

}  // namespace
}  // namespace skytest
