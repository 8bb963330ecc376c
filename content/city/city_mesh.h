#pragma once
// Static geometry gathered into one mesh whose faces each name the part of a
// texture they show: walls mapped storey by storey onto the facade atlas,
// roofs, clutter, trees and street furniture onto swatches of the props
// atlas. Faces wind counter-clockwise seen from outside.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/city_textures.h"
#include "platform/render/mesh.h"

namespace city {

class CityMesh {
 public:
  // A flat four-sided face, corners counter-clockwise from outside, each with its uv.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
            glm::vec2 ud);
  // A face of the box's kind lying flat and facing up, its corners low to high (x, z), mapped onto `uv`.
  void up(glm::vec2 low, glm::vec2 high, float y, UvRect uv);
  // A box of `size` standing on `base`, every face showing `uv`; no bottom face.
  void box(glm::vec3 base, glm::vec3 size, UvRect uv) { turnedBox(base, size, {1, 0}, uv); }
  // The same box turned so that its x side runs along `along` (a unit direction in x, z).
  void turnedBox(glm::vec3 base, glm::vec3 size, glm::vec2 along, UvRect uv);
  // An upright cylinder standing on `base`, capped at its top.
  void cylinder(glm::vec3 base, float radius, float height, UvRect uv, int segments = 8);
  // A squashed ball: leaves, the dome of a water tank.
  void blob(glm::vec3 centre, glm::vec3 radii, UvRect uv, int segments = 8, int rings = 5);

  bool empty() const { return indices_.empty(); }
  const std::vector<sky::Vertex>& vertices() const { return vertices_; }
  std::shared_ptr<sky::Mesh> build() const;

 private:
  std::vector<sky::Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace city
