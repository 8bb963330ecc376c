#include "content/city/traffic_loops.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/city/city_map.h"

namespace city {

namespace {

using glm::ivec2;

constexpr float kFarLane = 1.9f;       // from the centre line, on the side with no parked cars
constexpr float kNearLane = 0.15f;     // beside the parked cars
constexpr float kTurnReach = 4.0f;     // a turn starts and ends this far from its corner, metres
constexpr float kStraightStep = 3.0f;  // the most between two points down a straight, metres

constexpr std::array kQuietCorner{ivec2{5, 0}, ivec2{8, 0}, ivec2{8, 1}, ivec2{5, 1}};
constexpr std::array kMarketToHospital{ivec2{1, 6}, ivec2{1, 8}, ivec2{7, 8}, ivec2{7, 4},
                                       ivec2{6, 4}, ivec2{6, 5}, ivec2{2, 5}, ivec2{2, 6}};
constexpr std::array kCrossroadsToHospital{ivec2{2, 4}, ivec2{7, 4}, ivec2{7, 7}, ivec2{2, 7}};
constexpr std::array kHospitalRoad{ivec2{7, 8}, ivec2{7, 2}, ivec2{8, 2}, ivec2{8, 8}};
constexpr std::array kNorthWest{ivec2{0, 0}, ivec2{4, 0}, ivec2{4, 1}, ivec2{0, 1}};
// Beside the main avenue, not on it: level 7 lands on the avenue under the roof edge.
constexpr std::array kAvenue{ivec2{5, 5}, ivec2{6, 5}, ivec2{6, 8}, ivec2{5, 8}};
constexpr std::array kWestSide{ivec2{1, 8}, ivec2{1, 3}, ivec2{0, 3}, ivec2{0, 8}};

// The market loop is 20 blocks long and the hospital-road loop 14: at these
// speeds both take the same time round.
constexpr float kMarketSpeed = 12;
constexpr float kHospitalRoadSpeed = kMarketSpeed * 14 / 20;

const std::array<TrafficLoop, 7> kLoops{{
    {kQuietCorner, 10, 2},
    {kMarketToHospital, kMarketSpeed, 1, 0},
    {kCrossroadsToHospital, 11, 1, 0.3f},
    // Car 2 reaches (7, 8) 0.4 of a round in; car 4 0.9 of a round in.
    {kHospitalRoad, kHospitalRoadSpeed, 1, 0.1f},
    {kNorthWest, 10, 2, 0.25f},
    {kAvenue, 9, 2, 0.1f},
    {kWestSide, 13, 2, 0.6f},
}};

// The lane of a street driven from crossing `from` to `to`, as its offset from
// the centre line across the street (towards +x or +z).
float laneOffset(ivec2 from, ivec2 to) {
  const ivec2 d = glm::sign(to - from);
  const bool alongX = d.x != 0;
  // The right-hand side of a heading (dx, dz) is (-dz, dx).
  const int right = alongX ? d.x : -d.y;
  const int street = alongX ? from.y : from.x;
  if (right > 0) return kFarLane;
  return street > 0 ? -kNearLane : -kFarLane;
}

glm::vec3 at(ivec2 crossing) { return city_map::crossing(crossing.x, crossing.y); }

// The point on the lane of the street from `from` to `to` level with crossing `c`.
glm::vec3 onLane(ivec2 from, ivec2 to, ivec2 c) {
  const float offset = laneOffset(from, to);
  return at(c) + (from.x != to.x ? glm::vec3(0, 0, offset) : glm::vec3(offset, 0, 0));
}

}  // namespace

std::span<const TrafficLoop> trafficLoops() { return kLoops; }

std::vector<glm::vec3> lanePoints(const TrafficLoop& loop) {
  const size_t n = loop.turns.size();
  // Where the lanes meet at each turn: the way in's offset across it, the way out's across that.
  std::vector<glm::vec3> meets;
  for (size_t k = 0; k < n; ++k) {
    const ivec2 before = loop.turns[(k + n - 1) % n], corner = loop.turns[k], after = loop.turns[(k + 1) % n];
    meets.push_back(onLane(before, corner, corner) + onLane(corner, after, corner) - at(corner));
  }
  std::vector<glm::vec3> points;
  for (size_t k = 0; k < n; ++k) {
    const glm::vec3 meet = meets[k], next = meets[(k + 1) % n];
    const glm::vec3 in = glm::normalize(meet - meets[(k + n - 1) % n]);
    const glm::vec3 out = glm::normalize(next - meet);
    points.push_back(meet - in * kTurnReach);
    points.push_back(meet);
    // Points close together down the straight keep the curve on the lane up to the next turn.
    const glm::vec3 from = meet + out * kTurnReach, to = next - out * kTurnReach;
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kStraightStep)));
    for (int i = 0; i < steps; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
  }
  return points;
}

}  // namespace city
