#pragma once
// The materials and meshes the levels' people, vehicles and spots are made
// of, made once for the run and shared, so that everything of a colour is
// drawn in the same batch; and a shape on a child of its own.

#include <memory>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace level_parts {

using MaterialPtr = std::shared_ptr<sky::Material>;

struct Looks {
  std::shared_ptr<sky::Mesh> box = sky::Mesh::box();
  std::shared_ptr<sky::Mesh> sphere = sky::Mesh::sphere(12, 8);
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(16);
  MaterialPtr skin, orange, jeans, black, maskRed, navy, yellow, white, green, grey, civilianShirt;
  MaterialPtr fireRed, policeBlue, glass, tyre;
  MaterialPtr redLight, blueLight, pickUpBeacon, safeBeacon;  // glowing: unlit
};

const Looks& looks();

// A mesh drawn on a child of `parent`, at `at`, scaled to `size`.
sky::GameObject& shape(sky::Scene& scene, sky::GameObject& parent, const char* name,
                       const std::shared_ptr<sky::Mesh>& mesh, const MaterialPtr& material, glm::vec3 at,
                       glm::vec3 size);

}  // namespace level_parts
