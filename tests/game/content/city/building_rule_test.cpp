// The rule that gives each of the city's buildings its looks: neighbours are
// never twins, the same seed gives the same designs, and roofs suit the
// building they are on.

#include "content/city/building_rule.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/city/city_map.h"

namespace {

using city::BuildingDesign;
using city::DesignRequest;
using city::DesignRule;
using city::Facade;
using city::RoofShape;

struct Lot {
  glm::vec2 centre, footprint;
};

// Four blocks by four of the city's grid, some with one building and some
// with two side by side: the lots a street plan gives.
std::vector<Lot> streetPlan() {
  std::vector<Lot> lots;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      const glm::vec2 centre = glm::vec2(i, k) * city_map::kPitch;
      if ((i + k) % 3 == 0) {
        lots.push_back({centre + glm::vec2(-2.6f, 0), {4.6f, 9}});
        lots.push_back({centre + glm::vec2(2.6f, 0), {4.6f, 9}});
      } else {
        lots.push_back({centre, {9, 9}});
      }
    }
  return lots;
}

// Every lot asks for the same brick building of the same height: the worst case.
std::vector<BuildingDesign> designAll(DesignRule& rule, const std::vector<Lot>& lots, bool varied) {
  std::vector<BuildingDesign> designs;
  for (const Lot& lot : lots)
    designs.push_back(rule.design({.style = Facade::Brick,
                                   .centre = lot.centre,
                                   .footprint = lot.footprint,
                                   .height = 12,
                                   .varied = varied}));
  return designs;
}

TEST(DesignRule, NeighboursAcrossAStreetOrSideBySideAreNeverTwins) {
  const std::vector<Lot> lots = streetPlan();
  DesignRule rule(7);
  const std::vector<BuildingDesign> designs = designAll(rule, lots, true);
  int pairs = 0;
  for (size_t a = 0; a < lots.size(); ++a)
    for (size_t b = a + 1; b < lots.size(); ++b) {
      if (!DesignRule::neighbours(lots[a].centre, lots[a].footprint, lots[b].centre, lots[b].footprint))
        continue;
      ++pairs;
      const city::WallLook &x = designs[a].look, &y = designs[b].look;
      EXPECT_FALSE(x.style == y.style && x.colourway == y.colourway) << "lots " << a << " and " << b;
    }
  EXPECT_GT(pairs, 20);
}

// A landmark keeps the facade it asks for, in the colourway its neighbour left.
TEST(DesignRule, ALandmarkKeepsItsFacadeInAnotherColourway) {
  DesignRule rule(7);
  const std::vector<Lot> pair{{{0, 0}, {9, 9}}, {{city_map::kPitch, 0}, {9, 9}}};
  const std::vector<BuildingDesign> designs = designAll(rule, pair, false);
  for (const BuildingDesign& d : designs) EXPECT_EQ(d.look.style, Facade::Brick);
  EXPECT_NE(designs[0].look.colourway, designs[1].look.colourway);
}

TEST(DesignRule, NeighboursAreAcrossOneStreetOrOnOneBlock) {
  struct Case {
    const char* name;
    glm::vec2 offset;  // of a 9 x 9 footprint from another
    bool neighbours;
  };
  const glm::vec2 size{9, 9};
  for (const Case& c :
       {Case{"AcrossAStreet", {city_map::kPitch, 0}, true},
        Case{"AcrossAStreetAlongZ", {0, -city_map::kPitch}, true}, Case{"SideBySide", {9.6f, 2}, true},
        Case{"TwoStreetsApart", {2 * city_map::kPitch, 0}, false},
        Case{"DiagonallyOverACrossing", {city_map::kPitch, city_map::kPitch}, false},
        Case{"BarelyOverlapping", {city_map::kPitch, 8.5f}, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesignRule::neighbours({0, 0}, size, c.offset, size), c.neighbours);
    EXPECT_EQ(DesignRule::neighbours(c.offset, size, {0, 0}, size), c.neighbours);
  }
}

TEST(DesignRule, TheSameSeedGivesTheSameDesigns) {
  const std::vector<Lot> lots = streetPlan();
  const auto designs = [&](uint32_t seed) {
    DesignRule rule(seed);
    std::vector<float> traits;
    for (const BuildingDesign& d : designAll(rule, lots, true))
      traits.insert(traits.end(), {static_cast<float>(d.look.style), static_cast<float>(d.look.colourway),
                                   d.look.bay, d.look.storey, static_cast<float>(d.roof),
                                   static_cast<float>(d.balconies), static_cast<float>(d.bandEvery)});
    return traits;
  };
  EXPECT_EQ(designs(7), designs(7));
  EXPECT_NE(designs(7), designs(8));
}

// Kept-flat roofs stay flat, tall ones may step back, and only low masonry
// buildings wide enough for a ridge are pitched; window rhythm stays within
// what a wall can show.
TEST(DesignRule, RoofsAndWindowsSuitTheBuilding) {
  DesignRule rule(3);
  int pitched = 0, stepped = 0, balconies = 0;
  for (int n = 0; n < 400; ++n) {
    const float height = 6 + static_cast<float>(n % 40);
    const bool flat = n % 5 == 0, narrow = n % 7 == 0;
    const glm::vec2 footprint = narrow ? glm::vec2(4, 9) : glm::vec2(9, 9);
    // Far apart, so that no neighbour steers the looks.
    const BuildingDesign d = rule.design({.style = static_cast<Facade>(n % 6),
                                          .centre = {static_cast<float>(n) * 100, 0},
                                          .footprint = footprint,
                                          .height = height,
                                          .varied = true,
                                          .flatRoof = flat});
    SCOPED_TRACE(n);
    if (flat) {
      EXPECT_EQ(d.roof, RoofShape::Flat);
    }
    if (d.roof == RoofShape::Stepped) {
      ++stepped;
      EXPECT_GT(height, 22);
    }
    if (d.roof == RoofShape::Pitched) {
      ++pitched;
      EXPECT_LE(height, 14);
      EXPECT_FALSE(narrow);
      EXPECT_TRUE(d.look.style == Facade::Stone || d.look.style == Facade::Brick ||
                  d.look.style == Facade::Sandstone);
    }
    if (d.balconies) {
      ++balconies;
      EXPECT_NE(d.look.style, Facade::Glass);
      EXPECT_NE(d.look.style, Facade::Office);
    }
    EXPECT_GE(d.look.bay, 2.2f);
    EXPECT_LE(d.look.bay, 3.4f);
    EXPECT_GE(d.look.storey, 2.9f);
    EXPECT_LE(d.look.storey, 3.6f);
  }
  EXPECT_GT(pitched, 10);
  EXPECT_GT(stepped, 10);
  EXPECT_GT(balconies, 10);
}

}  // namespace
