// The people of the levels: every look tells apart from every other at a
// glance, stands about 1.75 m on its feet, lies on its back on the ground,
// bends when carried, and a crowd dressed alike shares its meshes and one
// material.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/levels/people.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "tests/game/content/models/mesh_checks.h"
#include "world/stride_cycle.h"

namespace skytest {
namespace {

using level_parts::Look;

struct Dress {
  std::string name;
  Look look;
  int variant;
};

std::vector<Dress> everyDress() {
  std::vector<Dress> d = {{"Victim", Look::Victim, 0},
                          {"Criminal", Look::Criminal, 0},
                          {"Officer", Look::Officer, 0},
                          {"Firefighter", Look::Firefighter, 0},
                          {"Paramedic", Look::Paramedic, 0}};
  for (int v = 0; v < level_parts::kCivilianOutfits; ++v)
    d.push_back({"Civilian" + std::to_string(v), Look::Civilian, v});
  return d;
}

// Builds in a scene of its own, under one root.
template <class Build>
void inScene(Build build) {
  sky::Engine engine;
  engine.registerScene("People", [&](sky::Scene& scene) { build(scene, scene.create("Root")); });
  engine.loadScene("People");
}

class EveryDress : public ::testing::TestWithParam<Dress> {};

// Told apart by the colours seen first: the top and the crown of the head
// (one civilian may look like another, never like anyone else).
TEST_P(EveryDress, TellsApartFromEveryOtherLook) {
  const Dress& me = GetParam();
  const models::Outfit& mine = level_parts::outfitOf(me.look, me.variant);
  for (const Dress& other : everyDress()) {
    if (other.look == me.look) continue;
    const models::Outfit& theirs = level_parts::outfitOf(other.look, other.variant);
    const float apart = std::sqrt(glm::dot(mine.top - theirs.top, mine.top - theirs.top) +
                                  glm::dot(mine.crown() - theirs.crown(), mine.crown() - theirs.crown()));
    EXPECT_GT(apart, 0.45f) << "looks like " << other.name;
  }
}

// Where every piece of a person's figure is drawn, in world space.
struct Drawn {
  const sky::Mesh* mesh;
  glm::mat4 pose;
};
std::vector<Drawn> piecesOf(const sky::GameObject& person) {
  std::vector<Drawn> pieces;
  std::function<void(const sky::GameObject&)> visit = [&](const sky::GameObject& o) {
    if (const auto* r = o.get<sky::MeshRenderer>())
      pieces.push_back({r->mesh().get(), o.transform().localToWorld()});
    for (const sky::GameObject* child : o.children()) visit(*child);
  };
  visit(*person.findChild(level_parts::kFigure));
  return pieces;
}

float lowest(const std::vector<Drawn>& pieces) {
  float y = 1e9f;
  for (const Drawn& d : pieces)
    for (const sky::Vertex& v : d.mesh->vertices()) y = std::min(y, (d.pose * glm::vec4(v.position, 1)).y);
  return y;
}

TEST_P(EveryDress, StandsAboutOnePointSevenFiveOnItsFeetAndLiesOnItsBack) {
  const Dress& me = GetParam();
  inScene([&](sky::Scene& scene, sky::GameObject& root) {
    const std::vector<Drawn> standing = piecesOf(level_parts::person(scene, root, "Standing", me.look, {}));
    glm::vec3 low(1e9f), high(-1e9f);
    size_t triangles = 0;
    for (const Drawn& d : standing) {
      expectWoundWithNormals(*d.mesh);
      triangles += d.mesh->triangleCount();
      for (const sky::Vertex& v : d.mesh->vertices()) {
        const glm::vec3 p = d.pose * glm::vec4(v.position, 1);
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
    }
    EXPECT_LT(triangles, 1600u);
    EXPECT_NEAR(low.y, 0.0f, 0.005f) << "feet at the pivot";
    EXPECT_NEAR(high.y, models::kPersonHeight, 0.06f);
    EXPECT_LT(high.x - low.x, 0.7f);

    // Knocked over (the figure's pose in the "death" and "GotShot" clips), the
    // back rests on the ground: nothing sinks into it, nothing floats.
    const auto lying = piecesOf(
        level_parts::person(scene, root, "Lying", me.look, glm::vec3(0.0f), 0, level_parts::Pose::Lying));
    EXPECT_NEAR(lowest(lying), 0.0f, 0.05f);
  });
}

INSTANTIATE_TEST_SUITE_P(People, EveryDress, ::testing::ValuesIn(everyDress()),
                         [](const auto& info) { return info.param.name; });

// Every piece of a look is shared, so a crowd dressed alike is a call per piece.
TEST(People, EveryoneOfALookSharesItsMeshesAndMaterialAndCiviliansVary) {
  inScene([](sky::Scene& scene, sky::GameObject& root) {
    auto drawnWith = [&](Look look, glm::vec3 at) {
      std::vector<const sky::MeshRenderer*> drawn;
      std::function<void(const sky::GameObject&)> visit = [&](const sky::GameObject& o) {
        if (const auto* r = o.get<sky::MeshRenderer>()) drawn.push_back(r);
        for (const sky::GameObject* child : o.children()) visit(*child);
      };
      visit(*level_parts::person(scene, root, "P", look, at).findChild(level_parts::kFigure));
      return drawn;
    };
    const auto a = drawnWith(Look::Criminal, {0, 0, 0});
    const auto b = drawnWith(Look::Criminal, {5, 0, 3});
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i]->mesh(), b[i]->mesh());
      EXPECT_EQ(a[i]->material(), a[0]->material()) << "one material for the whole figure";
      EXPECT_EQ(b[i]->material(), a[0]->material());
    }

    std::vector<const sky::Material*> seen;
    for (int i = 0; i < 20; ++i) {
      const sky::MeshRenderer* c =
          drawnWith(Look::Civilian, {float(i) * 1.3f, 0, float(i % 3) * 2.1f}).front();
      if (std::find(seen.begin(), seen.end(), c->material().get()) == seen.end())
        seen.push_back(c->material().get());
    }
    EXPECT_GE(seen.size(), 3u) << "a crowd of civilians all dressed alike";
  });
}

// Held across the robot's arms, the person bends: thighs raised from the
// body, shins and head hanging down, not a plank.
TEST(People, TheCarriedPersonBendsAtHipsAndKnees) {
  inScene([](sky::Scene& scene, sky::GameObject& root) {
    sky::GameObject& held = level_parts::personInHand(scene, root, "Held", Look::Victim);
    held.setActive(true);
    const sky::GameObject& figure = *held.findChild(level_parts::kFigure);
    auto along = [](const sky::GameObject& piece) {  // where a piece points from its joint, in world space
      return glm::normalize(glm::vec3(piece.transform().localToWorld() * glm::vec4(0, -1, 0, 0)));
    };
    const sky::GameObject& leg = *figure.findChild("LegL");
    const glm::vec3 body = along(figure), thigh = along(leg), shin = along(*leg.findChild("ShinL"));
    EXPECT_GT(glm::degrees(std::acos(glm::dot(body, thigh))), 35.0f) << "bent at the hips";
    EXPECT_GT(glm::degrees(std::acos(glm::dot(thigh, shin))), 70.0f) << "bent at the knees";
    EXPECT_LT(shin.y, -0.5f) << "the shins hang";
    EXPECT_LT(along(*figure.findChild("ArmL")).y, -0.5f) << "the arms hang";
    const sky::GameObject& head = *figure.findChild("Head");
    EXPECT_LT((head.transform().rotation() * glm::vec3(0, 1, 0)).y, -0.3f) << "the head hangs back";
    EXPECT_EQ(held.get<StrideCycle>(), nullptr) << "carried, nobody strides";
  });
}

// A criminal runs with its arms and legs, and its fall ("death") is not
// fought by the stride while it is still being carried along.
TEST(People, AnArmedCriminalStridesUntilItsFallPlays) {
  sky::Engine engine;
  sky::GameObject* criminal = nullptr;
  engine.registerScene("Run", [&](sky::Scene& scene) {
    criminal = &level_parts::armedCriminal(scene, scene.create("Root"), {}, 0, EnemyAI::Duty::Idle);
  });
  engine.loadScene("Run");
  sky::GameObject& looks = *criminal->findChild("Looks");
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      criminal->transform().localPosition.z += 4.5f / 60;
      engine.frame(1.0 / 60);
    }
  };
  run(1);
  EXPECT_EQ(looks.get<StrideCycle>()->gait(), StrideCycle::Gait::Run);
  looks.get<sky::Animation>()->play("death");
  run(0.2);
  EXPECT_EQ(looks.get<StrideCycle>()->gait(), StrideCycle::Gait::Still);
}

}  // namespace
}  // namespace skytest
