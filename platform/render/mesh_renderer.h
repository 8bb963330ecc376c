#pragma once
// Draws a mesh with a material at its object's pose. Draws nothing while it is
// switched off, its object is inactive, or it has no mesh. Renderers sharing a
// mesh and a texture are drawn together in one call, so a city of thousands of
// boxes costs a handful of calls.

#include <memory>

#include "platform/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_registration.h"

namespace sky {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other) : Component(other), mesh(other.mesh), material(other.material) {}
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  // Null draws plain white.
  std::shared_ptr<Material> material;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class RenderList;
  RenderRegistration registration_;
};

}  // namespace sky
