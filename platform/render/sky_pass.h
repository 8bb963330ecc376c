#pragma once
// The sky behind the solid scene: one full-screen triangle at the far depth,
// shaded per pixel from the direction it looks along. A gradient from the
// haze at the horizon (the fog's colour, so far buildings melt into it) up to
// the zenith colour, a soft sun disc with a glow where the brightest sun
// shines from, and drifting clouds on a layer high overhead. Drawn after the solid meshes so it shades only
// the pixels they leave empty. Internal to platform/render.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace sky {

class DirectionalLight;
struct FrameView;

class SkyPass {
 public:
  SkyPass() = default;
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool build();  // false when its shader does not build
  void release();

  // Draws nothing while the sky is switched off.
  void draw(const Renderer::Sky& sky, const Renderer::Fog& fog, const DirectionalLight* sun,
            const FrameView& view, Renderer::Stats& stats);

 private:
  void setClouds(const Renderer::Sky& sky, const FrameView& view);

  GLuint program_ = 0;
  GLuint clouds_ = 0;                     // the cloud pattern's density, one channel
  std::vector<uint8_t> cloudThresholds_;  // the density above which c % of it is cloud
  GLuint vao_ = 0;                        // empty: the triangle's corners come from the vertex index
  GLint inverseViewProjection_ = -1, eye_ = -1, horizon_ = -1, zenith_ = -1, sunDirection_ = -1,
        sunColour_ = -1, sunShape_ = -1, cloudShape_ = -1, cloudOffset_ = -1;
};

}  // namespace sky
