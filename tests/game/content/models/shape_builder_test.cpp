// The shapes the people and cars are built from face outwards whichever way
// they point, and a swatch paints every vertex of them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/models/shape_builder.h"
#include "tests/game/content/models/mesh_checks.h"

namespace skytest {
namespace {

// Puts each kind of shape through a mesh builder around one shared centre and checks the finished
// mesh. A case is a name and a function that adds its shape; the test sets the swatch on the
// builder first, then lets the function add to it, builds, and checks the triangles and the
// texture coordinates. A last test goes the other way and leaves the swatch again before it adds a
// plate.
const glm::vec3 kCentre{0.4f, 1.1f, -0.3f};
// Both are whole eighths, which a float holds exactly, so the tests can compare with == and need
// no tolerance.
const glm::vec2 kSwatch{0.375f, 0.625f};

struct ShapeCase {
  std::string name;
  std::function<void(shapes::MeshBuilder&)> add;  // a convex shape around kCentre
};

class NewShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(NewShapes, FaceOutwardsAndTakeTheSwatch) {
  shapes::MeshBuilder b;
  GetParam().add(b.swatch(kSwatch));
  const auto mesh = b.build();
  // An empty mesh would pass the loops below without a single check.
  ASSERT_GT(mesh->triangleCount(), 0u);
  // The centre must lie strictly inside the shape: a face whose plane ran through it would give 0
  // and fail.
  expectFacesOutwards(*mesh, kCentre);
  for (const sky::Vertex& v : mesh->vertices()) ASSERT_EQ(v.uv, kSwatch);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NewShapes,
    ::testing::Values(
        ShapeCase{"TaperedUp",
                  [](auto& b) {
                    b.frustum(kCentre, {0.1f, 0.1f}, {0.06f, 0.06f}, 0.5f, {0, 1, 0});
                  }},
        ShapeCase{"TaperedDown",
                  [](auto& b) {
                    // Pointing the axis down must not turn the winding inside out.
                    b.frustum(kCentre, {0.1f, 0.1f}, {0.2f, 0.2f}, 0.5f, {0, -1, 0});
                  }},
        ShapeCase{"Elliptic",
                  [](auto& b) {
                    b.frustum(kCentre, {0.2f, 0.1f}, {0.25f, 0.12f}, 0.4f, {0, 1, 0}, 10);
                  }},
        ShapeCase{"AlongX",
                  [](auto& b) {
                    b.frustum(kCentre, {0.1f, 0.2f}, {0.1f, 0.2f}, 0.3f, {1, 0, 0});
                  }},
        ShapeCase{"Slanted",
                  [](auto& b) {
                    // The direction is not of unit length, and its length is about 2.3.
                    b.frustum(kCentre, {0.1f, 0.1f}, {0.04f, 0.04f}, 0.6f, {1, -2, 0.5f}, 6);
                  }},
        ShapeCase{"ConeUp",
                  [](auto& b) {
                    // A radius of 0 draws one end to a point; the mesh checks skip triangles
                    // without area.
                    b.frustum(kCentre, {0.2f, 0.2f}, {0, 0}, 0.5f, {0, 1, 0});
                  }},
        ShapeCase{"ConePointDown",
                  [](auto& b) {
                    b.frustum(kCentre, {0, 0}, {0.2f, 0.15f}, 0.5f, {0, 1, 0});
                  }},
        ShapeCase{"Sphere", [](auto& b) { b.ellipsoid(kCentre, glm::vec3(0.3f)); }},
        ShapeCase{"FlatEllipsoid",
                  [](auto& b) {
                    b.ellipsoid(kCentre, {0.1f, 0.3f, 0.05f}, 6, 3);
                  }},
        ShapeCase{"ProfileClockwise",
                  [](auto& b) {
                    b.prism(kCentre, {{-1, -0.3f}, {-0.8f, 0.3f}, {0.5f, 0.4f}, {1, -0.3f}}, 1.6f);
                  }},
        ShapeCase{"ProfileAnticlockwiseNarrowing",
                  [](auto& b) {
                    // The profile above in reverse order: either way round must face outwards.
                    b.prism(kCentre, {{1, -0.3f}, {0.5f, 0.4f}, {-0.8f, 0.3f}, {-1, -0.3f}}, 1.6f, 0.7f);
                  }},
        ShapeCase{"SlantedBeam",
                  [](auto& b) {
                    // The ends lie equally far either side of kCentre, which makes it the beam's
                    // middle.
                    b.beam(kCentre - glm::vec3(0.2f, 0.5f, 0.1f), kCentre + glm::vec3(0.2f, 0.5f, 0.1f),
                           {0.05f, 0.08f});
                  }}),
    [](const auto& info) { return info.param.name; });

TEST(ShapeSwatch, ProjectedUvsComeBackAfterIt) {
  shapes::MeshBuilder b;
  b.swatch(kSwatch).projectedUvs().plate(kCentre, {1, 1, 1}, 0);
  const std::shared_ptr<sky::Mesh> mesh = b.build();
  bool varies = false;
  // One vertex off the swatch is enough to show that projection is back.
  for (const sky::Vertex& v : mesh->vertices()) varies |= v.uv != kSwatch;
  EXPECT_TRUE(varies);
}

}  // namespace
}  // namespace skytest
