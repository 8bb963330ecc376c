// Cost of the physics layer: a busy step beside the same yard in plain Bullet,
// and casts against a city.

#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "content/city/city_block.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_box_set.h"

namespace {

// The yard: 200 bodies dropping into a walled yard through 50 trigger zones;
// every 150 steps they are put back up, so the step always has falling, piling
// and overlapping to do. Half the bodies are boxes, half balls.
constexpr int kBodies = 200;
constexpr int kZones = 50;
constexpr int kStepsPerDrop = 150;

glm::vec3 bodyStart(int i) {
  return {-7.0f + 1.4f * static_cast<float>(i % 10), 2.0f + 1.2f * static_cast<float>(i / 20),
          -7.0f + 1.4f * static_cast<float>((i / 10) % 2 * 5 + i % 5)};
}
glm::vec3 zoneAt(int i) {
  return {-8.0f + 2.0f * static_cast<float>(i % 9), 1.0f + static_cast<float>(i / 9),
          -6.0f + 3.0f * static_cast<float>(i % 5)};
}
glm::vec3 wallAt(int side) {
  const float sign = side % 2 ? 1.0f : -1.0f;
  return side < 2 ? glm::vec3(sign * 10, 5, 0) : glm::vec3(0, 5, sign * 10);
}
glm::vec3 wallSize(int side) { return side < 2 ? glm::vec3(1, 10, 20) : glm::vec3(20, 10, 1); }

// The yard built from the engine's components.
struct LayerYard {
  sky::PhysicsWorld world;
  sky::Engine engine;
  std::vector<sky::GameObject*> bodies;
  int step = 0;

  LayerYard() {
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("Yard", [this](sky::Scene& s) {
      sky::GameObject& ground = s.create("ground");
      ground.transform().localPosition = {0, -0.5f, 0};
      ground.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(40, 1, 40)});
      for (int side = 0; side < 4; ++side) {
        sky::GameObject& wall = s.create("wall");
        wall.transform().localPosition = wallAt(side);
        wall.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = wallSize(side)});
      }
      for (int i = 0; i < kZones; ++i) {
        sky::GameObject& zone = s.create("zone");
        zone.transform().localPosition = zoneAt(i);
        zone.add<sky::SphereCollider>(sky::SphereCollider::Settings{.radius = 1.0f, .trigger = true});
      }
      for (int i = 0; i < kBodies; ++i) {
        sky::GameObject& b = s.create("body");
        b.transform().localPosition = bodyStart(i);
        b.add<sky::Rigidbody>();
        if (i % 2)
          b.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(0.8f)});
        else
          b.add<sky::SphereCollider>(sky::SphereCollider::Settings{.radius = 0.4f});
        bodies.push_back(&b);
      }
    });
    engine.loadScene("Yard");
  }
  bool dropDue() const { return step % kStepsPerDrop == 0; }
  void drop() {
    for (int i = 0; i < kBodies; ++i) {
      bodies[i]->transform().localPosition = bodyStart(i);
      bodies[i]->transform().localRotation = glm::quat(1, 0, 0, 0);
      bodies[i]->get<sky::Rigidbody>()->setVelocity({0, 0, 0});
      bodies[i]->get<sky::Rigidbody>()->setAngularVelocity({0, 0, 0});
    }
  }
  void advance() {
    ++step;
    world.physicsStep(engine, sky::Time::fixedDeltaTime);
  }
  float meanHeight() const {
    float sum = 0;
    for (const sky::GameObject* b : bodies) sum += b->transform().position().y;
    return sum / static_cast<float>(bodies.size());
  }
};

// The same yard written straight on Bullet, as a game without the layer would:
// the same world set-up, shapes and filters, one step, the poses read back and
// the trigger overlaps read from the manifolds.
struct RawYard {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::pair<btVector3, btQuaternion>> poses;
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> overlaps;
  int step = 0;

  static constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
  static constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
  static constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

  btBoxShape* box(const glm::vec3& size) {
    auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    shape->setMargin(std::min(0.04f, 0.1f * std::min({size.x, size.y, size.z})));
    auto* raw = shape.get();
    shapes.push_back(std::move(shape));
    return raw;
  }
  void addStatic(btCollisionShape* shape, const glm::vec3& at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), trigger ? kTriggerGroup : kStaticGroup, kBodyGroup);
    statics.push_back(std::move(o));
  }

  RawYard() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    addStatic(box({40, 1, 40}), {0, -0.5f, 0}, false);
    for (int side = 0; side < 4; ++side) addStatic(box(wallSize(side)), wallAt(side), false);
    auto zone = std::make_unique<btSphereShape>(1.0f);
    for (int i = 0; i < kZones; ++i) addStatic(zone.get(), zoneAt(i), true);
    shapes.push_back(std::move(zone));
    btCollisionShape* cube = box(glm::vec3(0.8f));
    auto ball = std::make_unique<btSphereShape>(0.4f);
    // Our angular drag of 0.05 a second in Bullet's terms, as the layer sets it.
    const double dt = sky::Time::fixedDeltaTime;
    const auto angularDamping = static_cast<float>(1.0 - std::pow(1.0 + 0.05 * dt, -1.0 / dt));
    for (int i = 0; i < kBodies; ++i) {
      btCollisionShape* shape = i % 2 ? cube : ball.get();
      btVector3 inertia;
      shape->calculateLocalInertia(1.0f, inertia);
      const glm::vec3 at = bodyStart(i);
      auto body = std::make_unique<btRigidBody>(1.0f, nullptr, shape, inertia);
      body->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      body->setDamping(0, angularDamping);
      world.addRigidBody(body.get(), kBodyGroup, btBroadphaseProxy::AllFilter);
      bodies.push_back(std::move(body));
    }
    shapes.push_back(std::move(ball));
    poses.resize(kBodies);
  }
  bool dropDue() const { return step % kStepsPerDrop == 0; }
  void drop() {
    for (int i = 0; i < kBodies; ++i) {
      const glm::vec3 at = bodyStart(i);
      btRigidBody& b = *bodies[static_cast<size_t>(i)];
      b.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
      b.activate(true);
      world.updateSingleAabb(&b);
    }
  }
  void advance() {
    ++step;
    world.stepSimulation(static_cast<btScalar>(sky::Time::fixedDeltaTime), 0);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const btTransform& at = bodies[i]->getWorldTransform();
      poses[i] = {at.getOrigin(), at.getRotation()};
    }
    overlaps.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      if (manifold->getNumContacts() == 0) continue;
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      if (!a->hasContactResponse() || !b->hasContactResponse()) overlaps.emplace_back(a, b);
    }
    benchmark::DoNotOptimize(poses.data());
    benchmark::DoNotOptimize(overlaps.data());
  }
  float meanHeight() const {
    float sum = 0;
    for (const auto& [at, turn] : poses) sum += at.y();
    return sum / static_cast<float>(poses.size());
  }
};

template <class Yard>
void BM_PhysicsYard(benchmark::State& state) {
  Yard yard;
  for (auto _ : state) {
    if (yard.dropDue()) {
      state.PauseTiming();
      yard.drop();
      state.ResumeTiming();
    }
    yard.advance();
  }
  state.counters["bodies"] = kBodies;
  state.counters["triggers"] = kZones;
}
BENCHMARK_TEMPLATE(BM_PhysicsYard, LayerYard)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PhysicsYard, RawYard)->Unit(benchmark::kMicrosecond);

// Both yards stepped in turn in one loop, each step timed on its own, so the
// machine's ups and downs fall on both alike: "ratio" is the layer's time over
// plain Bullet's. The bodies' mean heights over the run show the yards moved alike.
void BM_PhysicsYardLayerOverRaw(benchmark::State& state) {
  LayerYard layer;
  RawYard raw;
  using Clock = std::chrono::steady_clock;
  Clock::duration layerTime{}, rawTime{};
  double layerHeight = 0, rawHeight = 0;  // the bodies' mean height, summed over the steps
  for (auto _ : state) {
    if (layer.dropDue()) layer.drop();
    if (raw.dropDue()) raw.drop();
    const auto t0 = Clock::now();
    layer.advance();
    const auto t1 = Clock::now();
    raw.advance();
    const auto t2 = Clock::now();
    layerTime += t1 - t0;
    rawTime += t2 - t1;
    layerHeight += layer.meanHeight();
    rawHeight += raw.meanHeight();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / steps;
  state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / steps;
  state.counters["layer_height"] = layerHeight / steps;
  state.counters["raw_height"] = rawHeight / steps;
  state.counters["ratio"] =
      std::chrono::duration<double>(layerTime).count() / std::chrono::duration<double>(rawTime).count();
}
BENCHMARK(BM_PhysicsYardLayerOverRaw)->Unit(benchmark::kMicrosecond);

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
    s.create("city").add<sky::StaticBoxSet>(sky::StaticBoxSet::Settings{.boxes = std::move(boxes)});
    return;
  }
  for (const auto& b : boxes) {
    sky::GameObject& building = s.create("building");
    building.transform().localPosition = b.center;
    building.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = b.size});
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

// The robot's ground ray (1.5 m down from its middle) over the game's own city
// of 1, 4, 16 and 64 blocks of buildings: the time of one ray should not grow
// much with the city. "set:1" is the city as the game builds it (one box set,
// searched through the compound's tree); "set:0" gives every box an object of
// its own, so that Bullet's broadphase does the searching.
void BM_PhysicsGroundRayCity(benchmark::State& state) {
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
  const bool merged = state.range(1) == 1;
  sky::PhysicsWorld world;
  sky::Engine engine;
  engine.addService(world, sky::ServicePhase::Simulation);
  const CityBlockSetup setup{.blocksX = side, .blocksZ = side};
  size_t boxes = 0;
  engine.registerScene("City", [&](sky::Scene& s) {
    auto& set = *buildCityBlock(s, setup).get<sky::StaticBoxSet>();
    boxes = set.boxes().size();
    if (merged) return;
    for (const sky::StaticBoxSet::Box& box : set.boxes()) {
      sky::GameObject& o = s.create("box");
      o.transform().localPosition = box.center;
      o.transform().localRotation = box.rotation;
      o.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = box.size});
    }
    set.clear();
  });
  engine.loadScene("City");
  world.syncTransforms();

  const float half = cityHalfExtent(setup);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-half, half);
  std::vector<glm::vec3> from;
  for (int i = 0; i < 1024; ++i) from.push_back({across(random), 1.0f, across(random)});

  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    if (world.raycast(from[next], {0, -1, 0}, 1.5f)) ++hits;
    next = (next + 1) % from.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["boxes"] = static_cast<double>(boxes);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsGroundRayCity)->ArgNames({"blocks", "set"})->ArgsProduct({{1, 4, 16, 64}, {1, 0}});

}  // namespace
