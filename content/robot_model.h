#pragma once
// The robot's looks, made in code: bevelled armour plates, tapered limbs, joints
// and guns gathered into a few meshes per part, and the armour liveries (two
// tones of paint split by a chevron, with panel lines and rivets) its paint
// jobs are drawn with. Plates take their texture coordinates from where they
// sit on the robot, so the panel lines keep one size on every plate.

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace robot_model {

// Gathers placed shapes into one mesh. Sizes are full extents in metres.
class MeshBuilder {
 public:
  // A box with its edges and corners cut off by `bevel` metres, narrowed (or
  // widened) towards its top: `topScale` scales the top face across X and Z.
  MeshBuilder& plate(glm::vec3 centre, glm::vec3 size, float bevel, glm::vec2 topScale = glm::vec2(1),
                     glm::quat turn = glm::quat(1, 0, 0, 0));
  // A capped cylinder along `axis` (any direction).
  MeshBuilder& cylinder(glm::vec3 centre, float radius, float length, glm::vec3 axis, int segments = 12);
  std::shared_ptr<sky::Mesh> build() const;

 private:
  void face(const std::vector<glm::vec3>& corners, glm::vec3 inside);
  std::vector<sky::Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

// A livery tile: `base` above, `trim` below a chevron, dark panel lines and rivets.
std::shared_ptr<sky::Texture> livery(glm::vec4 base, glm::vec4 trim, int size = 128);

}  // namespace robot_model
