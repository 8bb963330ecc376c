// The patch of shade under the robot and people: where it lies, how dark it
// is with height, whose colliders it passes through, and when it hides.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "tests/support/test_clock.h"
#include "world/ground_shadow.h"

namespace skytest {
namespace {

// The renderer the patch asks for its quality; nothing is drawn (no GL here).
class UndrawnRenderer final : public sky::Renderer {
 public:
  void draw(sky::Engine&) override {}
};

struct Case {
  const char* name;
  float height;    // of the object's feet above the ground
  bool carried;    // held by something with a collider of its own
  bool shadowMap;  // the renderer draws real shadows
  bool shown;
  float darkness;  // expected, when shown
};

class GroundShadowTest : public testing::TestWithParam<Case> {
 protected:
  GroundShadowTest() {
    engine.setPrefs(*prefs);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.addService(renderer, sky::ServicePhase::Draw);
  }
  ~GroundShadowTest() override {
    engine.unloadScene();
    engine.removeService(renderer);
    engine.removeService(world);
  }

  static sky::GameObject& box(sky::Scene& s, const char* name, glm::vec3 at, glm::vec3 size,
                              sky::GameObject* parent = nullptr) {
    sky::GameObject& o = s.create(name, parent);
    o.transform().localPosition = at;
    o.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = size});
    return o;
  }

  sky::GameObject* find(const std::string& name) const {
    for (sky::GameObject* root : engine.scene()->roots())
      if (root->name == name) return root;
    return nullptr;
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  sky::PhysicsWorld world;
  UndrawnRenderer renderer;
};

TEST_P(GroundShadowTest, LiesOnTheGroundBelowAndFadesWithHeight) {
  const Case& c = GetParam();
  renderer.quality.shadows = c.shadowMap;
  engine.registerScene("Yard", [&](sky::Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    sky::GameObject* carrier = c.carried ? &box(s, "Carrier", {0, c.height + 1, 0}, {2, 2, 2}) : nullptr;
    // The person's own body: a box round its feet, as a criminal's collider is.
    sky::GameObject& person = box(s, "Person", {0, c.height, 0}, {0.6f, 1.8f, 0.6f}, carrier);
    if (carrier) person.transform().localPosition = {0, -1, 0};
    auto& shadow = person.add<GroundShadow>();
    shadow.darkness = 0.5f;
    shadow.fadeHeight = 10;
  });
  engine.loadScene("Yard");
  TestClock(engine).frames(3);

  sky::GameObject* patch = find("PersonShadow");
  ASSERT_NE(patch, nullptr);
  ASSERT_EQ(patch->activeInHierarchy(), c.shown);
  if (!c.shown) return;
  EXPECT_NEAR(patch->transform().position().y, 0.04f, 1e-3f) << "on the ground, not on a body";
  const auto* look = patch->get<sky::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_NEAR(look->material()->colour.a, c.darkness, 0.02f);
  EXPECT_FALSE(look->settings().castsShadows);
}

INSTANTIATE_TEST_SUITE_P(Heights, GroundShadowTest,
                         testing::Values(Case{"Standing", 0, false, false, true, 0.5f},
                                         Case{"HalfWayUp", 5, false, false, true, 0.25f},
                                         Case{"TooHigh", 11, false, false, false, 0},
                                         Case{"CarriedAbove", 5, true, false, true, 0.25f},
                                         Case{"WithTheSunsShadowsOn", 0, false, true, false, 0}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
