#pragma once
// Gathers placed shapes into one mesh, so a model of many pieces is drawn in
// one call per material: bevelled boxes (armour plates, car bodies, roofs)
// and capped cylinders (limbs, wheels, barrels, tanks). Texture coordinates
// are projected from where a face sits, `tilesPerMetre` texture tiles to the
// metre, so a pattern keeps one size on every piece. Sizes are full extents
// in metres.

#include <memory>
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
  std::shared_ptr<sky::Mesh> build() const;

 private:
  glm::vec2 projectedUv(glm::vec3 p, glm::vec3 n) const;
  void face(const std::vector<glm::vec3>& corners, glm::vec3 inside);
  float tilesPerMetre_;
  std::vector<sky::Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace shapes
