#pragma once
// Antialiasing of the 3D picture. With FXAA or 4x MSAA the scene is drawn into
// an offscreen framebuffer of the viewport's size, which finish() then brings
// into the framebuffer that was bound at begin() (the window's, usually):
//
// - Fxaa: a colour texture and a depth buffer; one full-screen triangle finds
//   the edges by their brightness and blends across them (nine taps a pixel,
//   and five where the picture is flat, so it stays cheap on a software
//   renderer).
// - Msaa4: four samples a pixel in colour and depth, resolved by a blit; a
//   context that cannot give four samples, or refuses the framebuffer or the
//   blit, falls back to Fxaa with one log line.
// - None: the scene draws straight into the target and finish() does nothing.
//
// Whatever draws after finish() (the UI) lands on the finished picture and
// keeps its own hard edges. The buffers follow the viewport's size and the
// chosen mode, and are made on first use. Internal to platform/render.

#include <epoxy/gl.h>

#include "platform/render/render_quality.h"

namespace sky {

class PostPass {
 public:
  using Antialiasing = RenderQuality::Antialiasing;

  PostPass() = default;
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;

  // Binds the framebuffer the scene of this frame draws into.
  void begin(Antialiasing wanted, int width, int height);
  // Brings that picture into the framebuffer bound at begin() and binds it again.
  void finish();
  // The mode of the frame begun last (after any fallback).
  Antialiasing active() const { return active_; }

  // Frees every GL object now (the context must still be current).
  void release();

 private:
  bool ensureFxaa(int width, int height);
  bool ensureMsaa(int width, int height);
  bool buildProgram();
  void releaseTargets();
  void fallBackToFxaa(const char* why);

  Antialiasing active_ = Antialiasing::None;
  GLint target_ = 0;  // the framebuffer finish() draws into
  int width_ = 0, height_ = 0;
  bool msaaRefused_ = false;
  bool fxaaFailed_ = false;
  bool firstResolve_ = true;

  // Fxaa's single-sampled picture.
  GLuint fxaaFramebuffer_ = 0, colourTexture_ = 0, fxaaDepth_ = 0;
  // Msaa4's multisampled picture.
  GLuint msaaFramebuffer_ = 0, msaaColour_ = 0, msaaDepth_ = 0;

  GLuint program_ = 0;
  GLuint vao_ = 0;  // empty: the triangle's corners come from the vertex index
  GLint texel_ = -1, last_ = -1;
};

}  // namespace sky
