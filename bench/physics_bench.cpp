// Cost of the physics layer: a busy step, and casts against a city.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_box_set.h"

namespace {

// 200 bodies dropping into a walled yard through 50 trigger zones; every 150
// steps they are put back up, so the step always has falling, piling and
// overlapping to do.
void BM_PhysicsStepBodiesAndTriggers(benchmark::State& state) {
  sky::PhysicsWorld world;
  sky::Engine engine;
  engine.addService(world, sky::ServicePhase::Simulation);
  std::vector<sky::GameObject*> bodies;
  std::vector<glm::vec3> starts;
  engine.registerScene("Yard", [&](sky::Scene& s) {
    sky::GameObject& ground = s.create("ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.add<sky::BoxCollider>(glm::vec3(40, 1, 40));
    for (int side = 0; side < 4; ++side) {
      sky::GameObject& wall = s.create("wall");
      const float sign = side % 2 ? 1.0f : -1.0f;
      wall.transform().localPosition = side < 2 ? glm::vec3(sign * 10, 5, 0) : glm::vec3(0, 5, sign * 10);
      wall.add<sky::BoxCollider>(side < 2 ? glm::vec3(1, 10, 20) : glm::vec3(20, 10, 1));
    }
    for (int i = 0; i < 50; ++i) {
      sky::GameObject& zone = s.create("zone");
      zone.transform().localPosition = {-8.0f + 2.0f * static_cast<float>(i % 9),
                                        1.0f + static_cast<float>(i / 9),
                                        -6.0f + 3.0f * static_cast<float>(i % 5)};
      zone.add<sky::SphereCollider>(1.0f).setTrigger(true);
    }
    for (int i = 0; i < 200; ++i) {
      sky::GameObject& b = s.create("body");
      const glm::vec3 at{-7.0f + 1.4f * static_cast<float>(i % 10), 2.0f + 1.2f * static_cast<float>(i / 20),
                         -7.0f + 1.4f * static_cast<float>((i / 10) % 2 * 5 + i % 5)};
      b.transform().localPosition = at;
      b.add<sky::Rigidbody>();
      if (i % 2)
        b.add<sky::BoxCollider>(glm::vec3(0.8f));
      else
        b.add<sky::SphereCollider>(0.4f);
      bodies.push_back(&b);
      starts.push_back(at);
    }
  });
  engine.loadScene("Yard");

  int step = 0;
  for (auto _ : state) {
    if (step++ % 150 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().localPosition = starts[i];
        bodies[i]->get<sky::Rigidbody>()->setVelocity({0, 0, 0});
      }
      state.ResumeTiming();
    }
    world.physicsStep(engine, sky::Time::fixedDeltaTime);
  }
  state.counters["bodies"] = 200;
  state.counters["triggers"] = 50;
}
BENCHMARK(BM_PhysicsStepBodiesAndTriggers)->Unit(benchmark::kMicrosecond);

// A city of 64 x 64 blocks, either one box set or one collider per building.
void buildCity(sky::Scene& s, bool merged) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> height(5.0f, 60.0f);
  std::vector<sky::StaticBoxSet::Box> boxes;
  for (int x = 0; x < 64; ++x)
    for (int z = 0; z < 64; ++z) {
      const float h = height(random);
      boxes.push_back({{x * 20.0f - 640.0f, h / 2, z * 20.0f - 640.0f}, {12.0f, h, 12.0f}});
    }
  if (merged) {
    s.create("city").add<sky::StaticBoxSet>(std::move(boxes));
    return;
  }
  for (const auto& b : boxes) {
    sky::GameObject& building = s.create("building");
    building.transform().localPosition = b.center;
    building.add<sky::BoxCollider>(b.size);
  }
}

void BM_PhysicsRaycastsCity(benchmark::State& state) {
  const bool merged = state.range(0) == 1;
  sky::PhysicsWorld world;
  sky::Engine engine;
  engine.addService(world, sky::ServicePhase::Simulation);
  engine.registerScene("City", [&](sky::Scene& s) { buildCity(s, merged); });
  engine.loadScene("City");

  // Shots from the hero's height in every direction, some downward at the street.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  for (int i = 0; i < 1000; ++i)
    rays.push_back({{unit(random) * 600.0f, 20.0f + 10.0f * unit(random), unit(random) * 600.0f},
                    {unit(random), 0.4f * unit(random) - 0.1f, unit(random)}});
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : rays)
      if (world.raycast(origin, direction, 300.0f)) ++hits;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["boxes"] = 64 * 64;
  state.counters["hit_share"] =
      static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsRaycastsCity)->ArgName("merged")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
