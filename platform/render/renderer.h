#pragma once
// Draws the active scene into the current OpenGL context, once a frame, from
// the chosen camera: the active, switched-on camera with the highest depth.
// Drawing components list themselves here while they are active, so add the
// renderer to the engine before loading a scene. Whoever owns the GL context
// keeps it current while the renderer draws and while it is destroyed.
//
// Meshes and textures are uploaded on first use and kept while they live.
// Mesh renderers that share a mesh, a texture and lighting are drawn as one
// instanced call; objects wholly outside the view are skipped.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render/render_registration.h"

namespace sky {

class Camera;
class DirectionalLight;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Texture;
class TrailRenderer;

class Renderer : public EngineService {
 public:
  struct Fog {
    bool enabled = false;
    glm::vec3 colour{0.55f, 0.7f, 0.85f};
    float start = 60.0f;  // distance from the camera where fog begins
    float end = 400.0f;   // and where it hides everything
  };
  struct Stats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int meshesDrawn = 0;  // mesh renderers that passed the view test
    int particles = 0;
  };

  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The size of the picture in pixels (the window's drawable size).
  void setViewport(int width, int height);
  int viewportWidth() const { return width_; }
  int viewportHeight() const { return height_; }

  Fog fog;

  void draw(Engine& engine) override;
  // Draws what is listed now, without an engine.
  void render();

  // The camera that draws the next frame, or null.
  Camera* activeCamera() const;
  // Counts of the last frame drawn.
  const Stats& stats() const { return stats_; }
  size_t meshRendererCount() const;

  // Frees every GL object now (the context must still be current); drawing
  // again makes them anew.
  void releaseGpu();

  // Listing, for the drawing components.
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  void add(Camera& c);
  void remove(Camera& c);
  void add(DirectionalLight& l);
  void remove(DirectionalLight& l);
  void add(ParticleSystem& p);
  void remove(ParticleSystem& p);
  void add(TrailRenderer& t);
  void remove(TrailRenderer& t);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct Gl;
  struct DrawItem;
  struct SpriteVertex;
  struct SpriteBatch;

  bool ensureGl();
  void drawMeshes(const glm::mat4& viewProjection, const glm::vec3& eye);
  void drawSprites(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& cameraRight,
                   const glm::vec3& cameraUp);
  void addParticles(const ParticleSystem& system, const glm::vec3& cameraRight, const glm::vec3& cameraUp);
  void addTrail(const TrailRenderer& trail, const glm::vec3& eye);
  void endSpriteBatch(const std::shared_ptr<Texture>& texture, bool additive, size_t first);
  GpuMesh* gpuMesh(const std::shared_ptr<Mesh>& mesh);
  unsigned gpuTexture(const std::shared_ptr<Texture>& texture);
  void sweepCaches();

  RenderList<MeshRenderer> meshRenderers_;
  RenderList<Camera> cameras_;
  RenderList<DirectionalLight> lights_;
  RenderList<ParticleSystem> particles_;
  RenderList<TrailRenderer> trails_;

  int width_ = 1280;
  int height_ = 720;
  Stats stats_;
  uint64_t framesDrawn_ = 0;
  bool warnedNoCamera_ = false;
  bool glFailed_ = false;

  std::unique_ptr<Gl> gl_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
  std::vector<DrawItem> items_;
  std::vector<float> instanceData_;
  std::vector<SpriteVertex> spriteVertices_;
  std::vector<SpriteBatch> spriteBatches_;
  std::shared_ptr<Texture> white_;
  std::shared_ptr<Texture> softDot_;
};

}  // namespace sky
