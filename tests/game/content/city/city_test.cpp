// The city every level plays in: its named places are there, stand on
// something, can be reached from the air, and the landmarks are where the
// places say; the streets leave a way for cars; a seed builds the same city.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/city/buildings.h"
#include "content/city/city_block.h"
#include "content/city/city_map.h"
#include "content/city/outskirts.h"
#include "content/city/shop_signs.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/static_box_set.h"
#include "platform/render/mesh_renderer.h"

namespace skytest {
namespace {

using city_map::Place;
using city_map::Reach;

class City : public ::testing::Test {
 protected:
  City() {
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.registerScene("City", [](sky::Scene& scene) { buildCityBlock(scene); });
    engine.loadScene("City");
    physics.syncTransforms();
    boxes = engine.scene()->find("City")->get<sky::StaticBoxSet>()->boxes();
  }

  // The first box a segment from a to b meets, as a fraction of the way, or 2 when none.
  float firstBox(glm::vec3 a, glm::vec3 b) const {
    float nearest = 2;
    for (const sky::StaticBoxSet::Box& box : boxes) {
      const glm::vec3 low = box.center - box.size / 2.0f, high = box.center + box.size / 2.0f;
      float enter = 0, leave = 1;
      for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
          if (a[axis] < low[axis] || a[axis] > high[axis]) enter = 2;
          continue;
        }
        float t0 = (low[axis] - a[axis]) / d, t1 = (high[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
      }
      if (enter <= leave) nearest = std::min(nearest, enter);
    }
    return nearest;
  }

  // Every vertex of the drawn meshes of objects called `name`, in the city's frame.
  std::vector<sky::Vertex> verticesOf(std::string_view name) const {
    std::vector<sky::Vertex> all;
    for (const sky::GameObject* o : engine.scene()->find("City")->children())
      if (o->name == name)
        if (const auto* r = o->get<sky::MeshRenderer>())
          all.insert(all.end(), r->mesh()->vertices().begin(), r->mesh()->vertices().end());
    return all;
  }

  sky::PhysicsWorld physics;
  sky::Engine engine;
  std::vector<sky::StaticBoxSet::Box> boxes;
};

TEST_F(City, EveryPlaceHasOneAnchorWithItsNameAndPose) {
  std::set<std::string> names;
  for (const Place& place : city_map::places()) {
    SCOPED_TRACE(std::string(place.name));
    EXPECT_TRUE(names.insert(std::string(place.name)).second) << "named twice";
    EXPECT_EQ(city_map::find(place.name), &place);
    const sky::GameObject* anchor = engine.scene()->find(place.name);
    ASSERT_NE(anchor, nullptr);
    EXPECT_LT(glm::distance(anchor->transform().position(), place.position), 1e-4f);
    const glm::vec3 facing = anchor->transform().forward();
    const float yaw = glm::radians(place.yawDegrees);
    EXPECT_LT(glm::distance(facing, glm::vec3(std::sin(yaw), 0, std::cos(yaw))), 1e-4f);
  }
  EXPECT_EQ(city_map::find("Nowhere"), nullptr);
}

TEST_F(City, EveryPlaceIsInsideTheCityAndStandsOnWhatIsBelowIt) {
  const float inside = cityHalfExtent({}) - city_map::kStreetWidth / 2;
  for (const Place& place : city_map::places()) {
    SCOPED_TRACE(std::string(place.name));
    EXPECT_LE(std::abs(place.position.x), inside);
    EXPECT_LE(std::abs(place.position.z), inside);
    // Nothing solid where someone stands there, and the surface right under their feet.
    EXPECT_EQ(firstBox(place.position + glm::vec3(0, 0.05f, 0), place.position + glm::vec3(0, 1.8f, 0)), 2);
    const auto ground = physics.raycast(place.position + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 2);
    ASSERT_TRUE(ground.has_value());
    EXPECT_NEAR(ground->point.y, place.position.y, 0.01f);
  }
}

// A robot coming down from high above reaches the place without touching
// anything: landing spots have room for its whole body, street places for a
// person lifted away.
TEST_F(City, OpenPlacesHaveAClearColumnAboveThem) {
  for (const Place& place : city_map::places()) {
    if (place.reach == Reach::Covered) continue;
    SCOPED_TRACE(std::string(place.name));
    const float radius = place.reach == Reach::Landing ? 1.5f : 0.4f;
    constexpr float kHigh = 80;
    const auto hit =
        physics.sphereCast(place.position + glm::vec3(0, kHigh, 0), radius, {0, -1, 0}, kHigh + 1);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, place.position.y, 0.05f);
  }
}

TEST_F(City, TheCoveredPumpsAreUnderTheCanopy) {
  const glm::vec3 pumps = city_map::kPetrolPumps.position;
  const auto roof = physics.raycast(pumps + glm::vec3(0, 0.5f, 0), {0, 1, 0}, 10);
  ASSERT_TRUE(roof.has_value());
  EXPECT_GT(roof->point.y, 4);
}

TEST_F(City, TheAtmIsInTheShopFrontItsUserFaces) {
  const glm::vec3 at = city_map::kAtm.position + glm::vec3(0, 1.2f, 0);
  const glm::vec3 facing = city_map::rotationOf(city_map::kAtm) * glm::vec3(0, 0, 1);
  const float reach = 2;
  EXPECT_LT(firstBox(at, at + facing * reach) * reach, 0.7f) << "the ATM is an arm's length away";
  EXPECT_EQ(firstBox(at, at - facing * 5.0f), 2) << "the street behind is open";
}

TEST_F(City, TheFireTowerIsTallWithItsFlatRoofWhereTheAnchorSays) {
  const glm::vec3 roof = city_map::kRooftopFire.position;
  EXPECT_GT(roof.y, 25);
  // Its roof is at least 8 m across: a landing is easy.
  for (const glm::vec2 d : {glm::vec2(4, 4), glm::vec2(-4, 4), glm::vec2(4, -4), glm::vec2(-4, -4)}) {
    const auto hit = physics.raycast(roof + glm::vec3(d.x, 1, d.y), {0, -1, 0}, 2);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, roof.y, 0.01f);
  }
  // The fire engine and the ambulance wait on the street below, a short flight away.
  for (const Place* below : {&city_map::kFireEngine, &city_map::kAmbulance}) {
    EXPECT_EQ(below->position.y, 0);
    EXPECT_LT(glm::distance(glm::vec2(below->position.x, below->position.z), glm::vec2(roof.x, roof.z)), 15);
  }
}

// A yard is walled on three sides, its station on one of them, and a gate
// opens on the fourth.
struct YardCase {
  const Place* yard;
  glm::vec3 gate;  // the way out
};

class Yards : public City, public ::testing::WithParamInterface<YardCase> {};

TEST_P(Yards, AreWalledWithAGate) {
  const Place& yard = *GetParam().yard;
  const glm::vec3 from = yard.position + glm::vec3(0, 1, 0);
  const glm::vec3 gate = GetParam().gate;
  const glm::vec3 side{gate.z, 0, -gate.x};
  for (const glm::vec3 d : {-gate, side, -side})
    EXPECT_LT(firstBox(from, from + d * 8.0f), 1) << d.x << "," << d.z;
  EXPECT_EQ(firstBox(from, from + gate * 8.0f), 2);
}

INSTANTIATE_TEST_SUITE_P(City, Yards,
                         ::testing::Values(YardCase{&city_map::kPoliceStationYard, {0, 0, 1}},
                                           YardCase{&city_map::kSecondPoliceStationYard, {1, 0, 0}},
                                           YardCase{&city_map::kPrisonYard, {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.yard->name); });

// The places a level uses together are a short flight apart (the robot flies at 7.5 m/s).
TEST(CityMap, EachLevelsPlacesAreAShortFlightApart) {
  const std::pair<const Place*, const Place*> together[] = {
      {&city_map::kQuietSquare, &city_map::kQuietSquareFar},
      {&city_map::kShoppingStreet, &city_map::kAtm},
      {&city_map::kRooftopFire, &city_map::kAmbulance},
      {&city_map::kHospitalRoad, &city_map::kHospital},
      {&city_map::kPoliceStation, &city_map::kPoliceStationYard},
      {&city_map::kSecondPoliceStation, &city_map::kSecondPoliceStationYard},
      {&city_map::kMuseum, &city_map::kMuseumForecourt},
      {&city_map::kPetrolStation, &city_map::kPetrolPumps},
  };
  for (const auto& [a, b] : together) {
    SCOPED_TRACE(std::string(a->name) + " to " + std::string(b->name));
    EXPECT_LT(glm::distance(a->position, b->position) / 7.5f, 6.0f);
  }
  // The tutorial's second marker is one block on.
  EXPECT_NEAR(glm::distance(city_map::kQuietSquare.position, city_map::kQuietSquareFar.position),
              city_map::kPitch, 1e-4f);
}

// Down the middle of every street, a lane is free of anything solid: the grid
// and its ring road make loops a car can drive.
TEST_F(City, EveryStreetHasAClearLane) {
  const float end = city_map::crossing(city_map::kBlocks, 0).x;
  for (int line = 0; line <= city_map::kBlocks; ++line) {
    SCOPED_TRACE(line);
    const float at = city_map::crossing(line, 0).x;
    for (const float offset : {-1.0f, 1.0f})
      for (const float y : {0.3f, 1.5f}) {
        EXPECT_EQ(firstBox({at + offset, y, -end}, {at + offset, y, end}), 2) << "along z";
        EXPECT_EQ(firstBox({-end, y, at + offset}, {end, y, at + offset}), 2) << "along x";
      }
  }
}

// The road paint: one flat mesh for the whole city, lying just above the
// asphalt and never on a pavement, so it neither flickers nor sticks out.
TEST_F(City, TheRoadPaintLiesFlatOnTheStreetsInOneMesh) {
  const sky::GameObject* paint = engine.scene()->find("StreetPaint");
  ASSERT_NE(paint, nullptr);
  const sky::Mesh& mesh = *paint->get<sky::MeshRenderer>()->mesh();
  ASSERT_GT(mesh.triangleCount(), 1000u) << "markings along every street";
  const float half = city_map::kBlockSize / 2;
  for (const sky::Vertex& v : mesh.vertices()) {
    ASSERT_GT(v.position.y, 0.005f);
    ASSERT_LT(v.position.y, 0.03f);
    ASSERT_EQ(v.normal, glm::vec3(0, 1, 0));
    // Off every pavement (corners may touch a kerb's line, never cross it).
    const glm::vec2 at{v.position.x, v.position.z};
    for (int i = 0; i < city_map::kBlocks; ++i)
      for (int k = 0; k < city_map::kBlocks; ++k) {
        const glm::vec3 c = city_map::blockCentre(i, k);
        const glm::vec2 d = glm::abs(at - glm::vec2(c.x, c.z));
        ASSERT_FALSE(d.x < half - 1e-3f && d.y < half - 1e-3f)
            << at.x << "," << at.y << " on block " << i << k;
      }
  }
}

// Whether the paint covers a point of the street (its quads are four corners each).
bool painted(const sky::Mesh& mesh, glm::vec2 at) {
  const auto& v = mesh.vertices();
  for (size_t q = 0; q + 3 < v.size(); q += 4) {
    glm::vec2 low{v[q].position.x, v[q].position.z}, high = low;
    for (size_t c = 1; c < 4; ++c) {
      low = glm::min(low, glm::vec2(v[q + c].position.x, v[q + c].position.z));
      high = glm::max(high, glm::vec2(v[q + c].position.x, v[q + c].position.z));
    }
    if (glm::all(glm::greaterThan(at, low)) && glm::all(glm::lessThan(at, high))) return true;
  }
  return false;
}

// Points on the side street along z at crossing line 3, between crossings
// (3, 4), on a busy street, and (3, 5): `along` metres on from where the
// street leaves the first crossroads, `across` from its centre line.
struct PaintCase {
  const char* name;
  float along, across;
  bool painted;
};

class RoadPaint : public City, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(RoadPaint, MarksTheStreetWhereDriversAndWalkersLook) {
  const sky::Mesh& mesh = *engine.scene()->find("StreetPaint")->get<sky::MeshRenderer>()->mesh();
  const glm::vec3 start = city_map::crossing(3, 4) + glm::vec3(0, 0, city_map::kStreetWidth / 2);
  EXPECT_EQ(painted(mesh, {start.x + GetParam().across, start.z + GetParam().along}), GetParam().painted);
}

INSTANTIATE_TEST_SUITE_P(City, RoadPaint,
                         ::testing::Values(PaintCase{"ZebraStripe", 1.5f, 0.5f, true},
                                           PaintCase{"BetweenZebraStripes", 1.5f, 0, false},
                                           PaintCase{"NoZebraWhereSideStreetsMeet", 10.5f, -1.5f, false},
                                           PaintCase{"EdgeLine", 5.1f, 3.15f, true},
                                           PaintCase{"OtherEdgeLine", 7.3f, -3.15f, true},
                                           PaintCase{"CentreDash", 5, 0, true},
                                           PaintCase{"GapBetweenDashes", 6, 0, false},
                                           PaintCase{"LaneBetweenLines", 6, 1.7f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zebras where a street plan puts them: which arms of a crossroads have one.
struct CrossroadsCase {
  const char* name;
  int a, b;  // the crossroads
  bool alongZ, alongX;
};

class Crossroads : public City, public ::testing::WithParamInterface<CrossroadsCase> {};

TEST_P(Crossroads, HaveZebrasOverTheArmsOfTheStreetsThatMeetABusyOne) {
  const sky::Mesh& mesh = *engine.scene()->find("StreetPaint")->get<sky::MeshRenderer>()->mesh();
  const glm::vec3 c = city_map::crossing(GetParam().a, GetParam().b);
  const float arm =
      city_map::kStreetWidth / 2 + 1.5f;  // on a zebra's stripe, half a metre off the centre line
  for (const float side : {-1.0f, 1.0f}) {
    EXPECT_EQ(painted(mesh, {c.x + 0.5f, c.z + side * arm}), GetParam().alongZ)
        << "arm along z, side " << side;
    EXPECT_EQ(painted(mesh, {c.x + side * arm, c.z + 0.5f}), GetParam().alongX)
        << "arm along x, side " << side;
  }
}

INSTANTIATE_TEST_SUITE_P(City, Crossroads,
                         ::testing::Values(CrossroadsCase{"TwoBusyStreetsDowntown", 4, 4, true, true},
                                           CrossroadsCase{"BusyStreetAlongX", 3, 4, true, false},
                                           CrossroadsCase{"BusyStreetAlongZ", 4, 5, false, true},
                                           CrossroadsCase{"TwoSideStreets", 3, 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mid-block zebra where level 5 is played breaks the centre line and the edge lines.
TEST_F(City, TheMidBlockCrossingBreaksTheLines) {
  const sky::Mesh& mesh = *engine.scene()->find("StreetPaint")->get<sky::MeshRenderer>()->mesh();
  const glm::vec3 at = city_map::kPedestrianCrossing.position;
  EXPECT_TRUE(painted(mesh, {at.x + 0.5f, at.z}));
  for (const float dz : {-1.0f, 0.0f, 1.0f}) {
    EXPECT_FALSE(painted(mesh, {at.x, at.z + dz})) << dz;
    EXPECT_FALSE(painted(mesh, {at.x + 3.15f, at.z + dz})) << dz;
  }
}

// What a seed builds: the colliders, and the walls drawn (their corners and
// which part of the facades they show).
struct Built {
  std::vector<sky::StaticBoxSet::Box> boxes;
  std::vector<sky::Vertex> walls;
};

Built buildWithSeed(uint32_t seed) {
  sky::PhysicsWorld physics;
  sky::Engine engine;
  engine.addService(physics, sky::ServicePhase::Simulation);
  Built built;
  engine.registerScene("City", [&](sky::Scene& scene) {
    sky::GameObject& city = buildCityBlock(scene, {.seed = seed});
    built.boxes = city.get<sky::StaticBoxSet>()->boxes();
    for (const sky::GameObject* o : city.children())
      if (o->name == "Buildings")
        built.walls.insert(built.walls.end(), o->get<sky::MeshRenderer>()->mesh()->vertices().begin(),
                           o->get<sky::MeshRenderer>()->mesh()->vertices().end());
  });
  engine.loadScene("City");
  engine.unloadScene();
  return built;
}

TEST(CityBuild, ASeedBuildsTheSameCityAndAnotherSeedAnotherOne) {
  const auto same = [](const Built& a, const Built& b) {
    return a.boxes.size() == b.boxes.size() && a.walls.size() == b.walls.size() &&
           std::equal(
               a.boxes.begin(), a.boxes.end(), b.boxes.begin(),
               [](const auto& x, const auto& y) { return x.center == y.center && x.size == y.size; }) &&
           std::equal(a.walls.begin(), a.walls.end(), b.walls.begin(),
                      [](const auto& x, const auto& y) { return x.position == y.position && x.uv == y.uv; });
  };
  const Built first = buildWithSeed(7);
  EXPECT_TRUE(same(first, buildWithSeed(7)));
  EXPECT_FALSE(same(first, buildWithSeed(8)));
}

// The buildings the levels play on keep their footprints and heights
// whatever looks the city gives them: a collider standing on the pavement
// exactly as big as each.
struct LandmarkCase {
  const char* name;
  int i, k;          // its block
  glm::vec2 offset;  // from the block's centre
  glm::vec3 size;    // footprint and height
};

class Landmarks : public City, public ::testing::WithParamInterface<LandmarkCase> {};

TEST_P(Landmarks, KeepTheirSize) {
  const LandmarkCase& c = GetParam();
  const glm::vec3 centre = city_map::blockCentre(c.i, c.k) + glm::vec3(c.offset.x, c.size.y / 2, c.offset.y);
  const bool found = std::any_of(boxes.begin(), boxes.end(), [&](const sky::StaticBoxSet::Box& box) {
    return glm::distance(box.center, centre) < 1e-3f && glm::distance(box.size, c.size) < 1e-3f;
  });
  EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    City, Landmarks,
    ::testing::Values(LandmarkCase{"FireTower", 5, 2, {0, 0}, {9, city_map::kFireTowerHeight, 9}},
                      LandmarkCase{"AvenueRoof", 4, 5, {0, 0}, {10, city_map::kAvenueRoofHeight, 10}},
                      LandmarkCase{"RoofTerrace", 2, 2, {0, 0}, {10, city_map::kTerraceHeight, 10}},
                      LandmarkCase{"PoliceStation", 6, 5, {0, -3}, {9, 8, 3.4f}},
                      LandmarkCase{"SecondPoliceStation", 2, 7, {-2.5f, 0}, {5, 9, 9.4f}},
                      LandmarkCase{"Museum", 1, 3, {0, -3.35f}, {10, 10, 4.3f}},
                      LandmarkCase{"Hospital", 7, 6, {0.5f, 0}, {8, 12, 10}},
                      LandmarkCase{"Laboratory", 0, 4, {-2.25f, 0}, {6.5f, 6, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Walls show windows of a real size: whole bays of a believable width across
// every wall, storeys of a believable height up it, the ground storey its own
// height, and the bands stacked from the pavement to the roof without a gap.
struct WallCase {
  const char* name;
  float length, height;
  bool shops;
  float bay = city::kBayWidth, storey = city::kStoreyHeight;  // the rhythm a building asks for
};

class Walls : public ::testing::TestWithParam<WallCase> {};

TEST_P(Walls, ShowWholeBaysAndStoreysOfARealSize) {
  const WallCase& c = GetParam();
  city::CityMesh mesh;
  std::mt19937 decor(3);
  constexpr float kLow = 0.2f;
  city::addWall(mesh, {.style = city::Facade::Brick, .bay = c.bay, .storey = c.storey}, {0, 0}, {c.length, 0},
                kLow, kLow + c.height, c.shops, decor);
  const city::FacadeCells cells = city::facadeCells(city::Facade::Brick);
  const auto& v = mesh.vertices();
  ASSERT_EQ(v.size() % 4, 0u);
  float reached = kLow;
  int storeys = 0;
  for (size_t q = 0; q < v.size(); q += 4) {
    SCOPED_TRACE(q / 4);
    const float bottom = v[q].position.y, top = v[q + 2].position.y;
    EXPECT_NEAR(bottom, reached, 1e-4f) << "bands stack without a gap";
    reached = top;
    EXPECT_LT(glm::distance(v[q].normal, glm::vec3(0, 0, 1)), 1e-5f) << "faces out of the front";
    const float bays = (v[q + 1].uv.x - v[q].uv.x) * city::kBaysPerRepeat;
    EXPECT_NEAR(bays, std::round(bays), 1e-4f) << "whole bays";
    const float bayWidth = c.length / bays;
    EXPECT_GE(bayWidth, 1.7f);
    EXPECT_LE(bayWidth, 3.6f);
    const float v0 = v[q].uv.y, v1 = v[q + 2].uv.y;
    if (v0 == cells.groundV0 && v1 == cells.groundV1) {
      EXPECT_TRUE(c.shops);
      EXPECT_NEAR(top - bottom, city::kGroundStorey, 1e-4f);
    } else if (v0 == cells.upperV0 && v1 == cells.upperV1) {
      ++storeys;
      EXPECT_GE(top - bottom, 2.0f);
      EXPECT_LE(top - bottom, 3.8f);
    } else {
      EXPECT_EQ(v0, cells.plainV0) << "a storey, the shops or the plain wall";
      EXPECT_LE(top - bottom, 3.0f) << "no tall blank stretch";
    }
  }
  EXPECT_NEAR(reached, kLow + c.height, 1e-4f);
  EXPECT_GE(storeys, static_cast<int>((c.height - (c.shops ? 4 : 0)) / 3.8f) - 1);
}

INSTANTIATE_TEST_SUITE_P(City, Walls,
                         ::testing::Values(WallCase{"NarrowLowShop", 3.4f, 4.0f, true},
                                           WallCase{"NarrowTallNoShops", 3.4f, 9.0f, false},
                                           WallCase{"OneAndAHalfBays", 4.1f, 8.0f, true},
                                           WallCase{"Ordinary", 9.5f, 16.0f, true},
                                           WallCase{"FireTowerSide", 9.0f, 30.0f, false},
                                           WallCase{"LongTower", 23.0f, 55.0f, true},
                                           WallCase{"NarrowBaysLowStoreys", 9.5f, 16.0f, true, 2.4f, 3.0f},
                                           WallCase{"WideBaysTallStoreys", 9.5f, 16.0f, false, 3.3f, 3.55f},
                                           WallCase{"WideBaysOnANarrowWall", 4.1f, 8.0f, true, 3.3f, 3.55f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same holds for every wall the city draws, landmarks and outskirts too:
// no window is stretched across a building.
TEST_F(City, EveryDrawnWallShowsWindowsOfARealSize) {
  for (const char* name : {"Buildings", "OutskirtsBuildings"}) {
    SCOPED_TRACE(name);
    const auto v = verticesOf(name);
    ASSERT_FALSE(v.empty());
    int walls = 0;
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      const float across = glm::distance(glm::vec2(v[q].position.x, v[q].position.z),
                                         glm::vec2(v[q + 1].position.x, v[q + 1].position.z));
      const float up = v[q + 2].position.y - v[q].position.y;
      const float bays = (v[q + 1].uv.x - v[q].uv.x) * city::kBaysPerRepeat;
      // Window bands only: the upright faces the storeys are mapped on.
      if (v[q].normal.y != 0 || up < 2 || bays < 0.99f) continue;
      ++walls;
      ASSERT_GE(across / bays, 1.7f) << v[q].position.x << "," << v[q].position.z;
      ASSERT_LE(across / bays, 3.6f) << v[q].position.x << "," << v[q].position.z;
      ASSERT_LE(up, city::kGroundStorey + 1e-3f);
    }
    EXPECT_GT(walls, 500);
  }
}

// The city wears every facade in each of its colourways somewhere, and
// letters its shop boards with all the names there are.
TEST_F(City, ShowsEveryFacadeInEveryColourwayAndEveryShopName) {
  const auto walls = verticesOf("Buildings");
  std::set<std::pair<int, int>> looks;
  std::set<int> names;
  for (size_t q = 0; q + 3 < walls.size(); q += 4) {
    const float v0 = walls[q].uv.y, v1 = walls[q + 2].uv.y;
    for (int style = 0; style < city::kFacadeStyles; ++style)
      for (int colourway = 0; colourway < city::colourways(static_cast<city::Facade>(style)); ++colourway) {
        const city::FacadeCells cells = city::facadeCells(static_cast<city::Facade>(style), colourway);
        if (v0 == cells.upperV0 && v1 == cells.upperV1) looks.insert({style, colourway});
      }
    for (int name = 0; name < city::kShopNameCount; ++name)
      for (int colour = 0; colour < city::kSignColours; ++colour)
        if (walls[q].uv == city::signCell(name, colour).low) names.insert(name);
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(city::kFacadeBands));
  EXPECT_EQ(names.size(), static_cast<size_t>(city::kShopNameCount));
}

// What is drawn of the buildings is what the robot bumps into: every corner
// of their walls, bands and balconies lies in a collider, give or take a
// cornice standing out and a parapet or a gable over the roof.
TEST_F(City, EveryBuildingsWallsStandInItsColliders) {
  const auto walls = verticesOf("Buildings");
  ASSERT_FALSE(walls.empty());
  const glm::vec3 out{0.25f, 0, 0.25f};
  constexpr float kOverRoof = 1.5f;
  for (const sky::Vertex& v : walls) {
    const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const sky::StaticBoxSet::Box& box) {
      const glm::vec3 low = box.center - box.size / 2.0f - out, high = box.center + box.size / 2.0f + out;
      return glm::all(glm::greaterThanEqual(v.position, low - glm::vec3(0, 0.01f, 0))) &&
             glm::all(glm::lessThanEqual(v.position, high + glm::vec3(0, kOverRoof, 0)));
    });
    ASSERT_TRUE(inside) << v.position.x << "," << v.position.y << "," << v.position.z;
  }
}

// Roofs the robot lands on stay clear: nothing drawn rises above one within
// 6 m of its spot, while ordinary roofs do carry their clutter.
TEST_F(City, NothingStandsOnALandingRoofNearItsSpot) {
  std::vector<sky::Vertex> drawn = verticesOf("Buildings");
  const auto props = verticesOf("CityProps"), roofTops = verticesOf("Roofs");
  drawn.insert(drawn.end(), props.begin(), props.end());
  drawn.insert(drawn.end(), roofTops.begin(), roofTops.end());
  int roofs = 0;
  for (const Place& place : city_map::places()) {
    if (place.position.y < 1) continue;  // on the street
    SCOPED_TRACE(std::string(place.name));
    ++roofs;
    for (const sky::Vertex& v : drawn) {
      const float d =
          glm::distance(glm::vec2(v.position.x, v.position.z), glm::vec2(place.position.x, place.position.z));
      if (d < 6 && v.position.y > place.position.y + 0.05f && v.position.y < place.position.y + 20)
        ADD_FAILURE() << "something at " << v.position.x << "," << v.position.y << "," << v.position.z << ", "
                      << d << " m from the spot";
    }
  }
  EXPECT_EQ(roofs, 3);
  const auto high =
      std::count_if(roofTops.begin(), roofTops.end(), [](const sky::Vertex& v) { return v.position.y > 12; });
  EXPECT_GT(high, 1000) << "tanks, huts and vents on the ordinary roofs";
}

// The outskirts lie past the ring road, where nothing of the game happens,
// and inside the haze's reach.
TEST_F(City, TheOutskirtsLieBetweenTheRingRoadAndTheHaze) {
  const float ring = cityHalfExtent({});
  for (const char* name : {"OutskirtsBuildings", "Skyline", "OutskirtsGround"}) {
    SCOPED_TRACE(name);
    const auto v = verticesOf(name);
    ASSERT_FALSE(v.empty());
    for (const sky::Vertex& p : v) {
      const float out = std::max(std::abs(p.position.x), std::abs(p.position.z));
      ASSERT_GE(out, ring - 1e-3f) << p.position.x << "," << p.position.z;
      ASSERT_LE(out, city::kOutskirtsReach);
    }
  }
}

}  // namespace
}  // namespace skytest
