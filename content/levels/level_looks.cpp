#include "content/levels/level_looks.h"

#include "platform/render/mesh_renderer.h"

namespace level_parts {

namespace {

MaterialPtr paint(glm::vec3 colour, bool unlit = false) {
  auto m = sky::Material::make(glm::vec4(colour, 1));
  m->unlit = unlit;
  return m;
}

Looks make() {
  Looks l;
  l.skin = paint({0.86f, 0.66f, 0.52f});
  l.orange = paint({1.0f, 0.5f, 0.08f});
  l.jeans = paint({0.2f, 0.27f, 0.45f});
  l.black = paint({0.07f, 0.07f, 0.08f});
  l.maskRed = paint({0.8f, 0.06f, 0.06f});
  l.navy = paint({0.08f, 0.12f, 0.32f});
  l.yellow = paint({0.95f, 0.8f, 0.1f});
  l.white = paint({0.93f, 0.94f, 0.95f});
  l.green = paint({0.1f, 0.6f, 0.3f});
  l.grey = paint({0.45f, 0.46f, 0.48f});
  l.civilianShirt = paint({0.3f, 0.65f, 0.75f});
  l.fireRed = paint({0.78f, 0.08f, 0.06f});
  l.policeBlue = paint({0.12f, 0.25f, 0.7f});
  l.glass = paint({0.15f, 0.2f, 0.25f});
  l.tyre = paint({0.05f, 0.05f, 0.05f});
  l.redLight = paint({1.0f, 0.15f, 0.1f}, true);
  l.blueLight = paint({0.2f, 0.45f, 1.0f}, true);
  l.pickUpBeacon = paint({1.0f, 0.85f, 0.15f}, true);
  l.safeBeacon = paint({0.2f, 1.0f, 0.45f}, true);
  return l;
}

}  // namespace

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
