#pragma once
// Draws the active scene into the current OpenGL context, once a frame, from
// the chosen camera: the active, switched-on camera with the highest depth.
// Drawing components list themselves here while they are active, so add the
// renderer to the engine before loading a scene. Whoever owns the GL context
// keeps it current while the renderer draws and while it is destroyed.
//
// A frame: the brightest sun's shadow map (while `quality` has shadows), a
// clear to the camera's colour, the opaque meshes (lit by that sun, fogged),
// the sky where they leave the picture empty (while it is on), the
// see-through and glowing meshes far to near, then particles and trails over
// them, and last the antialiasing of `quality` (the UI drawn afterwards stays
// sharp). `quality` switches each feature. Meshes and
// textures are uploaded on first use and kept while they live. Mesh renderers
// that share a mesh, a texture and lighting are drawn as one instanced call;
// objects wholly outside the view are skipped.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render/drawable.h"
#include "platform/render/render_quality.h"

namespace sky {

class Camera;
class DirectionalLight;
class GpuCache;
class MeshPass;
class MeshRenderer;
class ParticleSystem;
class PostPass;
class SkyPass;
class SpritePass;
class TrailRenderer;

class Renderer : public EngineService {
 public:
  struct Fog {
    bool enabled = false;
    glm::vec3 colour{0.55f, 0.7f, 0.85f};
    float start = 60.0f;  // distance from the camera where fog begins
    float end = 400.0f;   // and where it hides everything
  };
  // A gradient from the fog's colour at the horizon up to the zenith colour,
  // with the brightest sun's disc and glow where it shines from, and clouds
  // high overhead. While off the empty picture keeps the camera's clear colour.
  struct Sky {
    bool enabled = false;
    glm::vec3 zenithColour{0.22f, 0.42f, 0.74f};
    float sunDiscDegrees = 1.6f;  // angular radius, clamped to 0.05..20
    float sunGlow = 0.35f;        // brightness of the glow round the disc, >= 0
    // A layer of clouds far overhead, drifting with the wind; they thin out
    // towards the horizon, so they never stand behind what flies low.
    float cloudCover = 0.0f;          // share of the high sky under cloud, 0..1; 0 draws none
    glm::vec2 cloudWind{9.0f, 3.5f};  // metres a second the layer drifts along x and z
    float cloudSeconds = 0.0f;        // how long it has drifted: set to the engine's time each frame
  };
  struct Stats {
    int drawCalls = 0;            // every call, the shadow map's among them
    int shadowDrawCalls = 0;      // the shadow map's
    int cityShadowDrawCalls = 0;  // of those, the kept city part's: only on frames it is drawn again
    int64_t triangles = 0;        // of the picture (not of the shadow map)
    int64_t shadowTriangles = 0;  // of the shadow map
    int meshesDrawn = 0;          // mesh renderers that passed the view test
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
  Sky sky;
  RenderQuality quality = RenderQuality::standard();

  void draw(Engine& engine) override;
  // Draws what is listed now, without an engine.
  void render();

  // The camera that draws the next frame, or null.
  Camera* activeCamera() const;
  // Counts of the last frame drawn.
  const Stats& stats() const { return stats_; }
  size_t meshRendererCount() const { return meshRenderers_.size(); }
  // The anisotropic filtering the textures have now: 1 while off or where the
  // graphics driver has none, else quality.anisotropy within what it offers.
  float textureAnisotropy() const;

  // Frees every GL object now (the context must still be current); drawing
  // again makes them anew.
  void releaseGpu();

  // Listing, for the drawing components (they leave through their list).
  void add(MeshRenderer& r);
  void add(Camera& c);
  void add(DirectionalLight& l);
  void add(ParticleSystem& p);
  void add(TrailRenderer& t);

 private:
  bool ensureGl();
  const DirectionalLight* brightestSun() const;
  // quality.anisotropy, or 1 where this context cannot afford it.
  int affordableAnisotropy();

  RenderList<MeshRenderer> meshRenderers_;
  RenderList<Camera> cameras_;
  RenderList<DirectionalLight> lights_;
  RenderList<ParticleSystem> particles_;
  RenderList<TrailRenderer> trails_;

  int width_ = 1280;
  int height_ = 720;
  Stats stats_;
  bool warnedNoCamera_ = false;
  bool glFailed_ = false;
  bool glReady_ = false;
  bool softwareRasteriser_ = false;  // the GL draws on the processor
  bool warnedAnisotropy_ = false;

  std::unique_ptr<GpuCache> gpu_;
  std::unique_ptr<MeshPass> meshPass_;
  std::unique_ptr<SkyPass> skyPass_;
  std::unique_ptr<SpritePass> spritePass_;
  std::unique_ptr<PostPass> postPass_;
};

}  // namespace sky
