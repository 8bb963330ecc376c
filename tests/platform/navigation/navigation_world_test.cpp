/*
 * Checks the navigation mesh that is made from a scene's static boxes: what counts as ground,
 * which points can be reached, and when the mesh is built, kept or dropped. The tests load a
 * scene, step the engine so the mesh can follow it, and then query paths and nearest points or
 * send a walker through. Whether a mesh was built or kept shows only in the log, so a LogCapture
 * has to be alive before the step that builds it, and its message texts are part of what is
 * tested. Settings go in before the load or the rebuild they are meant for.
 */
#include "platform/navigation/navigation_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/platform/navigation/nav_fixture.h"

namespace skytest {
namespace {

using NavigationWorldTest = NavFixture;

TEST_F(NavigationWorldTest, PathAroundTheWallGoesThroughTheGap) {
  load(buildYard);
  steps(1);
  // Both points lie at x = -10, where the wall from x = -20 to -1.5 stands between them, so the
  // only way is a detour to the gap and back.
  const glm::vec3 from{-10, 0, -5}, to{-10, 0, 5};
  const std::vector<glm::vec3> path = navigation.findPath(from, to);
  // A straight way has two points, its start and its end. A third means there is at least one
  // corner.
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(glm::distance(path.front(), from), 0.0f, 0.3f);
  EXPECT_NEAR(glm::distance(path.back(), to), 0.0f, 0.3f);
  // Each pair of neighbouring points is one leg. Only a leg that changes sides of z = 0 is
  // checked, by the x at which it crosses.
  for (size_t i = 1; i < path.size(); ++i) expectThroughGap(path[i - 1], path[i]);
  EXPECT_TRUE(navigation.isReachable(from, to));
}

TEST_F(NavigationWorldTest, PointsOffTheWalkableGroundAreNotReached) {
  load(buildYard);
  steps(1);
  const glm::vec3 start{-10, 0, -5};
  struct Case {
    const char* what;
    glm::vec3 point;
    bool onMesh;
  };
  // The box's top is the telling case: it has mesh of its own, so nearestPoint finds it, yet
  // nothing joins it to the floor. A nearest point is therefore no proof that a walker can get
  // there.
  const Case cases[] = {
      {"the top of the box, 1 m up a 0.4 m climb", {10, 1, 10}, true},
      {"far outside the yard", {100, 0, 100}, false},
      {"high above the floor", {0, 30, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(navigation.nearestPoint(c.point).has_value(), c.onMesh);
    EXPECT_TRUE(navigation.findPath(start, c.point).empty());
    EXPECT_FALSE(navigation.isReachable(start, c.point));
  }
}

TEST_F(NavigationWorldTest, NearestPointLiesOnTheFloorAndOutsideTheWalls) {
  load(buildYard);
  steps(1);
  const std::optional<glm::vec3> beside = navigation.nearestPoint({5, 0.5f, 0});  // inside the wall
  ASSERT_TRUE(beside.has_value());
  EXPECT_NEAR(beside->y, 0.0f, 0.3f);
  // The wall is 1 m thick, so its face is at |z| = 0.5, and the mesh stays a further agentRadius
  // away from it. The 0.31 is tolerance for the mesh's coarseness.
  EXPECT_GE(std::abs(beside->z), 0.5f + navigation.settings().agentRadius - 0.31f);
}

// Only static solid boxes are ground: triggers, bodies' colliders and switched-off
// objects are not.
TEST_F(NavigationWorldTest, TriggersBodiesAndInactiveObjectsAreNotGround) {
  sky::log::LogCapture capture;
  load([](sky::Scene& s) {
    sky::GameObject& trigger = s.create("trigger");
    trigger.add<sky::BoxCollider>({.size = {40, 1, 40}, .trigger = true});
    sky::GameObject& crate = s.create("crate");
    // Kinematic on purpose: even a body that physics never pushes is not ground.
    crate.add<sky::Rigidbody>({.isKinematic = true});
    crate.add<sky::BoxCollider>({.size = {40, 1, 40}});
    sky::GameObject& off = s.create("off");
    off.add<sky::StaticBoxSet>({.boxes = {{.size = {40, 1, 40}}}});
    off.setActive(false);
  });
  steps(1);
  EXPECT_FALSE(navigation.hasMesh());
  EXPECT_FALSE(navigation.nearestPoint({0, 0.5f, 0}).has_value());
  // The empty result is reported once, which tells a scene without ground from a mesh that was
  // never tried.
  EXPECT_EQ(capture.count("no static geometry"), 1);
}

TEST_F(NavigationWorldTest, EachSceneGetsItsOwnMeshBuiltOnce) {
  sky::log::LogCapture capture;
  load(buildYard);
  steps(1);
  // The extra steps would add a second log line if the mesh were built on each step.
  steps(3);
  EXPECT_GT(navigation.polygonCount(), 0);
  EXPECT_TRUE(navigation.nearestPoint({-10, 0, -5}).has_value());
  EXPECT_EQ(capture.count("Navigation mesh for scene 'Yard'"), 1);

  load(
      [](sky::Scene& s) {
        sky::GameObject& floor = s.create("far floor");
        // This floor spans x = 190 to 210 and the yard x = -20 to 20. They share no ground, so a
        // point found at x = -10 could only come from the old mesh.
        floor.transform().localPosition = {200, -0.5f, 0};
        floor.add<sky::BoxCollider>({.size = {20, 1, 20}});
      },
      "Far");
  steps(3);
  EXPECT_FALSE(navigation.nearestPoint({-10, 0, -5}).has_value());
  EXPECT_TRUE(navigation.nearestPoint({200, 0, 0}).has_value());
  EXPECT_EQ(capture.count("Navigation mesh for scene 'Far'"), 1);

  engine.unloadScene();
  // No step lies between the unload and this query: the old mesh must stop answering at once.
  EXPECT_FALSE(navigation.nearestPoint({200, 0, 0}).has_value());
}

// Loading the same ground again (a level restarted) keeps the mesh, unless told not to.
TEST_F(NavigationWorldTest, ReloadingTheSameGroundKeepsTheMesh) {
  for (const bool reuse : {true, false}) {
    SCOPED_TRACE(reuse ? "kept" : "built again");
    // Starts from the current settings so that only the reuse switch differs between the two
    // rounds.
    sky::NavigationWorld::Settings settings = navigation.settings();
    settings.reuseUnchangedMesh = reuse;
    navigation.setSettings(settings);
    // A new capture for each round, so the counts below cover just its two loads.
    sky::log::LogCapture capture;
    load(buildYard);
    steps(1);
    engine.loadScene("Yard");
    steps(1);
    // Both loads log this line, whether the mesh was built or kept. Only the text on the next line
    // tells them apart.
    EXPECT_EQ(capture.count("Navigation mesh for scene 'Yard'"), 2);
    EXPECT_EQ(capture.count("the last mesh, unchanged"), reuse ? 1 : 0);
    EXPECT_TRUE(navigation.isReachable({-10, 0, -5}, {-10, 0, 5}));
  }
}

// The city of a level is switched on after the scene loads and off when the
// level ends: the mesh follows it, a walker sent off before it waits, and the
// city switched on again finds its mesh kept.
TEST_F(NavigationWorldTest, GroundSwitchedOnLaterGetsItsMeshAndAWaitingWalkerGoes) {
  sky::log::LogCapture capture;
  sky::GameObject* environment = nullptr;
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    environment = &s.create("environment");
    // Switched off before the floor is added beneath it, so the floor is inactive through its
    // parent. The walker is created outside this object and stays active throughout.
    environment->setActive(false);
    sky::GameObject& floor = s.create("floor", environment);
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.add<sky::BoxCollider>({.size = {40, 1, 40}});
    agent = &walker(s, "walker", {-10, 0, -5});
  });
  const glm::vec3 goal{10, 0, 5};
  // The destination is accepted although there is no mesh yet. It is kept until there is one, and
  // is not set again below.
  ASSERT_TRUE(agent->setDestination(goal));
  steps(10);
  EXPECT_FALSE(navigation.hasMesh());
  EXPECT_FALSE(agent->onMesh());
  EXPECT_EQ(agent->transform().position(), glm::vec3(-10, 0, -5)) << "it waits where it stands";

  environment->setActive(true);
  // With no walls here the way is a straight 22.4 m, and 1000 steps of 0.02 s give the walker 20 s
  // for it.
  ASSERT_TRUE(stepUntil([&] { return agent->reached(); }, 1000));
  EXPECT_TRUE(navigation.hasMesh());

  environment->setActive(false);
  steps(1);
  EXPECT_FALSE(navigation.hasMesh());
  environment->setActive(true);
  steps(1);
  EXPECT_TRUE(navigation.nearestPoint(goal).has_value());
  // One, not two: the first switch-on had to build the mesh, and only the second found the same
  // ground again.
  EXPECT_EQ(capture.count("the last mesh, unchanged"), 1);
}

// Bodies, triggers and their colliders come and go all through a level (shells,
// criminals, spots): none of that is the static world, so the mesh stays as built.
TEST_F(NavigationWorldTest, BodiesAndTriggersComingAndGoingLeaveTheMeshAlone) {
  load(buildYard);
  steps(1);
  // Starts after the yard's mesh is built, so any mesh line it catches is a rebuild.
  sky::log::LogCapture capture;
  for (int i = 0; i < 3; ++i) {
    sky::GameObject& shell = scene().create("shell");
    shell.add<sky::Rigidbody>({.mass = 0.02f});
    shell.add<sky::BoxCollider>({.size = {0.1f, 0.1f, 0.1f}});
    sky::GameObject& spot = scene().create("spot");
    spot.add<sky::BoxCollider>({.size = {2, 2, 2}, .trigger = true});
    // Stepping after the creation and again after the destruction gives either change the chance
    // to set off a rebuild.
    steps(2);
    scene().destroy(shell);
    scene().destroy(spot);
    steps(2);
  }
  EXPECT_EQ(capture.count("Navigation mesh for scene"), 0);
  EXPECT_TRUE(navigation.hasMesh());
}

// Ground outside the walkers' area makes no mesh, on one tile or on many.
TEST_F(NavigationWorldTest, GroundOutsideTheAreaIsOffTheMesh) {
  for (const float tileSize : {0.0f, 7.0f}) {
    SCOPED_TRACE(tileSize);
    // The area is given in x and z. It ends at x = 5, so it keeps the gap at x = -1.5 to 1.5 but
    // cuts off the points at x = 10. Fields not named here go back to their defaults.
    navigation.setSettings({.tileSize = tileSize, .areaMin = {-20, -20}, .areaMax = {5, 20}});
    load(buildYard);
    steps(1);
    EXPECT_TRUE(navigation.isReachable({-10, 0, -5}, {-10, 0, 5}));
    EXPECT_FALSE(navigation.nearestPoint({10, 0, -5}).has_value());
    EXPECT_FALSE(navigation.nearestPoint({10, 0, 5}).has_value());
  }
  sky::log::LogCapture capture;
  // The yard ends at x = 20 and z = 20, so this area holds no ground at all. That is logged as
  // nothing walkable, not as missing geometry.
  navigation.setSettings({.areaMin = {100, 100}, .areaMax = {120, 120}});
  navigation.rebuild();
  EXPECT_FALSE(navigation.hasMesh());
  EXPECT_EQ(capture.count("nothing walkable"), 1);
}

// One way of cutting and building the mesh. A tileSize of 0 means a single tile, and the name
// becomes the end of the test's name.
struct Tiling {
  const char* name;
  float tileSize;
  int threads;
};

class TiledYardTest : public NavFixture, public testing::WithParamInterface<Tiling> {};

// However the ground is cut into tiles, and however many threads build them, a
// walker's way runs through the gap across the tiles' edges, the box's top stays
// out of reach, and a second build gives the very same path.
TEST_P(TiledYardTest, WaysAcrossTileEdgesAreTheSame) {
  // Set before the load, so the first mesh is already built with this tiling.
  navigation.setSettings({.tileSize = GetParam().tileSize, .buildThreads = GetParam().threads});
  sky::NavAgent* agent = nullptr;
  const glm::vec3 from{-15, 0, -12}, to{16, 0, 6};
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", from);
  });
  steps(1);
  const std::vector<glm::vec3> path = navigation.findPath(from, to);
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(glm::distance(path.back(), to), 0.0f, 0.3f);
  for (size_t i = 1; i < path.size(); ++i) expectThroughGap(path[i - 1], path[i]);
  EXPECT_FALSE(navigation.isReachable(from, {10, 1, 10}));
  navigation.rebuild();
  // Compared exactly, without tolerance: the order in which threads finish their tiles must not
  // show in the path.
  EXPECT_EQ(navigation.findPath(from, to), path);

  ASSERT_TRUE(agent->setDestination(to));
  glm::vec3 last = agent->transform().position();
  ASSERT_TRUE(stepUntil(
      [&] {
        // Checks the walk itself and not just the planned path. Each step's move is taken as one
        // leg from the last position, so a walker cutting through the wall is caught on the step
        // where it does so.
        expectThroughGap(last, agent->transform().position());
        last = agent->transform().position();
        return agent->reached();
      },
      1500));
}

// The yard is 40 m wide, so a 48 m tile can hold all of it, while 7 m tiles need at least six
// along each side. The last two differ only in their thread count.
INSTANTIATE_TEST_SUITE_P(Tilings, TiledYardTest,
                         testing::Values(Tiling{"OneTile", 0, 1}, Tiling{"OneTileWithBorder", 48, 1},
                                         Tiling{"SmallTilesOneThread", 7, 1},
                                         Tiling{"SmallTilesFourThreads", 7, 4}),
                         [](const testing::TestParamInfo<Tiling>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(NavigationWorldTest, BadSettingsAreReportedAndReplaced) {
  sky::log::LogCapture capture;
  navigation.setSettings({.agentRadius = -1,
                          .maxSlope = 95,
                          .cellSize = 0,
                          .maxAgents = 0,
                          .tileSize = -5,
                          .buildThreads = -1,
                          .areaMin = {0, 0},
                          .areaMax = {10, -10}});
  // Default settings to compare with, so the test holds when a default changes.
  const sky::NavigationWorld::Settings d;
  EXPECT_EQ(navigation.settings().agentRadius, d.agentRadius);
  EXPECT_EQ(navigation.settings().maxSlope, d.maxSlope);
  EXPECT_EQ(navigation.settings().cellSize, d.cellSize);
  EXPECT_EQ(navigation.settings().maxAgents, d.maxAgents);
  EXPECT_EQ(navigation.settings().tileSize, d.tileSize);
  EXPECT_EQ(navigation.settings().buildThreads, d.buildThreads);
  // The area's far corner lies before its near one in the second axis (-10 against 0). The area
  // falls back to having no limit, which is infinity.
  EXPECT_TRUE(std::isinf(navigation.settings().areaMax.y));
  // Eight fields are set but seven warnings are due, because areaMin and areaMax are judged
  // together as one setting.
  EXPECT_EQ(capture.count("NavigationWorld:", sky::log::Level::Warn), 7);
  load(buildYard);
  steps(1);
  EXPECT_TRUE(navigation.isReachable({-10, 0, -5}, {-10, 0, 5}));
}

}  // namespace
}  // namespace skytest
