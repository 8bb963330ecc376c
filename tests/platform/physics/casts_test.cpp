/*
 * Tests the world's ray, line, sphere and overlap queries against small scenes whose answers can
 * be worked out by hand. Each test builds its scene inside load and then queries the fixture's
 * world directly. No step runs here, so a query sees the poses the colliders had at load until
 * syncTransforms is called. Most tests share buildRow, where distance and layer both differ from
 * box to box, so a wrong mask or a wrong order shows up as a wrong name.
 */
#include "tests/platform/physics/physics_fixture.h"

namespace skytest {
namespace {

using namespace sky;  // the physics layer under test

using PhysicsCasts = PhysicsFixture;

// Unit boxes along +x at x = 5, 10, 15 on layers 1, 2, 3, and a trigger at x = 2.
struct Row {
  GameObject* boxes[3] = {};
  GameObject* trigger = nullptr;
};

// The row only points at objects the scene created, so use it while that scene is loaded. Index i
// holds box i + 1: boxes[1] is "box2", centred at x = 10 on layer 2.
Row buildRow(Scene& s) {
  Row row;
  for (int i = 0; i < 3; ++i) {
    GameObject& b = s.create("box" + std::to_string(i + 1));
    b.layer = i + 1;
    b.transform().localPosition = {5.0f * static_cast<float>(i + 1), 0, 0};
    b.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
    row.boxes[i] = &b;
  }
  row.trigger = &s.create("trigger");
  // The layer is left alone, and the layer 0 cases below count on that default being 0.
  row.trigger->transform().localPosition = {2, 0, 0};
  row.trigger->add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f, .trigger = true});
  return row;
}

TEST_F(PhysicsCasts, RaycastReportsTheNearestHitThatPassesTheMask) {
  Row row;
  load([&](Scene& s) { row = buildRow(s); });
  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;
    float distance;
  };
  // Expected distances are to the near face: box1 is centred at 5 and half a metre deep, giving
  // 4.5. A null name means a miss. Layer 0 holds just the trigger, so the same mask misses with
  // Ignore and hits at 1.5 with Collide.
  const Case cases[] = {
      {kAllLayers, QueryTriggers::Ignore, "box1", 4.5f},
      {kAllLayers, QueryTriggers::Collide, "trigger", 1.5f},
      {layerBit(2) | layerBit(3), QueryTriggers::Ignore, "box2", 9.5f},
      {layerBit(3), QueryTriggers::Ignore, "box3", 14.5f},
      {layerBit(0), QueryTriggers::Ignore, nullptr, 0},
      {layerBit(0), QueryTriggers::Collide, "trigger", 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    // The direction has length 2, yet box1 must come back at 4.5 and not 2.25: distance is in
    // world units, not in multiples of the direction.
    const auto hit = world.raycast({0, 0, 0}, {2, 0, 0}, 100.0f, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, c.expected);
    EXPECT_EQ(hit->collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  }
  // The trigger at 1.5 is within these 4 metres, so the miss also depends on the default arguments
  // leaving triggers out.
  EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 4.0f));  // too short
  EXPECT_FALSE(world.raycast({0, 0, 0}, {-1, 0, 0}));       // wrong way
}

// Boxes are met by an exact test: turned boxes, a street hundreds of metres
// wide, and rays that start inside a box (which do not hit that box).
TEST_F(PhysicsCasts, RaysMeetTurnedLargeAndSurroundingBoxesExactly) {
  load([&](Scene& s) {
    GameObject& beam = s.create("beam");
    // Turned, the beam spans z from -3 to 3 and x from -0.5 to 0.5. A ray from z = 8 therefore
    // meets it after 5 m, and one from x = -5 after 4.5 m.
    beam.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    beam.add<BoxCollider>(BoxCollider::Settings{.size = {6, 1, 1}});  // 1 m thick along x once turned
    GameObject& street = s.create("street");
    street.add<BoxCollider>(BoxCollider::Settings{.size = {2000, 1, 2000}, .center = {0, -10.5f, 0}});
    GameObject& block = s.create("block");
    block.transform().localPosition = {0, 0, -20};
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The second box covers x from 1 to 5 once turned. The ray at x = 4.5 would miss it unturned,
    // when it covers just 2.5 to 3.5. Its face lies at z = -19.5, 9.5 m from z = -10.
    block.add<StaticBoxSet>(StaticBoxSet::Settings{
        .boxes = {{.center = {0, 0, 0}}, {.center = {3, 0, 0}, .size = {1, 1, 4}, .rotation = turned}}});
  });
  struct Case {
    glm::vec3 from, direction;
    const char* expected;
    float distance;
    glm::vec3 normal;
  };
  const Case cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, "beam", 4.5f, {-1, 0, 0}},
      {{0, 0, 8}, {0, 0, -1}, "beam", 5.0f, {0, 0, 1}},
      {{700, 0, -650}, {0, -1, 0}, "street", 10.0f, {0, 1, 0}},
      {{0, 0, 0}, {0, -1, 0}, "street", 10.0f, {0, 1, 0}},     // from inside the beam: the street below
      {{0, -10.5f, 0}, {0, -1, 0}, nullptr, 0, {}},            // from inside the street: nothing
      {{4.5f, 0, -10}, {0, 0, -1}, "block", 9.5f, {0, 0, 1}},  // the turned box of the set: 4 m along x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    const auto hit = world.raycast(c.from, c.direction, 50.0f);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
    // part is the index of the box within a StaticBoxSet and -1 for the plain box colliders. The
    // std::string makes this compare text, not pointers.
    EXPECT_EQ(hit->part, std::string(c.expected) == "block" ? 1 : -1);
  }
}

TEST_F(PhysicsCasts, RaycastAllListsEveryHitNearestFirst) {
  Row row;
  load([&](Scene& s) { row = buildRow(s); });
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> n;
    for (const RaycastHit& h : hits) n.push_back(h.gameObject->name);
    return n;
  };
  // From the far end, so the order Bullet finds them in is not already the answer.
  EXPECT_EQ(names(world.raycastAll({20, 0, 0}, {-1, 0, 0}, 30.0f)),
            (std::vector<std::string>{"box3", "box2", "box1"}));
  EXPECT_EQ(names(world.raycastAll({0, 0, 0}, {1, 0, 0}, 30.0f, kAllLayers, QueryTriggers::Collide)),
            (std::vector<std::string>{"trigger", "box1", "box2", "box3"}));
  EXPECT_EQ(names(world.raycastAll({0, 0, 0}, {1, 0, 0}, 30.0f, ~layerBit(2))),
            (std::vector<std::string>{"box1", "box3"}));
  // box2 starts at 9.5 and is within 12 m; box3 starts at 14.5 and is not.
  EXPECT_EQ(names(world.raycastAll({0, 0, 0}, {1, 0, 0}, 12.0f)), (std::vector<std::string>{"box1", "box2"}));
}

TEST_F(PhysicsCasts, LinecastAndSphereCast) {
  Row row;
  load([&](Scene& s) { row = buildRow(s); });
  // The mask lets the line pass through box1. It reaches box2's face at x = 9.5 when it ends at
  // 12, but not when it ends at 9.
  auto line = world.linecast({0, 0, 0}, {12, 0, 0}, layerBit(2));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->gameObject, row.boxes[1]);
  EXPECT_FALSE(world.linecast({0, 0, 0}, {9, 0, 0}, layerBit(2)));

  // A ray beside the row misses; a fat enough sphere along it does not.
  EXPECT_FALSE(world.raycast({0, 0.9f, 0}, {1, 0, 0}));
  auto sphere = world.sphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, 30.0f);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->gameObject, row.boxes[0]);
  // The distance is how far the sphere's centre travels. The centre is 0.4 above the box's top
  // edge, so it touches while still 0.5 * sqrt(1 - 0.16 / 0.25) = 0.3 short of the face: 4.5 - 0.3
  // = 4.2.
  EXPECT_NEAR(sphere->distance, 4.5f - 0.5f * std::sqrt(1.0f - 0.4f * 0.4f / 0.25f),
              0.08f);  // box edges are slightly rounded
  // The sphere also brushes the trigger (0.9 between the centre lines, radii adding up to 1.0), so
  // a count of 3 holds only while triggers are left out.
  auto all = world.sphereCastAll({0, 0.9f, 0}, 0.5f, {1, 0, 0}, 30.0f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].gameObject, row.boxes[2]);
  EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(PhysicsCasts, HitsReportTheBodyAndTheChildColliderOnItsOwnLayer) {
  GameObject *robot = nullptr, *shield = nullptr;
  load([&](Scene& s) {
    robot = &s.create("robot");
    robot->transform().localPosition = {10, 0, 0};
    robot->add<Rigidbody>().setUseGravity(false);
    robot->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
    // The shield has no Rigidbody of its own, so its collider belongs to the robot's body. Its
    // face is at x = 10 - 2 - 0.1 = 7.9, in front of the robot's at 9.5.
    shield = &s.create("shield", robot);
    shield->layer = 7;
    shield->transform().localPosition = {-2, 0, 0};
    shield->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(0.2f, 2, 2)});
  });
  auto first = world.raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject, shield);
  EXPECT_EQ(first->rigidbody, robot->get<Rigidbody>());
  // The mask goes by the layer of the collider's own object: dropping layer 7 removes the shield
  // and leaves the rest of the same body.
  auto past = world.raycast({0, 0, 0}, {1, 0, 0}, 100.0f, ~layerBit(7));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->gameObject, robot);
  EXPECT_NEAR(past->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsCasts, BoxSetHitsSayWhichBox) {
  StaticBoxSet* city = nullptr;
  load([&](Scene& s) {
    GameObject& c = s.create("city");
    c.transform().localPosition = {0, 0, 10};
    std::vector<StaticBoxSet::Box> boxes;
    // Box i covers x from 4i - 1 to 4i + 1, with 2 m gaps. A ray at x = 12 meets box 3, and one at
    // x = 2 passes through a gap.
    for (int i = 0; i < 10; ++i) boxes.push_back({{static_cast<float>(i) * 4.0f, 5, 0}, {2, 10, 2}});
    city = &c.add<StaticBoxSet>(StaticBoxSet::Settings{.boxes = std::move(boxes)});
  });
  auto hit = world.raycast({12, 3, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, city);
  EXPECT_EQ(hit->part, 3);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  // One collider gives a separate hit for each box the ray crosses.
  EXPECT_EQ(world.raycastAll({-5, 3, 10}, {1, 0, 0}, 100.0f).size(), 10u);
  EXPECT_EQ(world.raycastAll({-5, 3, 10}, {1, 0, 0}, 100.0f)[9].part, 9);
  EXPECT_FALSE(world.raycast({2, 3, 0}, {0, 0, 1}));  // between two buildings
}

TEST_F(PhysicsCasts, OverlapSphereFindsCollidersInTheOrderTheyWereMade) {
  Row row;
  load([&](Scene& s) { row = buildRow(s); });
  // Both boxes have their nearest face 2 m from the centre, so distance cannot decide the order of
  // the results.
  auto found = world.overlapSphere({7.5f, 0, 0}, 3.0f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject().name, "box1");
  EXPECT_EQ(found[1]->gameObject().name, "box2");
  EXPECT_TRUE(world.overlapSphere({2, 0, 0}, 0.2f).empty());
  EXPECT_EQ(world.overlapSphere({2, 0, 0}, 0.2f, kAllLayers, QueryTriggers::Collide).size(), 1u);
}

TEST_F(PhysicsCasts, MovedStaticColliderIsFoundWhereItWentAfterTheNextStep) {
  Row row;
  load([&](Scene& s) { row = buildRow(s); });
  row.boxes[0]->transform().localPosition = {5, 10, 0};
  EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0})->gameObject, row.boxes[0]);  // still the old pose
  // This alone carries the new pose into the world, with no step. Box1 then leaves the ray at y =
  // 0, and box2 becomes the nearest.
  world.syncTransforms();
  EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0})->gameObject, row.boxes[1]);
  EXPECT_EQ(world.raycast({0, 10, 0}, {1, 0, 0})->gameObject, row.boxes[0]);
}

TEST_F(PhysicsCasts, BadCastInputLogsOneLineAndFindsNothing) {
  Row row;
  load([&](Scene& s) { row = buildRow(s); });
  // Starts after load, so only lines logged by the queries are counted.
  log::LogCapture capture;
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(world.raycast({NAN, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {1, 0, 0}, -1.0f).empty());
  EXPECT_FALSE(world.sphereCast({0, 0, 0}, -1.0f, {1, 0, 0}));
  EXPECT_FALSE(world.linecast({1, 1, 1}, {1, 1, 1}));
  EXPECT_EQ(capture.count("zero direction", log::Level::Warn), 1);
  EXPECT_EQ(capture.count("not a number", log::Level::Warn), 1);
  EXPECT_EQ(capture.count("not positive", log::Level::Warn), 1);
  // Five calls are refused but three lines are expected, so a refusal does not always add a line
  // of its own.
  EXPECT_EQ(static_cast<int>(capture.lines().size()), 3);
}

}  // namespace
}  // namespace skytest
