/*
 * Builds the city's cars and walkers under one Traffic object and enters them in its
 * TrafficHandler. The cars are first shared out among the loops; then each loop is laid as a
 * closed path and its cars are set along it, spaced by the path's length. A car is dressed, given
 * a sensor, a follower and a driver, and its wheels are set to the follower's speed. Walkers come
 * last, each with a route of eight corners. Looks, blocks and starting corners are worked out from
 * a running index, so the same setup gives the same street.
 */
#include "content/levels/traffic.h"

#include <string>
#include <vector>

#include "audio/traffic_hum.h"
#include "content/city/city_map.h"
#include "content/city/traffic_loops.h"
#include "content/levels/level_table.h"
#include "content/levels/people.h"
#include "content/levels/vehicles.h"
#include "content/models/car_model.h"
#include "enemies/civilian_walker.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "world/traffic_controller.h"

namespace {

using city_map::blockCentre;

// The sensor a car holds for: the lane's width, from its nose to a car's length ahead.
constexpr glm::vec3 kSensorSize{1.9f, 1.6f, 4.0f};
// With the sensor's height of 1.6 this spans 0.4 m to 2 m above the car's origin.
constexpr float kSensorHeight = 1.2f;  // clear of the kerbs a turn sweeps over
// Walkers keep this far in from a block's edge.
constexpr float kPavementCorner = city_map::kBlockSize / 2 - 0.9f;

sky::SplinePath& layLoop(sky::Scene& scene, sky::GameObject& parent, const city::TrafficLoop& loop,
                         size_t n) {
  sky::GameObject& object = scene.create("TrafficLoop" + std::to_string(n), &parent);
  auto& path = object.add<sky::SplinePath>();
  path.closed = true;
  for (const glm::vec3& p : city::lanePoints(loop))
    scene.create("Point", &object).transform().localPosition = p;
  return path;
}

// The street's mix: saloons, hatchbacks, vans and taxis in the street's colours.
sky::GameObject& dressedCar(sky::Scene& scene, sky::GameObject& parent, int index) {
  constexpr models::CarBody kKinds[] = {models::CarBody::Saloon, models::CarBody::Hatchback,
                                        models::CarBody::Van,    models::CarBody::Saloon,
                                        models::CarBody::Taxi,   models::CarBody::Hatchback};
  // The six entries repeat, so car 6 is a saloon like car 0, and a full round holds two saloons,
  // two hatchbacks, a van and a taxi.
  const models::CarBody kind = kKinds[static_cast<size_t>(index) % std::size(kKinds)];
  const std::vector<glm::vec3>& colours = models::streetCarColours();
  // The product is taken before the whole-number division, so cars 0 to 5 ask for colours 0, 2, 4,
  // 7, 9 and 11 before the wrap. The step of two or three keeps neighbours from taking adjacent
  // entries of the list.
  const glm::vec3 paint = kind == models::CarBody::Taxi
                              ? models::kTaxiYellow
                              : colours[static_cast<size_t>(index * 7 / 3) % colours.size()];
  return level_parts::streetCar(scene, parent, ("TrafficCar" + std::to_string(index)).c_str(), kind, paint,
                                glm::vec3(0.0f));
}

sky::GameObject& drivingCar(sky::Scene& scene, sky::GameObject& parent, int index, sky::SplinePath& path,
                            float speed, float startDistance) {
  sky::GameObject& car = dressedCar(scene, parent, index);
  car.add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
  sky::GameObject& sensor = scene.create("Sensor", &car);
  // Measured from the collider that streetCar adds, so the car must be dressed first. A saloon 4.2
  // m long has its nose at 2.1, which puts the sensor's centre at 4.1 and its reach from 2.1 to
  // 6.1.
  const float nose = car.get<sky::BoxCollider>()->settings().size.z / 2;
  sensor.add<sky::BoxCollider>(sky::BoxCollider::Settings{
      .size = kSensorSize, .center = {0, kSensorHeight, nose + kSensorSize.z / 2}, .trigger = true});
  auto& follower = car.add<sky::PathFollower>();
  follower.path = &path;
  follower.speed = speed;
  follower.loop = true;
  follower.startOnAwake = true;
  follower.startDistance = startDistance;
  auto& driver = car.add<TrafficController>();
  driver.car = &follower;
  // Given the follower's own speed, so that the wheels turn at the rate the car covers the road.
  driver.wheelAnims = level_parts::rollingWheels(car, speed);
  return car;
}

// Round two neighbouring blocks: along the first's north side, over the street
// to the second, round it, and back over the street along the south side.
std::vector<glm::vec3> roundOfTwoBlocks(int i, int k) {
  // Block i + 1 must exist, so the caller keeps i below the last column. The corners run round the
  // outside of the pair, and the last lies on the first block again, one side away from the first
  // corner.
  const glm::vec3 a = blockCentre(i, k), b = blockCentre(i + 1, k);
  const float e = kPavementCorner;
  return {a + glm::vec3(-e, 0, -e), a + glm::vec3(e, 0, -e), b + glm::vec3(-e, 0, -e),
          b + glm::vec3(e, 0, -e),  b + glm::vec3(e, 0, e),  b + glm::vec3(-e, 0, e),
          a + glm::vec3(e, 0, e),   a + glm::vec3(-e, 0, e)};
}

sky::GameObject& walker(sky::Scene& scene, sky::GameObject& parent, int index) {
  const int i = (index * 3) % (city_map::kBlocks - 1), k = (index * 5) % city_map::kBlocks;
  std::vector<glm::vec3> route = roundOfTwoBlocks(i, k);
  // Spreads the walkers over the corners: walker 10 stands at corner 2 and is given 3 as the first
  // corner to make for. The person is placed from the route before the route is moved into the
  // walker below.
  const size_t first = static_cast<size_t>(index) % route.size();
  sky::GameObject& person = level_parts::person(scene, parent, ("Civilian" + std::to_string(index)).c_str(),
                                                level_parts::Look::Civilian, route[first]);
  person.add<sky::NavAgent>(sky::NavAgent::Settings{.radius = 0.3f, .stoppingDistance = 0.6f});
  auto& walk = person.add<CivilianWalker>();
  walk.route = std::move(route);
  walk.firstCorner = first + 1;
  return person;
}

}  // namespace

TrafficHandler& buildTraffic(sky::Scene& scene, sky::GameObject& parent, const TrafficSetup& setup) {
  sky::GameObject& traffic = scene.create("Traffic", &parent);
  auto& handler = traffic.add<TrafficHandler>();
  // One entry for each level, in the table's order, so an index into the table also fits this
  // list.
  for (const LevelEntry& level : levelTable()) handler.thinning.push_back(level.traffic);

  const std::span<const city::TrafficLoop> loops = city::trafficLoops();
  std::vector<int> cars;
  int total = 0;
  for (const city::TrafficLoop& loop : loops) {
    cars.push_back(loop.cars);
    total += loop.cars;
  }
  // Deals the missing cars one by one: loops of 3 and 2 with 8 asked for become 5 and 3. When the
  // loops already hold as many as asked, nothing is added and nothing is taken away.
  for (size_t extra = 0; total < setup.cars; ++extra, ++total) ++cars[extra % cars.size()];
  int index = 0;
  for (size_t n = 0; n < loops.size(); ++n) {
    sky::SplinePath& path = layLoop(scene, traffic, loops[n], n);
    const float length = path.length();
    for (int c = 0; c < cars[n]; ++c) {
      // Spaces a loop's cars evenly from its starting share; the whole part is dropped below so
      // that a place past the end wraps. Starting at 0.75 with two cars gives 0.75 and 1.25, and
      // the second stands at 0.25 of the length.
      const float share = loops[n].startAt + static_cast<float>(c) / static_cast<float>(cars[n]);
      handler.trafficCars.emplace_back(&drivingCar(scene, traffic, index++, path, loops[n].speed,
                                                   (share - static_cast<int>(share)) * length));
    }
  }
  // Set once the loops are done, when the list holds all the cars.
  traffic.add<TrafficHum>().cars = handler.trafficCars;
  for (int w = 0; w < setup.walkers; ++w) handler.civilians.emplace_back(&walker(scene, traffic, w));
  return handler;
}
