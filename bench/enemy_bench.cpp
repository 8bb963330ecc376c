// Cost of armed criminals in a frame: their minds (looks through the physics
// world), their guns (bursts of rays) and their bodies in the simulation,
// while a robot stand-in flies circles over the sandbox's city block and their
// shots reach its health. One frame is one physics step; the run with no
// criminals is the same city and flight alone, so the difference is theirs.
// Over an open square (city 0) every criminal sees the robot: the worst case.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/city/city_block.h"
#include "enemies/armed_criminal.h"
#include "enemies/enemy_ai.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "hero/hero_controller_extension.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "state/layers.h"
#include "state/tags.h"

namespace {

// Flies its object round a circle over the city, at a height.
class Circling : public sky::Component {
 public:
  float radius = 40;
  float height = 20;
  float speed = 15;  // metres per second

 protected:
  void onUpdate() override {
    const float angle = float(time().time) * speed / radius;
    transform().localPosition = {radius * std::cos(angle), height, radius * std::sin(angle)};
  }
};

struct ShotsTaken {
  static inline int count = 0;
  static void take(float) { ++count; }
};

void BM_CriminalsFiringAtAFlyingRobot(benchmark::State& state) {
  const int criminals = int(state.range(0));
  const bool city = state.range(1) == 1;  // otherwise an open square: every criminal sees the robot
  NpcRegistry::reset();
  sky::PhysicsWorld physics;
  auto prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  engine.setPrefs(*prefs);
  engine.addService(physics, sky::ServicePhase::Simulation);
  engine.registerScene("Street", [criminals, city](sky::Scene& s) {
    if (city) {
      buildCityBlock(s);
    } else {
      s.create("Square").add<sky::BoxCollider>(
          sky::BoxCollider::Settings{.size = {400, 1, 400}, .center = {0, -0.5f, 0}});
    }
    sky::GameObject& robot = s.create("Robot");
    robot.tag = tags::kPlayer;
    robot.layer = kRobotLayer;
    robot.add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
    robot.add<sky::CapsuleCollider>({.radius = 0.6f, .height = 2.4f, .center = {0, 1.2f, 0}});
    auto& health = robot.add<HeroControllerExtension>();
    health.healthLeft = health.totalHealth = 1e9f;
    health.miniGun = &s.create("MiniGun", &robot);
    health.rocketLauncher = &s.create("RocketLauncher", &robot);
    robot.add<Circling>();
    // Along the four streets that run north to south, on the pavement.
    for (int i = 0; i < criminals; ++i) {
      const float x = -66.0f + 44.0f * float(i % 4) + 5.0f;
      const float z = -88.0f + 24.0f * float(i / 4);
      makeArmedCriminal(s, {.position = {x, 0, z}, .heading = float(i * 45)});
    }
  });
  NPCAttack::ConsumePlayerHealth.add<&ShotsTaken::take>();
  engine.loadScene("Street");
  for (int i = 0; i < 100; ++i) engine.frame(sky::Time::fixedDeltaTime);  // all have looked and turned
  ShotsTaken::count = 0;
  int fired = 0;
  auto shotsFired = [&] {
    int total = 0;
    for (const auto& enemy : NpcRegistry::enemies())
      total += enemy->gameObject().get<NPCAttack>()->shotsFired();
    return total;
  };
  const int firedBefore = shotsFired();
  for (auto _ : state) engine.frame(sky::Time::fixedDeltaTime);
  fired = shotsFired() - firedBefore;
  int engaged = 0;
  for (const auto& enemy : NpcRegistry::enemies()) engaged += enemy->target() ? 1 : 0;
  state.counters["engaged"] = engaged;
  state.counters["shots/frame"] = benchmark::Counter(double(fired) / double(state.iterations()));
  state.counters["hits/frame"] = benchmark::Counter(double(ShotsTaken::count) / double(state.iterations()));
  NPCAttack::ConsumePlayerHealth.remove<&ShotsTaken::take>();
  engine.unloadScene();
  engine.frame(sky::Time::fixedDeltaTime);
  NpcRegistry::reset();
}
BENCHMARK(BM_CriminalsFiringAtAFlyingRobot)
    ->ArgNames({"criminals", "city"})
    ->Args({0, 1})
    ->Args({30, 1})
    ->Args({30, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
