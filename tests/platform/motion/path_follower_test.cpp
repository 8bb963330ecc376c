/*
 * Drives cars along spline routes in small scenes and checks where they stand, which way they face
 * and which points they report. A scene builder lays a route whose child objects are its points,
 * gives a car the path and hooks its callbacks to counters. Loading the scene runs the builder,
 * and the test then moves time on with a clock or by single frames. Builders must therefore be
 * registered before the load, and pointers they fill are good only after it. Later tests cover
 * even speed, heading, copied cars and a route with too few points.
 */
#include "platform/motion/path_follower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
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
  // The engine is declared before the clock, which is built from it, and before the pointers into
  // its scene.
  Engine engine;
  TestClock clock{engine};
  SplinePath* road = nullptr;
  PathFollower* car = nullptr;
  std::vector<int> reached;
  int lastReached = 0;
  PathFollowerTest() {
    // The builder runs inside loadScene, so road and car are set by the time the constructor
    // returns.
    engine.registerScene("Test", [this](Scene& s) {
      GameObject& route = s.create("route");
      road = &route.add<SplinePath>();
      // Points are children of the route and are numbered in the order they are made: 0 at x = 0,
      // 1 at 10, 2 at 20.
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
  // Without startOnAwake the car waits for startMoving, however many frames pass.
  clock.frames(2);
  EXPECT_FALSE(car->moving());
  car->startMoving();
  clock.advance(1);
  EXPECT_NEAR(car->distance(), 10, 0.2);
  EXPECT_NEAR(carX(), 10, 0.2);
  EXPECT_NEAR(glm::dot(car->transform().forward(), glm::vec3(1, 0, 0)), 1, 1e-3);
  // Two more seconds at 10 m/s would take it to 30 m, but the road ends at 20 m. The distance must
  // be the road's length, not a little past it.
  clock.advance(2);
  EXPECT_FALSE(car->moving());
  EXPECT_FLOAT_EQ(car->distance(), road->length());
  // Point 0 is where the car starts, so it is not reported as reached.
  EXPECT_EQ(reached, (std::vector<int>{1, 2}));
  EXPECT_EQ(lastReached, 1);
  // At the end it stays put until it is placed back.
  car->startMoving();
  // A start at the end must raise nothing. A repeated 2 from this half second would show up in the
  // list checked at the end of the test.
  clock.advance(0.5);
  EXPECT_FLOAT_EQ(car->distance(), road->length());
  // Placing the car back raises no event for point 0 either, and the 2.5 s that follow are enough
  // for the whole 20 m again.
  car->placeAt(0);
  car->startMoving();
  clock.advance(2.5);
  EXPECT_EQ(reached, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(PathFollowerTest, GivenAnotherRouteItGoesOnAtTheSameDistanceAlongIt) {
  car->startMoving();
  // Half a second at 10 m/s leaves the car about 5 m along, short of the road's point 1 at 10 m.
  clock.advance(0.5);
  engine.scene()->create("detour").add<SplinePath>();
  GameObject& detour = *engine.scene()->find("detour");
  for (const float z : {0.0f, 4.0f, 8.0f, 30.0f})
    engine.scene()->create("point", &detour).transform().localPosition = {0, 0, z};
  reached.clear();
  // The path is swapped while the car moves and only once the detour has all its points. The car
  // keeps its 5 m and drives 5 m more, which ends near z = 10: past point 2 at 8 m, well short of
  // point 3 at 30 m.
  car->path = detour.get<SplinePath>();
  clock.advance(0.5);
  EXPECT_NEAR(car->distance(), 10, 0.3);
  EXPECT_NEAR(car->transform().position().z, 10, 0.3);
  EXPECT_EQ(reached, (std::vector<int>{2}));  // point 1 at 4 m was behind it already
}

TEST_F(PathFollowerTest, PauseForSecondsGoesOnByItselfAndPauseZeroWaitsForResume) {
  car->startMoving();
  clock.advance(0.5);
  // In slow motion a pause lasts its seconds of game time, longer in real time.
  engine.setTimeScale(0.5);
  // At half speed these 0.5 s of game time take 1 s of real time. After 0.9 s real only 0.45 s
  // have passed and the car still stands; after 1.1 s real 0.55 s have, and it moves again.
  car->pause(0.5);
  EXPECT_FALSE(car->moving());
  const float at = car->distance();
  clock.waitReal(0.9);
  EXPECT_FLOAT_EQ(car->distance(), at);
  clock.waitReal(0.2);
  EXPECT_TRUE(car->moving());
  EXPECT_GT(car->distance(), at);
  engine.setTimeScale(1);
  // Zero means no time limit, not a pause that ends at once: three seconds go by and only resume
  // sets the car going.
  car->pause(0);
  const float held = car->distance();
  clock.advance(3);
  EXPECT_FLOAT_EQ(car->distance(), held);
  car->resume();
  clock.advance(0.1);
  EXPECT_GT(car->distance(), held);
}

// A loop of four corners 20 m apart, each with a follower placed on it by the test.
struct LoopTest : testing::Test {
  Engine engine;
  TestClock clock{engine};
  GameObject* route = nullptr;
  std::vector<int> reached;
  int laps = 0;

  // Builds and loads a fresh loop scene and returns its car, already set to start by itself. Each
  // call registers the same scene name again, so a test can run several cases; the car and route
  // of the call before must not be used afterwards.
  PathFollower& drive(bool closed, bool loop, float speed = 20) {
    engine.registerScene("Loop", [this, closed, loop, speed](Scene& s) {
      route = &s.create("route");
      route->add<SplinePath>().closed = closed;
      for (const glm::vec3 p :
           {glm::vec3(0, 0, 0), glm::vec3(20, 0, 0), glm::vec3(20, 0, 20), glm::vec3(0, 0, 20)})
        s.create("corner", route).transform().localPosition = p;
      PathFollower& car = s.create("car").add<PathFollower>();
      car.path = route->get<SplinePath>();
      car.speed = speed;
      car.loop = loop;
      car.startOnAwake = true;
      car.onWaypoint.add([this](int i) { reached.push_back(i); });
      car.onLastWaypoint.add([this] { ++laps; });
    });
    // Cleared before the load, because the new car's callbacks write to the same list and counter.
    reached.clear();
    laps = 0;
    engine.loadScene("Loop");
    return *engine.scene()->find("car")->get<PathFollower>();
  }
  const SplinePath& path() const { return *route->get<SplinePath>(); }
};

TEST_F(LoopTest, AtTheEndItStopsOrStartsAgain) {
  // An open path ends on point 3, while a closed one has a fourth span back to point 0. That is
  // why the closed path that does not loop still reports 0 after 3.
  struct Case {
    const char* name;
    bool closed, loop;
    std::vector<int> reached;  // in 2.5 laps' time
    bool moving;
  };
  for (const Case& c :
       {Case{"open, stops at the last point", false, false, {1, 2, 3}, false},
        Case{"open loop, jumps back to the first", false, true, {1, 2, 3, 0, 1, 2, 3, 0, 1}, true},
        Case{"closed, stops back on the first", true, false, {1, 2, 3, 0}, false},
        Case{"closed loop, goes round", true, true, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, true}}) {
    SCOPED_TRACE(c.name);
    PathFollower& car = drive(c.closed, c.loop);
    // The time comes from the curve's own length, as its rounded corners make it differ from the
    // 20 m sides.
    clock.advance(2.5 * path().length() / car.speed);
    EXPECT_EQ(reached, c.reached);
    // The last waypoint is point 3 even on a closed path, where the lap itself ends on point 0.
    // The closed path without loop reports {1, 2, 3, 0} and so counts one.
    EXPECT_EQ(laps, static_cast<int>(std::count(c.reached.begin(), c.reached.end(), 3)));
    EXPECT_EQ(car.moving(), c.moving);
  }
}

TEST_F(LoopTest, PointsPassedInOneFrameAreRaisedInOrderAndAStopHoldsItOnThePoint) {
  PathFollower& car = drive(true, true, 6000);  // more than a lap a frame
  clock.frames(3);
  // Eight points are two full laps of four, so three frames must have raised several points each.
  ASSERT_GE(reached.size(), 8u);
  // The car starts on point 0, so the first one raised is 1: index 0 gives 1, index 3 gives 0,
  // index 4 gives 1 again.
  for (size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], static_cast<int>((i + 1) % 4));
  // Stops the car from inside the callback, in the middle of a frame whose travel would go on for
  // more than a lap. The rest of that travel must be dropped: no later point is raised and the car
  // stands exactly on point 2.
  car.onWaypoint.add([&](int i) {
    if (i == 2) car.stop();
  });
  clock.frames(3);
  EXPECT_FALSE(car.moving());
  EXPECT_EQ(reached.back(), 2);
  EXPECT_FLOAT_EQ(car.distance(), path().waypointDistance(2));
  EXPECT_LT(glm::distance(car.transform().position(), glm::vec3(20, 0, 20)), 1e-3f);
}

TEST_F(LoopTest, StopThenStartMovingGoesOnFromWhereItStood) {
  PathFollower& car = drive(true, true);
  clock.advance(0.5);
  car.stop();
  const float at = car.distance();
  clock.advance(1);
  EXPECT_FLOAT_EQ(car.distance(), at);
  car.startMoving();
  clock.advance(0.25);
  // A quarter of a second at 20 m/s adds 5 m to where it stood; the second spent stopped adds
  // nothing.
  EXPECT_NEAR(car.distance(), at + 5, 0.4);
}

TEST_F(LoopTest, StartsWhereItIsPlacedAndCountsOnlyThePointsAhead) {
  engine.registerScene("Placed", [this](Scene& s) {
    route = &s.create("route");
    route->add<SplinePath>();
    for (const float x : {0.0f, 10.0f, 20.0f, 30.0f})
      s.create("point", route).transform().localPosition = {x, 0, 0};
    PathFollower& car = s.create("car").add<PathFollower>();
    car.path = route->get<SplinePath>();
    // The car is already on point 1 when it starts, so just 2 and 3 are expected.
    car.startDistance = 10;  // on point 1
    car.onWaypoint.add([this](int i) { reached.push_back(i); });
  });
  engine.loadScene("Placed");
  clock.frames(1);
  PathFollower& car = *engine.scene()->find("car")->get<PathFollower>();
  EXPECT_FALSE(car.moving());
  EXPECT_LT(glm::distance(car.transform().position(), glm::vec3(10, 0, 0)), 1e-3f);
  car.startMoving();
  // The speed is left at its default, which has to cover the remaining 20 m within these 5 s.
  clock.advance(5);
  EXPECT_EQ(reached, (std::vector<int>{2, 3}));
}

// Points spaced 1, 12, 3 and 25 m apart, and a climb: each frame still covers the same distance.
TEST(PathFollowerSpeed, EveryFrameCoversTheSameDistanceHoweverThePointsAreSpaced) {
  Engine engine;
  engine.registerScene("Test", [](Scene& s) {
    GameObject& route = s.create("route");
    route.add<SplinePath>();
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(13, 0, 0),
                              glm::vec3(14, 2, 2), glm::vec3(14, 10, 27)})
      s.create("point", &route).transform().localPosition = p;
    PathFollower& car = s.create("car").add<PathFollower>();
    car.path = route.get<SplinePath>();
    car.speed = 6;
    car.startOnAwake = true;
  });
  engine.loadScene("Test");
  // One frame runs before the first position is taken, so that each later pair of positions is one
  // frame apart.
  engine.frame(TestClock::kFrame);
  PathFollower& car = *engine.scene()->find("car")->get<PathFollower>();
  const float step = car.speed * static_cast<float>(TestClock::kFrame);
  glm::vec3 last = car.transform().position();
  bool climbed = false;
  while (car.moving()) {
    engine.frame(TestClock::kFrame);
    if (!car.moving()) break;  // the last frame ends short, on the end point
    const glm::vec3 now = car.transform().position();
    // The straight line between two positions is slightly shorter than the curve between them,
    // hence the 2% tolerance.
    EXPECT_NEAR(glm::distance(now, last), step, step * 0.02f) << "at " << car.distance();
    // And it faces the way it goes, nose up on the climb.
    EXPECT_GT(glm::dot(car.transform().forward(), glm::normalize(now - last)), 0.999f)
        << "at " << car.distance();
    // Guards against a run that never met the slope. The span from (13, 0, 0) to (14, 2, 2) rises
    // 2 m in 3, a forward.y of about 0.67.
    climbed = climbed || car.transform().forward().y > 0.5f;
    last = now;
  }
  EXPECT_TRUE(climbed);
}

TEST(PathFollowerOrient, FacesAlongTheLoopEveryWayItTurnsAndKeepsItsHeadingWithoutOrient) {
  Engine engine;
  engine.registerScene("Test", [](Scene& s) {
    GameObject& route = s.create("route");
    route.add<SplinePath>().closed = true;
    // A square with one corner raised: it heads each way round, climbing and diving.
    for (const glm::vec3 p :
         {glm::vec3(0, 0, 0), glm::vec3(20, 0, 0), glm::vec3(20, 8, 20), glm::vec3(0, 0, 20)})
      s.create("point", &route).transform().localPosition = p;
    for (const bool orient : {true, false}) {
      PathFollower& car = s.create(orient ? "car" : "fixed car").add<PathFollower>();
      car.path = route.get<SplinePath>();
      car.speed = 5;
      car.loop = true;
      car.orient = orient;
      car.startOnAwake = true;
    }
  });
  engine.loadScene("Test");
  engine.frame(TestClock::kFrame);
  const PathFollower& car = *engine.scene()->find("car")->get<PathFollower>();
  const SplinePath& route = *car.path;
  float lowest = 1, highest = -1;
  // Each bound starts at the opposite extreme, so the first heading replaces it.
  glm::vec3 minHeading(1), maxHeading(-1);
  // Distance starts again from zero on each lap, so the walk ends half a metre before the wrap.
  while (car.distance() < route.length() - 0.5f) {
    engine.frame(TestClock::kFrame);
    const glm::vec3 forward = car.transform().forward();
    EXPECT_GT(glm::dot(forward, route.directionAt(car.distance())), 0.9999f) << "at " << car.distance();
    // Without roll the right vector is level, which leaves up.y and forward.y as the two sides of
    // a unit right triangle: a forward.y of 0.6 goes with an up.y of 0.8.
    EXPECT_NEAR(car.transform().up().y, std::sqrt(1 - forward.y * forward.y), 1e-4) << "no roll";
    lowest = std::min(lowest, forward.y);
    highest = std::max(highest, forward.y);
    minHeading = glm::min(minHeading, forward);
    maxHeading = glm::max(maxHeading, forward);
  }
  // These bounds prove the lap really climbed, dived and headed both ways along x and z, so the
  // checks above saw each case.
  EXPECT_LT(lowest, -0.2f);
  EXPECT_GT(highest, 0.2f);
  EXPECT_LT(minHeading.x, -0.9f);
  EXPECT_GT(maxHeading.x, 0.9f);
  EXPECT_LT(minHeading.z, -0.9f);
  EXPECT_GT(maxHeading.z, 0.9f);
  const GameObject& fixed = *engine.scene()->find("fixed car");
  EXPECT_FLOAT_EQ(fixed.get<PathFollower>()->distance(), car.distance());  // it went round too
  EXPECT_EQ(fixed.transform().forward(), glm::vec3(0, 0, 1));
}

// Counts the points its own car reaches.
struct Horn : Component {
  int honks = 0;
  // Takes the point's index because onWaypoint passes one, but counts calls only.
  void honk(int) { ++honks; }
};

TEST(PathFollowerCopy, ACopiedCarDrivesTheSameRouteAndCallsItsOwnParts) {
  Engine engine;
  engine.registerScene("Test", [](Scene& s) {
    GameObject& route = s.create("route");
    route.add<SplinePath>();
    for (const float x : {0.0f, 5.0f, 10.0f}) s.create("point", &route).transform().localPosition = {x, 0, 0};
    GameObject& car = s.create("car template");
    // Switched off before the follower is added, so startOnAwake does not set the template
    // driving.
    car.setActive(false);
    PathFollower& follower = car.add<PathFollower>();
    follower.path = route.get<SplinePath>();
    follower.startOnAwake = true;
    // Bound as a component and a method, which lets the copy's callback be pointed at the copy's
    // own Horn.
    follower.onWaypoint.add(car.add<Horn>(), &Horn::honk);
  });
  engine.loadScene("Test");
  Scene& scene = *engine.scene();
  // Roots stand in the order they were made: the route is 0, the template 1.
  GameObject& original = *scene.roots()[1];
  GameObject& copy = scene.instantiate(original);
  copy.setActive(true);
  for (int i = 0; i < 120; ++i) engine.frame(TestClock::kFrame);
  // The route lies outside the copied object, so the copy keeps pointing at the same one.
  EXPECT_EQ(copy.get<PathFollower>()->path.get(), scene.find("route")->get<SplinePath>());
  // Points 1 and 2 give two honks, and none may land on the template's Horn.
  EXPECT_EQ(copy.get<Horn>()->honks, 2);
  EXPECT_EQ(original.get<Horn>()->honks, 0);
}

TEST(PathSetup, APathOfFewerThanTwoPointsIsASetUpErrorWhenTheSceneIsBuilt) {
  Engine engine;
  engine.registerScene("Test", [&](Scene& s) {
    GameObject& route = s.create("route");
    route.add<SplinePath>();
    s.create("only point", &route);
    s.create("car").add<PathFollower>().path = route.get<SplinePath>();
  });
  // The capture must exist before the load, since the error is logged while the scene is built.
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
