#pragma once
// Gathers placed shapes into one mesh, so a model of many pieces is drawn in
// one call per material: bevelled boxes (armour plates, car bodies, roofs),
// capped cylinders (limbs, wheels, barrels, tanks), tapered ones and cones
// (arms, legs, helmets), ellipsoids (heads, hair) and side profiles pushed
// out across X (a car's body and cabin). Texture coordinates are projected
// from where a face sits, `tilesPerMetre` texture tiles to the metre, so a
// pattern keeps one size on every piece; or, after swatch(), every vertex
// reads one spot of the texture, so a model painted from a strip of colour
// swatches keeps each piece one flat colour. Sizes are full extents in metres.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/mesh.h"

namespace shapes {

class MeshBuilder {
 public:
  explicit MeshBuilder(float tilesPerMetre = 2) : tilesPerMetre_(tilesPerMetre) {}

  // A box with its edges and corners cut off by `bevel` metres, narrowed (or
  // widened) towards its top: `topScale` scales the top face across X and Z.
  MeshBuilder& plate(glm::vec3 centre, glm::vec3 size, float bevel, glm::vec2 topScale = glm::vec2(1),
                     glm::quat turn = glm::quat(1, 0, 0, 0));
  // A capped cylinder along `axis` (any direction).
  MeshBuilder& cylinder(glm::vec3 centre, float radius, float length, glm::vec3 axis, int segments = 12);
  // A cylinder along `axis` whose cross-section runs from the ellipse
  // `bottomRadii` at its start to `topRadii` at its end (a zero radius makes a
  // point: a cone). The first radius lies across X when `axis` points up or
  // down, across Z when it points along X, otherwise across axis x up.
  MeshBuilder& frustum(glm::vec3 centre, glm::vec2 bottomRadii, glm::vec2 topRadii, float length,
                       glm::vec3 axis, int segments = 12);
  // A smooth ellipsoid with these semi-axes.
  MeshBuilder& ellipsoid(glm::vec3 centre, glm::vec3 radii, int segments = 12, int rings = 8);
  // A convex side profile (points (z, y) about `centre`, either winding)
  // pushed out `width` across X, its sides leaning in towards the top so the
  // top is `topScale` as wide as the bottom.
  MeshBuilder& prism(glm::vec3 centre, const std::vector<glm::vec2>& profile, float width,
                     float topScale = 1);
  // A bar of cross-section `thickness` from `from` to `to`.
  MeshBuilder& beam(glm::vec3 from, glm::vec3 to, glm::vec2 thickness);

  // Every vertex added from now on reads the texture at `uv`.
  MeshBuilder& swatch(glm::vec2 uv);
  // Back to texture coordinates projected from where each face sits.
  MeshBuilder& projectedUvs();
  std::shared_ptr<sky::Mesh> build() const;

 private:
  glm::vec2 projectedUv(glm::vec3 p, glm::vec3 n) const;
  glm::vec2 uvOf(glm::vec2 projected) const { return swatch_ ? *swatch_ : projected; }
  void face(const std::vector<glm::vec3>& corners, glm::vec3 inside);
  float tilesPerMetre_;
  std::optional<glm::vec2> swatch_;
  std::vector<sky::Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace shapes
