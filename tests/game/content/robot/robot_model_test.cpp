// The robot's plates and cylinders face outwards (a face wound the wrong way is
// culled and leaves a hole in the armour), and its liveries show two tones.

#include <gtest/gtest.h>

#include <string>

#include "content/models/shape_builder.h"
#include "content/robot/robot_model.h"
#include "tests/game/content/models/mesh_checks.h"

namespace skytest {
namespace {

// Builds a mesh for each shape case and checks that its triangles face away from the shape's
// centre along their normals. The plate and cylinder helpers run a builder and pair it with the
// point the shape was placed at; the parameterised test builds the mesh and measures against that
// point, and the case's name becomes the test's name. A separate test samples three single pixels
// of a 64-pixel livery tile.
struct ShapeCase {
  std::string name;
  glm::vec3 centre;
  shapes::MeshBuilder builder;
};

class RobotShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RobotShapes, EveryTriangleFacesOutwardsAlongItsNormals) {
  const ShapeCase& c = GetParam();
  const auto mesh = c.builder.build();
  // An empty mesh would give the facing check nothing to look at and would pass unnoticed.
  ASSERT_GT(mesh->triangleCount(), 0u);
  expectFacesOutwards(*mesh, c.centre);
}

ShapeCase plate(std::string name, glm::vec3 size, float bevel, glm::vec2 top, glm::quat turn) {
  shapes::MeshBuilder b;
  b.plate({0.3f, -0.2f, 0.1f}, size, bevel, top, turn);
  // The centre repeats the position given to the builder above. Change both together, or outwards
  // is judged from the wrong point.
  return {std::move(name), {0.3f, -0.2f, 0.1f}, b};
}

ShapeCase cylinder(std::string name, glm::vec3 axis) {
  shapes::MeshBuilder b;
  b.cylinder({0, 1, 0}, 0.1f, 0.5f, axis);
  return {std::move(name), {0, 1, 0}, b};
}

const glm::quat kNoTurn(1, 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Robot, RobotShapes,
    ::testing::Values(plate("SquareBox", {0.4f, 0.3f, 0.2f}, 0, glm::vec2(1), kNoTurn),
                      plate("Bevelled", {0.4f, 0.3f, 0.2f}, 0.05f, glm::vec2(1), kNoTurn),
                      plate("TaperedAndTurned", {0.4f, 0.6f, 0.3f}, 0.06f, {0.7f, 1.2f},
                            glm::angleAxis(1.0f, glm::normalize(glm::vec3(1, 2, 3)))),
                      plate("BevelTooBigForTheBox", {0.1f, 0.1f, 0.1f}, 1.0f, glm::vec2(1), kNoTurn),
                      cylinder("CylinderAcross", {1, 0, 0}), cylinder("CylinderUp", {0, 1, 0}),
                      cylinder("CylinderBackwards", {0, 0, -1}), cylinder("CylinderSlanted", {1, -1, 0.5f})),
    [](const auto& info) { return info.param.name; });

TEST(RobotLivery, ShowsTwoTonesOfPaintAndDarkPanelLines) {
  const glm::vec4 red{0.8f, 0.2f, 0.1f, 1}, white{0.9f, 0.9f, 0.9f, 1};
  const auto tile = robot_model::livery(red, white, 64);
  ASSERT_EQ(tile->width(), 64);
  // Closeness is a distance in RGB, with alpha left out. The red and white used here are about
  // 1.07 apart, so with a limit of 0.15 no pixel can count as both.
  auto near = [](glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a - b)) < 0.15f; };
  EXPECT_TRUE(near(tile->pixel(16, 56), red));   // above the chevron
  EXPECT_TRUE(near(tile->pixel(16, 8), white));  // below it
  EXPECT_LT(tile->pixel(0, 30).r, 0.35f);        // the panel line at the tile's edge
}

}  // namespace
}  // namespace skytest
