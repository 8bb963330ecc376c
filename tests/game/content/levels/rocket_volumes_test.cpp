// Where the robot's rockets blow up in a small city: on the street, on a
// building, round a criminal; not in open sky.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/city/city_block.h"
#include "content/levels/rocket_volumes.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_box_set.h"
#include "platform/prefs.h"
#include "platform/subscriptions.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"
#include "weapons/rocket_damage_area_handler.h"

namespace skytest {
namespace {

// Each case builds a small city with rocket volumes on its scenery and round one kinematic
// criminal, puts a rocket down at one of four places and looks again once the remove delay has run
// out. Two results are compared with the case: whether the handle to the rocket has gone empty,
// and how often the hit event reached the fixture. The fixture's constructor does the whole build,
// so the roof's position is known before a test asks where its drop lands.
enum class Drop { Street, Roof, Criminal, Sky };

struct DropCase {
  const char* name;
  Drop at;
  bool blowsUp;
  // An exact count, so a criminal that reported the same rocket twice would fail too.
  int enemyHits;
};

class RocketVolumesInTheCity : public testing::TestWithParam<DropCase> {
 protected:
  RocketVolumesInTheCity() {
    engine.setPrefs(*prefs);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("City", [this](sky::Scene& s) {
      sky::GameObject& city = buildCityBlock(s, {.blocksX = 2, .blocksZ = 2});
      level_parts::sceneryRocketVolumes(s, city);
      const auto& boxes = city.get<sky::StaticBoxSet>()->boxes();
      // Dereferenced at once below, so the city must have at least one box: for an empty set
      // max_element returns end().
      const auto tallest = std::max_element(boxes.begin(), boxes.end(),
                                            [](const auto& a, const auto& b) { return a.size.y < b.size.y; });
      // Centre plus half the height is the top face. The rocket's centre goes 0.2 above it, and
      // with a radius of 0.35 its sphere still reaches 0.15 below the roof.
      roof = tallest->center + glm::vec3(0, tallest->size.y / 2 + 0.2f, 0);
      criminal = &s.create("Criminal");
      criminal->tag = tags::kEnemy;
      criminal->transform().localPosition = {0, 0, 0};  // on the crossing in the middle
      criminal->add<sky::Rigidbody>({.isKinematic = true});
      level_parts::enemyRocketVolume(s, *criminal);
    });
    engine.loadScene("City");
    subscriptions.add<&RocketVolumesInTheCity::onHit>(RocketDamage_AreaHandler::RocketHitArea, this);
  }
  // The handler is called on this object, so it leaves the event while the counter still exists.
  ~RocketVolumesInTheCity() override { subscriptions.clear(); }
  void onHit(sky::GameObject&) { ++enemyHits; }

  glm::vec3 where(Drop drop) const {
    switch (drop) {
      case Drop::Street: return {0, 0.1f, 30};
      case Drop::Roof: return roof;
      case Drop::Criminal: return {0, 1.5f, 0};
      case Drop::Sky: break;
    }
    return {0, 150, 0};
  }

  // Members are destroyed in reverse order, so the world and the prefs, declared before the engine
  // that is given them, outlive it.
  sky::PhysicsWorld world;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  sky::Subscriptions subscriptions;
  glm::vec3 roof{0.0f};
  sky::GameObject* criminal = nullptr;
  int enemyHits = 0;
};

TEST_P(RocketVolumesInTheCity, ARocketThatComesDownThereIsGoneASecondLater) {
  const DropCase& c = GetParam();
  sky::GameObject& rocket = engine.scene()->create("Rocket");
  rocket.tag = tags::kRocket;
  rocket.transform().localPosition = where(c.at);
  // Kinematic and without gravity, the rocket stays where it was put, so the place alone decides
  // the result.
  rocket.add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
  rocket.add<sky::SphereCollider>({.radius = 0.35f, .trigger = true});
  // A handle, not a pointer, as it can still be asked after the rocket may have been destroyed.
  const sky::Handle<sky::GameObject> flying = &rocket;
  clock.advance(RocketDamage_AreaHandler::kRemoveDelay + 0.1);
  EXPECT_EQ(!flying, c.blowsUp);
  EXPECT_EQ(enemyHits, c.enemyHits);
}

INSTANTIATE_TEST_SUITE_P(Drops, RocketVolumesInTheCity,
                         testing::Values(DropCase{"OnTheStreet", Drop::Street, true, 0},
                                         DropCase{"OnTheTallestRoof", Drop::Roof, true, 0},
                                         DropCase{"OnACriminal", Drop::Criminal, true, 1},
                                         DropCase{"InOpenSky", Drop::Sky, false, 0}),
                         [](const testing::TestParamInfo<DropCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
