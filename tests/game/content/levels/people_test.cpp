// The people of the levels: every look tells apart from every other at a
// glance, stands about 1.75 m on its feet, lies on its back on the ground,
// and a crowd dressed alike shares one mesh and one material.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/levels/people.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "tests/game/content/models/mesh_checks.h"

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

TEST_P(EveryDress, StandsAboutOnePointSevenFiveOnItsFeetAndLiesOnItsBack) {
  const Dress& me = GetParam();
  const auto mesh = models::personMesh(level_parts::outfitOf(me.look, me.variant).cut);
  expectWoundWithNormals(*mesh);
  EXPECT_LT(mesh->triangleCount(), 800u);
  EXPECT_NEAR(mesh->boundsMin().y, 0.0f, 0.005f) << "feet at the pivot";
  EXPECT_NEAR(mesh->boundsMax().y, models::kPersonHeight, 0.06f);
  EXPECT_LT(mesh->boundsMax().x - mesh->boundsMin().x, 0.7f);

  // Knocked over (the figure's pose in the "death" and "GotShot" clips), the
  // back rests on the ground: nothing sinks into it, nothing floats.
  glm::mat4 pose(1.0f);
  inScene([&](sky::Scene& scene, sky::GameObject& root) {
    sky::GameObject& lying =
        level_parts::person(scene, root, "Lying", me.look, glm::vec3(0.0f), 0, level_parts::Pose::Lying);
    const sky::GameObject& figure = *lying.findChild(level_parts::kFigure);
    pose = glm::translate(glm::mat4(1), figure.transform().localPosition) *
           glm::mat4_cast(figure.transform().localRotation);
  });
  float lowest = 1e9f;
  for (const sky::Vertex& v : mesh->vertices())
    lowest = std::min(lowest, (pose * glm::vec4(v.position, 1)).y);
  EXPECT_NEAR(lowest, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(People, EveryDress, ::testing::ValuesIn(everyDress()),
                         [](const auto& info) { return info.param.name; });

TEST(People, EveryoneOfALookSharesOneMeshAndMaterialAndCiviliansVary) {
  inScene([](sky::Scene& scene, sky::GameObject& root) {
    auto drawnWith = [&](Look look, glm::vec3 at) {
      sky::GameObject& p = level_parts::person(scene, root, "P", look, at);
      const sky::MeshRenderer* drawn =
          p.findChild(level_parts::kFigure)->getInChildren<sky::MeshRenderer>(true);
      EXPECT_NE(drawn, nullptr);
      return drawn;
    };
    const sky::MeshRenderer* a = drawnWith(Look::Criminal, {0, 0, 0});
    const sky::MeshRenderer* b = drawnWith(Look::Criminal, {5, 0, 3});
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(a->material(), b->material());

    std::vector<const sky::Material*> seen;
    for (int i = 0; i < 20; ++i) {
      const sky::MeshRenderer* c = drawnWith(Look::Civilian, {float(i) * 1.3f, 0, float(i % 3) * 2.1f});
      EXPECT_EQ(c->mesh(), drawnWith(Look::Civilian, {0, 0, 0})->mesh());
      if (std::find(seen.begin(), seen.end(), c->material().get()) == seen.end())
        seen.push_back(c->material().get());
    }
    EXPECT_GE(seen.size(), 3u) << "a crowd of civilians all dressed alike";
  });
}

}  // namespace
}  // namespace skytest
