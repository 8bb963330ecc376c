// The cars' loops as the city holds them: a car driving any of them clears
// every solid thing in the city (buildings, trees, the cars parked at the
// kerb), and the cars a level clears away are the ones whose loop runs through
// that level's place, and no others.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/city/city_block.h"
#include "content/city/city_map.h"
#include "content/levels/traffic.h"
#include "platform/engine.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "platform/physics/static_box_set.h"

namespace skytest {
namespace {

constexpr float kStep = 0.5f;  // metres between the points of a loop looked at

class TrafficLoops : public ::testing::Test {
 protected:
  TrafficLoops() {
    engine.registerScene("City", [this](sky::Scene& scene) {
      buildCityBlock(scene);
      handler = &buildTraffic(scene, scene.create("Environment"), {.walkers = 0});
    });
    engine.loadScene("City");
    boxes = engine.scene()->find("City")->get<sky::StaticBoxSet>()->boxes();
  }

  const sky::SplinePath& loopOf(size_t car) const {
    return *handler->trafficCars[car]->get<sky::PathFollower>()->path;
  }
  // The nearest the car's loop comes to a point, across the ground.
  float closest(size_t car, glm::vec3 point) const {
    const sky::SplinePath& loop = loopOf(car);
    float best = 1e9f;
    for (float d = 0; d < loop.length(); d += kStep) {
      const glm::vec3 at = loop.positionAt(d);
      best = std::min(best, glm::length(glm::vec2(at.x - point.x, at.z - point.z)));
    }
    return best;
  }
  bool solidAt(glm::vec3 p) const {
    for (const sky::StaticBoxSet::Box& box : boxes)
      if (glm::all(glm::lessThan(glm::abs(p - box.center), box.size / 2.0f))) return true;
    return false;
  }

  sky::Engine engine;
  TrafficHandler* handler = nullptr;
  std::vector<sky::StaticBoxSet::Box> boxes;
};

TEST_F(TrafficLoops, ACarDrivingAnyLoopClearsEverythingSolid) {
  constexpr float kHalfWidth = 0.95f, kHalfLength = 2.1f, kBonnet = 0.8f;  // a saloon, at bonnet height
  for (size_t car = 0; car < handler->trafficCars.size(); ++car) {
    const sky::SplinePath& loop = loopOf(car);
    for (float d = 0; d < loop.length(); d += kStep) {
      const glm::vec3 at = loop.positionAt(d), ahead = loop.directionAt(d);
      const glm::vec3 across = glm::normalize(glm::cross(ahead, glm::vec3(0, 1, 0)));
      for (const float along : {-kHalfLength, 0.0f, kHalfLength})
        for (const float side : {-kHalfWidth, kHalfWidth}) {
          const glm::vec3 corner = at + ahead * along + across * side + glm::vec3(0, kBonnet, 0);
          EXPECT_FALSE(solidAt(corner))
              << "car " << car << " runs into something at " << corner.x << ", " << corner.z;
        }
    }
  }
}

struct Place {
  const char* name;
  glm::vec3 at;
  std::set<size_t> cars;  // the cars whose loops run through it
};

TEST_F(TrafficLoops, TheCarsALevelClearsAreTheOnesThatDriveThroughItsPlace) {
  constexpr float kThrough = 4;  // metres: a loop this near a street's middle drives along it
  const Place places[] = {{"SideStreet", city_map::kSideStreet.position, {0, 1}},
                          {"MarketStreet", city_map::kMarketStreet.position, {2}},
                          {"HospitalRoad", city_map::kHospitalRoad.position, {2, 3, 4}},
                          {"Crossroads", city_map::kCrossroads.position, {3}}};
  for (const Place& place : places)
    for (size_t car = 0; car < handler->trafficCars.size(); ++car)
      EXPECT_EQ(closest(car, place.at) < kThrough, place.cars.contains(car)) << place.name << ", car " << car;
}

}  // namespace
}  // namespace skytest
