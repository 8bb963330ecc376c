#pragma once
// The shared meshes and glows of the levels' spots, made once for the run so
// that every spot of a kind is drawn in the same batch; and a shape on a
// child of its own. The people and vehicles have models of their own
// (content/models/).

#include <memory>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace level_parts {

using MaterialPtr = std::shared_ptr<sky::Material>;

struct Looks {
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(16);
  MaterialPtr pickUpBeacon, safeBeacon;  // glowing: unlit, added to what is behind
};

const Looks& looks();

// A mesh drawn on a child of `parent`, at `at`, scaled to `size`.
sky::GameObject& shape(sky::Scene& scene, sky::GameObject& parent, const char* name,
                       const std::shared_ptr<sky::Mesh>& mesh, const MaterialPtr& material, glm::vec3 at,
                       glm::vec3 size);

}  // namespace level_parts
