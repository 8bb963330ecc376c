#pragma once
// The rounds the city's cars drive: closed loops through the street grid,
// turning at the crossroads and keeping to the right-hand lane. Each loop is
// the crossings it turns at, in the order it drives them (city_map's crossing
// numbers), its speed and the cars it carries; the cars a level clears away
// are those whose loop runs through that level's place:
//   cars 0, 1  the side street (level 2) and the quiet square's corner
//   car 2      the market street (level 16) and the hospital road (level 6)
//   car 3      the crossroads (level 4) and the hospital road
//   car 4      the hospital road
//   cars 5...  the main avenue and the west of the city, clear of every place
//              a level keeps its traffic in
// Cars 2 and 4 share the hospital road's lane with the same time round their
// loops, half a round apart, so they never meet there.
//
// The lanes: the cars parked at the kerb stand on the side of a street towards
// the blocks numbered lower (none on the north and west ring road), so the lane
// on that side runs close by the centre line.

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace city {

struct TrafficLoop {
  std::span<const glm::ivec2> turns;  // crossings (a, b), driven in this order and back to the first
  float speed = 10;                   // metres per second
  int cars = 1;                       // spaced evenly round the loop
  float startAt = 0;                  // where the first car starts, a share of the loop (0..1)
};

std::span<const TrafficLoop> trafficLoops();

// The points of a loop's path, in the city's frame on the street surface: the
// lane through every crossing it passes, and a turn's way in, corner and way out.
std::vector<glm::vec3> lanePoints(const TrafficLoop& loop);

}  // namespace city
