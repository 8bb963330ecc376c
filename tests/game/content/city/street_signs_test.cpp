// The names over the shops: walking along a side of a street, no name comes
// back within a run of boards and no two boards side by side share a colour;
// each board is drawn with the sign it was given.

#include "content/city/street_signs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "content/city/city_map.h"
#include "content/city/shop_signs.h"

namespace {

using city::StreetSigns;

// Boards of 2.6 m on the walls either side of the street along x at crossing
// line 4 (z = 0), and on a wall facing the street along z at line 3, added
// out of order as buildings come.
std::vector<StreetSigns::Board> letterAStreet(city::CityMesh& mesh, uint32_t seed) {
  StreetSigns signs;
  constexpr float kBay = 2.6f, kWall = city_map::kStreetWidth / 2 + 1;
  for (int n = 0; n < 60; ++n) {
    const float x = static_cast<float>((n * 37) % 60) * kBay - 70;
    // Over the street (z > 0) a wall faces back along -z: seen from outside it runs towards -x.
    signs.add(mesh, {x, -kWall}, {x + kBay, -kWall}, 3.2f, 3.8f);
    signs.add(mesh, {x + kBay, kWall}, {x, kWall}, 3.2f, 3.8f);
  }
  const float east = city_map::crossing(3, 0).x - kWall;
  for (int n = 0; n < 10; ++n) {
    const float z = static_cast<float>(n) * kBay;
    signs.add(mesh, {east, z + kBay}, {east, z}, 3.2f, 3.8f);
  }
  return signs.letter(seed);
}

TEST(StreetSigns, NoNameComesBackWithinARunAlongASideOfAStreet) {
  city::CityMesh mesh;
  std::vector<StreetSigns::Board> boards = letterAStreet(mesh, 11);
  ASSERT_EQ(boards.size(), 130u);
  std::map<std::tuple<bool, int, int>, std::vector<StreetSigns::Board>> sides;
  for (const StreetSigns::Board& b : boards) sides[{b.alongX, b.line, b.side}].push_back(b);
  // Both sides of the street along x at line 4, and the one wall on the street along z at line 3.
  ASSERT_EQ(sides.size(), 3u);
  EXPECT_EQ((sides[{true, 4, 1}].size()), 60u);
  EXPECT_EQ((sides[{true, 4, -1}].size()), 60u);
  EXPECT_EQ((sides[{false, 3, 1}].size()), 10u);
  for (auto& [street, row] : sides) {
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.along < b.along; });
    for (size_t i = 0; i < row.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_GE(row[i].name, 0);
      ASSERT_LT(row[i].name, city::kShopNameCount);
      for (size_t j = i + 1; j < std::min(row.size(), i + StreetSigns::kDistinctRun); ++j)
        EXPECT_NE(row[i].name, row[j].name) << "boards " << i << " and " << j;
      if (i > 0) {
        EXPECT_NE(row[i].colour, row[i - 1].colour);
      }
    }
  }
}

TEST(StreetSigns, EachBoardIsDrawnWithItsOwnSign) {
  city::CityMesh mesh;
  const std::vector<StreetSigns::Board> boards = letterAStreet(mesh, 11);
  const auto& v = mesh.vertices();
  ASSERT_EQ(v.size(), boards.size() * 4);
  for (size_t q = 0; q < boards.size(); ++q) {
    const StreetSigns::Board& b = boards[q];
    const city::UvRect cell = city::signCell(b.name, b.colour);
    EXPECT_EQ(v[q * 4].position, glm::vec3(b.from.x, b.low, b.from.y));
    EXPECT_EQ(v[q * 4].uv, cell.low);
    EXPECT_EQ(v[q * 4 + 2].position, glm::vec3(b.to.x, b.high, b.to.y));
    EXPECT_EQ(v[q * 4 + 2].uv, cell.high);
  }
}

TEST(StreetSigns, TheSameSeedLettersTheSameNames) {
  const auto names = [](uint32_t seed) {
    city::CityMesh mesh;
    std::vector<int> all;
    for (const StreetSigns::Board& b : letterAStreet(mesh, seed)) all.push_back(b.name * 10 + b.colour);
    return all;
  };
  EXPECT_EQ(names(11), names(11));
  EXPECT_NE(names(11), names(12));
}

}  // namespace
