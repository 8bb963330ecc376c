// Cost of navigation over the game's city: its mesh built (as one tile on one
// thread, the way it was first built, beside square tiles on one and on four
// threads, over all the ground or only the walkers' area), a level restarted (the mesh built again beside the
// unchanged mesh kept), a path across the city, and a crowd of walkers stepping through its streets.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/game_services.h"
#include "content/city/city_block.h"
#include "content/city/city_map.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/physics_world.h"

namespace {

using city_map::crossing;
using city_map::kBlocks;

void buildCity(sky::Scene& s) { buildCityBlock(s); }

struct City {
  sky::NavigationWorld navigation;
  sky::PhysicsWorld physics;
  sky::Engine engine;
  std::vector<sky::NavAgent*> walkers;

  explicit City(int walkerCount = 0, sky::NavigationWorld::Settings settings = {}) : navigation(settings) {
    sky::log::setConsoleLevel(sky::log::Level::Warn);
    engine.addService(navigation, sky::ServicePhase::Simulation);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.registerScene("City", [this, walkerCount](sky::Scene& s) {
      buildCity(s);
      for (int i = 0; i < walkerCount; ++i) {
        sky::GameObject& w = s.create("walker");
        w.transform().localPosition = crossing(i % (kBlocks + 1), (i * 5) % (kBlocks + 1));
        walkers.push_back(&w.add<sky::NavAgent>());
      }
    });
    engine.loadScene("City");
    engine.frame(sky::Time::fixedDeltaTime);
  }
  ~City() { sky::log::setConsoleLevel(sky::log::Level::Info); }
};

// The whole build: gathering the boxes, Recast's voxels and polygons, Detour's
// mesh. tiles 0: the ground as one tile; 1: square tiles of the default size.
// area 0: all the ground; 1: the game's, the city to a little past its ring road.
void BM_NavMeshBuildCity(benchmark::State& state) {
  sky::NavigationWorld::Settings settings =
      state.range(2) ? GameServices::walkersArea() : sky::NavigationWorld::Settings{};
  if (state.range(0) == 0) settings.tileSize = 0;
  settings.buildThreads = static_cast<int>(state.range(1));
  City city(0, settings);
  for (auto _ : state) city.navigation.rebuild(*city.engine.scene());
  state.counters["polygons"] = city.navigation.polygonCount();
}
BENCHMARK(BM_NavMeshBuildCity)
    ->ArgNames({"tiles", "threads", "area"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 4, 0})
    ->Args({0, 1, 1})
    ->Args({1, 4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A level restarted: the city scene loaded again, with its first step; the
// mesh built again (0) beside the unchanged mesh kept (1).
void BM_NavCityReload(benchmark::State& state) {
  sky::NavigationWorld::Settings settings = GameServices::walkersArea();
  settings.buildThreads = 4;
  settings.reuseUnchangedMesh = state.range(0) != 0;
  City city(0, settings);
  for (auto _ : state) {
    city.engine.loadScene("City");
    city.engine.frame(sky::Time::fixedDeltaTime);
  }
  if (!city.navigation.hasMesh()) state.SkipWithError("no mesh");
}
BENCHMARK(BM_NavCityReload)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A path from one corner of the city to the far one, through the street grid.
void BM_NavPathAcrossCity(benchmark::State& state) {
  City city;
  const glm::vec3 from = crossing(0, 0);
  const glm::vec3 to = crossing(kBlocks, kBlocks - 1) + glm::vec3(0, 0, 3);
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
      city.walkers[i]->setDestination(crossing((j * 3) % (kBlocks + 1), (j * 7) % (kBlocks + 1)));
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
