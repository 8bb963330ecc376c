/*
 * Makes the two glowing beacon materials once for all levels, and places single meshes as scaled
 * child objects.
 */
#include "content/levels/level_looks.h"

#include "platform/render/mesh_renderer.h"

namespace level_parts {

namespace {

// Unlit and additive, so the colour ignores the scene's lights and brightens what lies behind it.
MaterialPtr glow(glm::vec3 colour) {
  auto m = sky::Material::make(glm::vec4(colour, 1));
  m->unlit = true;
  m->blend = sky::Material::Blend::Additive;
  return m;
}

Looks make() {
  Looks l;
  l.pickUpBeacon = glow({1.0f, 0.85f, 0.15f});
  l.safeBeacon = glow({0.2f, 1.0f, 0.45f});
  return l;
}

}  // namespace

// Built on the first call and then shared, so changing a material changes everything that uses it.
const Looks& looks() {
  static const Looks made = make();
  return made;
}

sky::GameObject& shape(sky::Scene& scene, sky::GameObject& parent, const char* name,
                       const std::shared_ptr<sky::Mesh>& mesh, const MaterialPtr& material, glm::vec3 at,
                       glm::vec3 size) {
  sky::GameObject& s = scene.create(name, &parent);
  s.transform().localPosition = at;
  s.transform().localScale = size;
  s.add<sky::MeshRenderer>({.mesh = mesh, .material = material});
  return s;
}

}  // namespace level_parts
