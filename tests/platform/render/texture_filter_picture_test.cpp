// Textures seen far away and at a grazing angle: mip levels keep a fine
// pattern from turning into noise, anisotropic filtering keeps stripes that
// run away from the eye, and every linear texture gets its whole chain of
// levels whatever its size. Without any GL context on the machine these skip.

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

using namespace sky;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kEyeHeight = 1.0f;
constexpr float kPitchDegrees = 10.0f;  // looking down a little: the horizon sits above the middle

// A square texture of `size` texels: `light` where lit(x, y), else black.
std::shared_ptr<Texture> pattern(int size, bool (*lit)(int x, int y), Texture::Filter filter) {
  std::vector<uint8_t> px;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t v = lit(x, y) ? 255 : 0;
      px.insert(px.end(), {v, v, v, 255});
    }
  return Texture::fromPixels(size, size, std::move(px), filter);
}

// Ground from z = 0 to 400 m ahead and 120 m across, its texture repeated
// every `tile` metres both ways.
std::shared_ptr<Mesh> ground(float tile) {
  const float w = 60, l = 400;
  auto at = [&](float x, float z) { return Vertex{{x, 0, z}, {0, 1, 0}, {x / tile, z / tile}}; };
  return std::make_shared<Mesh>(std::vector<Vertex>{at(-w, 0), at(-w, l), at(w, l), at(w, 0)},
                                std::vector<uint32_t>{0, 1, 3, 1, 2, 3});
}

class TextureFilter : public PictureTest<PictureSettings{.width = kWidth, .height = kHeight}> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (IsSkipped()) return;
    renderer->quality.antialiasing = RenderQuality::Antialiasing::None;  // the texture alone
  }
  void look(std::shared_ptr<Texture> texture, float tile) {
    load([texture = std::move(texture), tile](Scene& s) {
      GameObject& eye = s.create("Camera");
      eye.transform().localPosition = {0, kEyeHeight, 0};
      eye.transform().localRotation = glm::angleAxis(glm::radians(kPitchDegrees), glm::vec3(1, 0, 0));
      eye.add<Camera>(Camera::Settings{.clearColour = {0.5f, 0.5f, 0.5f, 1}});
      auto look = Material::make(glm::vec4(1.0f), texture);
      look->unlit = true;
      s.create("Ground").add<MeshRenderer>(MeshRenderer::Settings{ground(tile), look});
    });
  }
  // The picture's row where the ground lies `distance` ahead, from the top.
  int rowAt(float distance) const { return onScreen({0, 0, distance}).y; }
};

struct Band {
  double mean = 0;        // of the red channel
  double difference = 0;  // mean step between horizontal neighbours
};

// The ground's picture between two rows (both kept), in the middle half of the columns.
Band band(const Screenshot& image, int fromRow, int toRow) {
  const int top = std::min(fromRow, toRow), bottom = std::max(fromRow, toRow);
  const PixelRect r{kWidth / 4, top, kWidth * 3 / 4 - kWidth / 4, bottom - top + 1};
  return {meanOver(r, [&](int x, int y) { return image.at(x, y).r; }),
          meanOver(r, [&](int x, int y) { return std::abs(image.at(x + 1, y).r - image.at(x, y).r); })};
}

TEST_F(TextureFilter, AFineCheckerFarAwayIsItsAverageWithMipLevelsAndNoiseWithout) {
  // One-texel squares, 20 a metre: every pixel of the far ground covers many.
  const auto checker = [](int x, int y) { return (x + y) % 2 == 0; };
  struct Case {
    const char* name;
    Texture::Filter filter;
    bool noisy;
  };
  for (const Case& c : {Case{"mip levels", Texture::Filter::Linear, false},
                        Case{"the base level only", Texture::Filter::Nearest, true}}) {
    SCOPED_TRACE(c.name);
    look(pattern(64, +checker, c.filter), 64 * 0.05f);
    const Band far = band(frame(), rowAt(20), rowAt(60));
    if (c.noisy) {
      EXPECT_GT(far.difference, 50) << "nearest texels look regular";
    } else {
      EXPECT_LT(far.difference, 12) << "neighbouring pixels differ";
      EXPECT_NEAR(far.mean, 128, 64) << "not the pattern's average";
    }
    engine.unloadScene();
  }
}

TEST_F(TextureFilter, StripesRunningAwayKeepMoreContrastWithAnisotropy) {
  // Light and dark stripes along the view, each 4 texels and about two pixels wide 12 m ahead.
  const auto stripes = [](int x, int) { return (x / 4) % 2 == 0; };
  look(pattern(64, +stripes, Texture::Filter::Linear), 64 * 0.05f);
  renderer->quality.anisotropy = 1;
  const Band off = band(frame(), rowAt(10), rowAt(16));
  renderer->quality.anisotropy = 16;  // on the texture uploaded already
  const Band on = band(frame(), rowAt(10), rowAt(16));
  // Read after the frame: the cache learns what the context offers when it is asked for more than 1.
  if (renderer->textureAnisotropy() <= 1) GTEST_SKIP() << "no anisotropic filtering on this graphics driver";
  EXPECT_GT(on.difference, off.difference * 1.5 + 4) << "off " << off.difference << ", on " << on.difference;
}

// Together on a software rasteriser they took tens of seconds a frame.
TEST_F(TextureFilter, MultisamplingOnASoftwareRendererLeavesAnisotropicFilteringOff) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name || !std::string_view(name).starts_with("llvmpipe")) GTEST_SKIP() << "not llvmpipe: " << name;
  look(pattern(
           64, +[](int x, int) { return x % 2 == 0; }, Texture::Filter::Linear),
       64 * 0.05f);
  renderer->quality.anisotropy = 16;
  renderer->quality.antialiasing = RenderQuality::Antialiasing::Fxaa;
  frame();
  if (renderer->textureAnisotropy() <= 1) GTEST_SKIP() << "no anisotropic filtering on this graphics driver";
  renderer->quality.antialiasing = RenderQuality::Antialiasing::Msaa4;
  frame();
  EXPECT_EQ(renderer->textureAnisotropy(), 1.0f);
}

TEST_F(TextureFilter, EveryLinearTextureHasItsWholeChainOfLevelsDownToItsAverage) {
  struct Case {
    int width, height, levels;
  };
  // Odd sides shrink by other factors than 2 (3 to 1, 5 to 2): no texel may be skipped on the way down.
  const Case cases[] = {{64, 64, 7}, {100, 30, 7}, {1, 37, 6}, {37, 1, 6}, {3, 1, 2}, {5, 3, 3}, {1, 1, 1}};
  GpuCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // One-texel checker: the smallest level must be its average.
    std::vector<uint8_t> px;
    double sum = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
        px.insert(px.end(), {v, v, v, 255});
        sum += v;
      }
    const double average = sum / (c.width * c.height);
    const auto texture = Texture::fromPixels(c.width, c.height, std::move(px));
    glBindTexture(GL_TEXTURE_2D, cache.texture(texture));
    int w = c.width, h = c.height;
    for (int level = 0; level < c.levels; ++level) {
      GLint gw = 0, gh = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &gw);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &gh);
      EXPECT_EQ(gw, w) << "level " << level;
      EXPECT_EQ(gh, h) << "level " << level;
      w = std::max(w / 2, 1);
      h = std::max(h / 2, 1);
    }
    GLint past = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, c.levels, GL_TEXTURE_WIDTH, &past);
    EXPECT_EQ(past, 0) << "a level below 1 x 1";
    uint8_t smallest[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, c.levels - 1, GL_RGBA, GL_UNSIGNED_BYTE, smallest);
    EXPECT_NEAR(smallest[0], average, 2.0) << "the 1 x 1 level";
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  cache.release();
}

}  // namespace
}  // namespace skytest
