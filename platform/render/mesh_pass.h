#pragma once
// The mesh passes of a frame, lit by one sun and fogged:
// - the shadow map (while the quality has shadows and the sun casts them):
//   every opaque, lit renderer inside the sun's box round the eye, in one
//   instanced call per mesh. What is bigger than a person and has stood still
//   since it came (the city) is drawn into a kept map only when that set or
//   the box changes; each frame copies it and draws only the movers over it;
// - the opaque pass: every opaque renderer in view, sorted so that renderers
//   sharing a mesh, a texture, lighting and shininess go in one instanced
//   call, near to far inside it;
// - the see-through pass, after the sky: Alpha and Additive renderers far to
//   near, depth tested but not written, fading out in the fog instead of
//   turning into it, and never shadowed. Additive ones glow: they show their
//   colour as is, like unlit ones, added to what is behind.
// Unlit and see-through renderers neither cast nor receive shadows.
// Internal to platform/render.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/render_shaders.h"
#include "platform/render/renderer.h"
#include "platform/render/shadow_pass.h"

namespace sky {

class DirectionalLight;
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

  // False when not even the plain program builds.
  bool build(const RenderQuality& quality);
  void release();

  // Once a frame, first: sorts out what each pass draws and draws the shadow
  // map. `sun` may be null: surfaces then show their own colour.
  void prepare(const std::vector<MeshRenderer*>& renderers, const DirectionalLight* sun,
               const FrameView& view, const RenderQuality& quality, GpuCache& gpu, Renderer::Stats& stats);
  void drawOpaque(const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats);
  void drawSeeThrough(const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats);

 private:
  struct Item {
    GpuMesh* mesh;
    const Texture* texture;
    const Material* material;
    Material::Blend blend;
    bool unlit;
    float shininess;
    float distance2;      // from the eye, squared
    float callDistance2;  // of the nearest item in its call
    glm::mat4 model;
  };
  // Whether `b` can go in the same instanced call as `a`.
  static bool sameCall(const Item& a, const Item& b);
  // Sorts the opaque items into calls, near to far inside each, and the calls
  // near to far: what is near hides what is behind before it is shaded.
  void sortOpaque();
  struct Sun {
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // towards the sun
    glm::vec3 colour{0.0f};
    glm::vec3 ambient{1.0f};
    float shadowStrength = 0.0f;
    float shadowDistance = 0.0f;
  };
  // Sorts the renderers into the passes; with `casters`, also into the city
  // and the movers of the shadow map, and gives the city's fingerprint.
  uint64_t gather(const std::vector<MeshRenderer*>& renderers, const FrameView& view, bool casters,
                  GpuCache& gpu);
  void upload();
  void drawShadowMap(bool redrawCity, Renderer::Stats& stats);
  // The quality's map size within what the pass draws (256..4096).
  static int shadowMapSize(const RenderQuality& quality);
  static MeshFeatures featuresFor(const RenderQuality& quality, bool sunlit, bool shadows);
  // The program for `features`, built on first use; plain lighting when it
  // does not build; null when not even that does.
  MeshShader* shaderFor(const MeshFeatures& features);
  void useShader(MeshShader& shader, const Renderer::Fog& fog, bool opaque);
  // Draws `items`, which start at instance `base` of the instance buffer, as
  // batches of one mesh and, with a shader, one texture, lighting, shininess
  // and blend (without: the shadow map's depth program is bound).
  void drawBatches(const std::vector<Item>& items, size_t base, MeshShader* shader, GpuCache* gpu,
                   Renderer::Stats& stats);
  void bindInstances(const GpuMesh& mesh, size_t firstInstance);

  std::map<int, MeshShader> shaders_;  // by MeshFeatures::key()
  std::map<int, bool> failed_;         // feature sets whose program did not build
  ShadowPass shadowPass_;
  GLuint instanceVbo_ = 0;
  GLsizeiptr instanceCapacity_ = 0;
  std::vector<Item> opaque_;
  std::vector<Item> seeThrough_;
  std::vector<Item> movers_;       // into the shadow map each frame
  std::vector<Item> cityCasters_;  // into the kept city map, on the frames it is drawn again
  glm::vec4 moversArea_{0.0f};     // where the movers fall, in the map's clip space
  std::vector<float> instanceData_;
  std::shared_ptr<Texture> white_;

  // This frame's.
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 eye_{0.0f};
  Sun sun_;
  MeshFeatures features_;
  // Kept while the eye stays inside it, with the city's fingerprint in it.
  ShadowBox shadowBox_{glm::mat4(1.0f), Frustum(glm::mat4(1.0f)), 1.0f};
  uint64_t citySignature_ = 0;
  bool cityStale_ = true;  // the box has moved since the city was drawn
};

}  // namespace sky
