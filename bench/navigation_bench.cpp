// Cost of navigation: the mesh of a city, a path across it, and a crowd of
// walkers stepping through its streets.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/static_box_set.h"

namespace {

// 8 x 8 blocks of 30 m, streets 14 m wide between and around them; each block
// holds four box buildings of 12 m with a 6 m yard between them, 10 to 40 m tall.
constexpr int kBlocks = 8;
constexpr float kBlock = 30.0f;
constexpr float kStreet = 14.0f;
constexpr float kPitch = kBlock + kStreet;
constexpr float kCityHalf = (kBlocks * kPitch + kStreet) / 2.0f;

float blockOrigin(int i) { return -kCityHalf + kStreet + static_cast<float>(i) * kPitch; }
// The middle of the street before block `i` (i = kBlocks: the last one).
float streetMiddle(int i) { return blockOrigin(i) - kStreet / 2.0f; }

void buildCity(sky::Scene& s) {
  sky::GameObject& ground = s.create("ground");
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.add<sky::BoxCollider>({.size = {2 * kCityHalf, 1, 2 * kCityHalf}});
  std::vector<sky::StaticBoxSet::Box> buildings;
  for (int bx = 0; bx < kBlocks; ++bx)
    for (int bz = 0; bz < kBlocks; ++bz)
      for (int k = 0; k < 4; ++k) {
        const float height = 10.0f + static_cast<float>((bx * 7 + bz * 13 + k * 5) % 31);
        const float x = blockOrigin(bx) + 6.0f + static_cast<float>(k % 2) * 18.0f;
        const float z = blockOrigin(bz) + 6.0f + static_cast<float>(k / 2) * 18.0f;
        buildings.push_back({.center = {x, height / 2.0f, z}, .size = {12, height, 12}});
      }
  s.create("buildings").add<sky::StaticBoxSet>({.boxes = std::move(buildings)});
}

struct City {
  sky::NavigationWorld navigation;
  sky::PhysicsWorld physics;
  sky::Engine engine;
  std::vector<sky::NavAgent*> walkers;

  explicit City(int walkerCount = 0) {
    sky::log::setConsoleLevel(sky::log::Level::Warn);
    engine.addService(navigation, sky::ServicePhase::Simulation);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.registerScene("City", [this, walkerCount](sky::Scene& s) {
      buildCity(s);
      for (int i = 0; i < walkerCount; ++i) {
        sky::GameObject& w = s.create("walker");
        w.transform().localPosition = {streetMiddle(i % (kBlocks + 1)), 0,
                                       streetMiddle((i * 5) % (kBlocks + 1))};
        walkers.push_back(&w.add<sky::NavAgent>());
      }
    });
    engine.loadScene("City");
    engine.frame(sky::Time::fixedDeltaTime);
  }
  ~City() { sky::log::setConsoleLevel(sky::log::Level::Info); }
};

// The whole build: gathering the boxes, Recast's voxels and polygons, Detour's mesh.
void BM_NavMeshBuildCity(benchmark::State& state) {
  City city;
  for (auto _ : state) city.navigation.rebuild(*city.engine.scene());
  state.counters["polygons"] = city.navigation.polygonCount();
}
BENCHMARK(BM_NavMeshBuildCity)->Unit(benchmark::kMillisecond);

// A level restarted: the city scene loaded again, with its first step; the
// mesh built again (0) beside the unchanged mesh kept (1).
void BM_NavCityReload(benchmark::State& state) {
  City city;
  sky::NavigationWorld::Settings settings = city.navigation.settings();
  settings.reuseUnchangedMesh = state.range(0) != 0;
  city.navigation.setSettings(settings);
  for (auto _ : state) {
    city.engine.loadScene("City");
    city.engine.frame(sky::Time::fixedDeltaTime);
  }
  if (!city.navigation.hasMesh()) state.SkipWithError("no mesh");
}
BENCHMARK(BM_NavCityReload)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A path from one corner of the city to the far one, through the street grid.
void BM_NavPathAcrossCity(benchmark::State& state) {
  City city;
  const glm::vec3 from{streetMiddle(0), 0, streetMiddle(0)};
  const glm::vec3 to{streetMiddle(kBlocks), 0, streetMiddle(kBlocks - 1) + 3.0f};
  size_t corners = 0;
  for (auto _ : state) {
    const std::vector<glm::vec3> path = city.navigation.findPath(from, to);
    corners = path.size();
    benchmark::DoNotOptimize(path.data());
  }
  if (corners == 0) state.SkipWithError("no path across the city");
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathAcrossCity)->Unit(benchmark::kMicrosecond);

// One physics step of 30 walkers crossing the city (the crowd and the engine's step).
void BM_NavCrowdStep30(benchmark::State& state) {
  City city(30);
  auto sendAll = [&](int round) {
    for (size_t i = 0; i < city.walkers.size(); ++i) {
      const int j = static_cast<int>(i) + round;
      city.walkers[i]->setDestination(
          {streetMiddle((j * 3) % (kBlocks + 1)), 0, streetMiddle((j * 7) % (kBlocks + 1))});
    }
  };
  int round = 0;
  int steps = 0;
  sendAll(round);
  for (auto _ : state) {
    city.engine.frame(sky::Time::fixedDeltaTime);
    if (++steps % 500 == 0) sendAll(++round);
  }
}
BENCHMARK(BM_NavCrowdStep30)->Unit(benchmark::kMicrosecond);

}  // namespace
