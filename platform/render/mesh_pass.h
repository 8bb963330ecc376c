#pragma once
// The solid pass: every listed mesh renderer in view, lit by one sun and
// fogged, sorted so that renderers sharing a mesh, a texture and lighting go
// in one instanced call, near to far inside it. Internal to platform/render.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_shaders.h"
#include "platform/render/renderer.h"

namespace sky {

class DirectionalLight;
class Material;
class Texture;
class GpuCache;
struct GpuMesh;
struct FrameView;

class MeshPass {
 public:
  MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;
  ~MeshPass();

  bool build();  // false when its shader does not build
  void release();

  // `sun` may be null: surfaces then show their own colour.
  void draw(const std::vector<MeshRenderer*>& renderers, const DirectionalLight* sun, const FrameView& view,
            const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats);

 private:
  struct Item {
    GpuMesh* mesh;
    const Texture* texture;
    bool unlit;
    const Material* material;
    float distance2;  // from the eye, squared
    glm::mat4 model;
  };
  void gather(const std::vector<MeshRenderer*>& renderers, const FrameView& view, GpuCache& gpu);
  void upload();

  MeshShader shader_;
  GLuint instanceVbo_ = 0;
  GLsizeiptr instanceCapacity_ = 0;
  std::vector<Item> items_;
  std::vector<float> instanceData_;
  std::shared_ptr<Texture> white_;
};

}  // namespace sky
