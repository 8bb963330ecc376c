/*
 * Draws one frame from the components listed through add(): it picks a camera and a sun, then
 * hands the lists to the passes in a fixed order. draw() sets the cloud time from the engine and
 * calls render(), which has ensureGl() build the passes in the current GL context first. glReady_
 * and glFailed_ record how that went, and so decide what releaseGpu() frees and whether a later
 * frame tries to build again.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <optional>
#include <string_view>

#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/frame_view.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_pass.h"
#include "platform/render/sky_pass.h"
#include "platform/render/sprite_pass.h"
#include "platform/render/trail_renderer.h"

namespace sky {

Renderer::Renderer()
    : gpu_(std::make_unique<GpuCache>()),
      meshPass_(std::make_unique<MeshPass>()),
      skyPass_(std::make_unique<SkyPass>()),
      spritePass_(std::make_unique<SpritePass>()),
      postPass_(std::make_unique<PostPass>()) {}

Renderer::~Renderer() {
  releaseGpu();
  meshRenderers_.releaseAll();
  cameras_.releaseAll();
  lights_.releaseAll();
  particles_.releaseAll();
  trails_.releaseAll();
}

void Renderer::add(MeshRenderer& r) { meshRenderers_.add(r); }
void Renderer::add(Camera& c) { cameras_.add(c); }
void Renderer::add(DirectionalLight& l) { lights_.add(l); }
void Renderer::add(ParticleSystem& p) { particles_.add(p); }
void Renderer::add(TrailRenderer& t) { trails_.add(t); }

void Renderer::setViewport(int width, int height) {
  // A rejected size leaves the last good one in use, so width_ and height_ never drop below 1.
  if (width < 1 || height < 1) {
    log::warn("Renderer: ignored a {} x {} viewport", width, height);
    return;
  }
  width_ = width;
  height_ = height;
}

// The strict comparison lets the first listed camera win a tie: with depths 0, 5, 5 the second is
// chosen. Null when none is listed.
Camera* Renderer::activeCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_.items())
    if (!best || c->settings().depth > best->settings().depth) best = c;
  return best;
}

const DirectionalLight* Renderer::brightestSun() const {
  const DirectionalLight* sun = nullptr;
  for (const DirectionalLight* l : lights_.items())
    if (!sun || l->settings().intensity > sun->settings().intensity) sun = l;
  return sun;
}

float Renderer::textureAnisotropy() const { return gpu_->anisotropy(); }

void Renderer::releaseGpu() {
  // These two are released whether or not the passes were built. The three below have nothing to
  // free before a successful build, as ensureGl() cleans up after a failed one. glFailed_ stays
  // set, so a failed build is not tried again.
  gpu_->release();
  postPass_->release();
  if (glReady_) {
    meshPass_->release();
    skyPass_->release();
    spritePass_->release();
    glReady_ = false;
  }
}

bool Renderer::ensureGl() {
  if (glReady_) return true;
  if (glFailed_) return false;
  // Each build runs even if an earlier one failed, and its result is kept so that the branch below
  // frees just the passes that were built.
  const bool meshes = meshPass_->build(quality);
  const bool skies = skyPass_->build();
  const bool sprites = spritePass_->build();
  if (!meshes || !skies || !sprites) {
    if (meshes) meshPass_->release();
    if (skies) skyPass_->release();
    if (sprites) spritePass_->release();
    glFailed_ = true;
    log::error("Renderer: drawing is off for this run");
    return false;
  }
  glReady_ = true;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  softwareRasteriser_ = renderer.find("llvmpipe") != std::string_view::npos ||
                        renderer.find("softpipe") != std::string_view::npos ||
                        renderer.find("SwiftShader") != std::string_view::npos;
  return true;
}

// With Msaa4 and anisotropy 8 this gives 1 on llvmpipe and 8 on a hardware driver. quality itself
// is left alone, so turning multisampling off brings the 8 back on the next frame.
int Renderer::affordableAnisotropy() {
  // On a software rasteriser, anisotropic filtering of multisampled pixels
  // takes tens of seconds a frame (measured on llvmpipe): the multisampling stays.
  if (!softwareRasteriser_ || quality.antialiasing != RenderQuality::Antialiasing::Msaa4 ||
      quality.anisotropy <= 1)
    return quality.anisotropy;
  if (!warnedAnisotropy_)
    log::warn("Renderer: anisotropic filtering is off with multisampling on this software renderer");
  warnedAnisotropy_ = true;
  return 1;
}

void Renderer::draw(Engine& engine) {
  sky.cloudSeconds = float(engine.time().time);
  render();
}

void Renderer::render() {
  stats_ = {};
  if (!ensureGl()) return;
  gpu_->beginFrame();
  gpu_->setAnisotropy(affordableAnisotropy());

  const Camera* camera = activeCamera();
  if (!camera && !warnedNoCamera_) {
    // Things in the world and no camera to see them is a fault; a loading cover
    // over an empty world has nothing to draw here and is no reason to warn.
    const bool worldToDraw = meshRenderers_.size() + particles_.size() + trails_.size() > 0;
    log::write(worldToDraw ? log::Level::Warn : log::Level::Debug,
               "Renderer: no active camera in the scene; the picture stays empty");
  }
  // Set again each frame, so the message comes once per stretch without a camera and can return
  // after one has been seen.
  warnedNoCamera_ = !camera;
  const DirectionalLight* sun = brightestSun();
  // The shadow map is drawn first, into its own target.
  const std::optional<FrameView> view =
      camera ? std::optional<FrameView>(FrameView::of(*camera, width_, height_)) : std::nullopt;
  if (view) meshPass_->prepare(meshRenderers_.items(), sun, *view, quality, *gpu_, stats_);

  postPass_->begin(view ? quality.antialiasing : RenderQuality::Antialiasing::None, width_, height_);
  glViewport(0, 0, width_, height_);
  // glClear obeys the depth and colour masks, so a mask left off by earlier drawing would keep old
  // contents in the buffers.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const glm::vec4 clear = camera ? camera->settings().clearColour : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view) return;

  meshPass_->drawOpaque(fog, *gpu_, stats_);
  // The sky fills what the opaque meshes left at the far depth, so it follows them; the
  // see-through meshes need it behind them to blend with.
  skyPass_->draw(sky, fog, sun, *view, stats_);
  meshPass_->drawSeeThrough(fog, *gpu_, stats_);
  spritePass_->draw(particles_.items(), trails_.items(), *view, fog, *gpu_, stats_);
  postPass_->finish();
  glBindVertexArray(0);
}

}  // namespace sky
