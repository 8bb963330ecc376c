#pragma once
// What every renderer picture test stands on: one offscreen context for the
// suite; per test an engine drawing into it through the renderer (and, when
// asked, the canvases and the UI renderer over it); the plain lighting whose
// colours can be checked by number; and ways to read the picture back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_quality.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"
#include "tests/platform/render/offscreen_context.h"

namespace skytest {

// Ambient plus sun added on sRGB values, no shadows, highlights or occlusion:
// the lighting a picture can check by number.
inline sky::RenderQuality plainLighting() {
  sky::RenderQuality q = sky::RenderQuality::low();
  q.linearLighting = false;
  return q;
}

// A rectangle of the picture, in pixels from the top left.
struct PixelRect {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// How many pixels of the whole picture `wanted` picks.
inline int countPixels(const sky::Screenshot& image,
                       const std::function<bool(int x, int y, glm::ivec4 rgba)>& wanted) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (wanted(x, y, image.at(x, y))) ++n;
  return n;
}

// How many pixels of `r` `wanted` picks.
inline int countPixels(const sky::Screenshot& image, PixelRect r,
                       const std::function<bool(glm::ivec4 rgba)>& wanted) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (wanted(image.at(x, y))) ++n;
  return n;
}

// The mean of `value` over the pixels of `r`, row by row.
inline double meanOver(PixelRect r, const std::function<double(int x, int y)>& value) {
  double sum = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) sum += value(x, y);
  return sum / (r.w * r.h);
}

// Red, green and blue at `at` within a rounding step or two of `expected` (0..1).
inline void expectColour(const sky::Screenshot& image, glm::ivec2 at, glm::vec4 expected, const char* where) {
  const glm::ivec4 got = image.at(at.x, at.y);
  const glm::ivec4 want = glm::ivec4(glm::round(expected * 255.0f));
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(got[c], want[c], 3) << where << " at (" << at.x << ", " << at.y << ") channel " << c;
}

// The picture a suite draws.
struct PictureSettings {
  int width = 160;
  int height = 120;
  bool ui = false;  // canvases laid out to the picture and the UI renderer drawing them over the world
};

// Per test a fresh engine whose renderer draws the whole picture; the tests
// build their scene with load() and draw it with frame().
template <PictureSettings Picture>
class PictureTest : public OffscreenContext<Picture.width, Picture.height> {
  using Context = OffscreenContext<Picture.width, Picture.height>;

 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    Context::SetUp();
    if (this->IsSkipped()) return;
    const glm::ivec2 size = Context::window()->drawableSize();
    renderer = std::make_unique<sky::Renderer>();
    renderer->setViewport(size.x, size.y);
    engine.addService(*renderer, sky::ServicePhase::Draw);
    if constexpr (Picture.ui) {
      canvases = std::make_unique<sky::CanvasService>(engine);
      canvases->setWindowSize(size.x, size.y);
      ui = std::make_unique<sky::UiRenderer>(*canvases);
      ui->setViewport(size.x, size.y);
      engine.addService(*canvases, sky::ServicePhase::Draw);
      engine.addService(*ui, sky::ServicePhase::Draw);
    }
  }
  void TearDown() override {
    engine.unloadScene();  // the scene's renderers leave while the services are there
    if (ui) engine.removeService(*ui);
    if (canvases) engine.removeService(*canvases);
    if (renderer) engine.removeService(*renderer);
    ui.reset();
    canvases.reset();
    renderer.reset();
  }

  void load(sky::SceneBuilder build) {
    engine.registerScene("Test", std::move(build));
    engine.loadScene("Test");
  }
  // Draws a frame and reads back the renderer's whole viewport.
  sky::Screenshot frame() {
    engine.frame(kFrame);
    return sky::Screenshot::readFramebuffer(renderer->viewportWidth(), renderer->viewportHeight());
  }
  sky::Screenshot frame(const sky::RenderQuality& quality) {
    renderer->quality = quality;
    return frame();
  }

  // Where the active camera shows a point of the world, in whole pixels.
  glm::ivec2 onScreen(const glm::vec3& world) const {
    const glm::vec3 p =
        renderer->activeCamera()->worldToScreen(world, renderer->viewportWidth(), renderer->viewportHeight());
    return {int(p.x), int(p.y)};
  }
  glm::ivec4 pixel(const sky::Screenshot& image, const glm::vec3& world) const {
    const glm::ivec2 at = onScreen(world);
    return image.at(at.x, at.y);
  }
  // Red, green and blue added up: 0..765.
  static int brightness(const sky::Screenshot& image, glm::ivec2 at) {
    const glm::ivec4 c = image.at(at.x, at.y);
    return c.r + c.g + c.b;
  }
  int brightness(const sky::Screenshot& image, const glm::vec3& world) const {
    return brightness(image, onScreen(world));
  }

  sky::Engine engine;
  std::unique_ptr<sky::Renderer> renderer;
  std::unique_ptr<sky::CanvasService> canvases;  // with the UI only
  std::unique_ptr<sky::UiRenderer> ui;           // with the UI only
};

}  // namespace skytest
