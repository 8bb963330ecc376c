// Smoothed edges: a hard slanted edge of the world picks up in-between values
// with FXAA or 4x multisampling and has none without; flat areas keep their
// colour; the UI drawn afterwards keeps its own hard edges; a new viewport
// size is followed. Without any GL context on the machine these skip.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

using namespace sky;
using Antialiasing = RenderQuality::Antialiasing;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Pixels whose red lies well between black and white.
int inBetween(const Screenshot& image, int x0, int y0, int x1, int y1) {
  return countPixels(image, {x0, y0, x1 - x0, y1 - y0}, [](glm::ivec4 p) { return p.r > 24 && p.r < 231; });
}

// A white slab turned 30 degrees on a black picture, in the right half of the
// view; in the left half a radial UI wedge with a slanted edge of its own.
class Antialiased : public PictureTest<PictureSettings{.width = kWidth, .height = kHeight, .ui = true}> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (IsSkipped()) return;
    load([](Scene& s) {
      s.create("Camera").add<Camera>(Camera::Settings{.clearColour = {0, 0, 0, 1}});
      auto white = Material::make(glm::vec4(1.0f));
      white->unlit = true;
      GameObject& slab = s.create("Slab");
      slab.transform().localPosition = {4.5f, 0, 6};
      slab.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
      slab.transform().localScale = {4, 12, 0.1f};
      slab.add<MeshRenderer>(MeshRenderer::Settings{Mesh::box(), white});
      GameObject& canvas = s.create("Canvas");
      canvas.add<Canvas>(Canvas::Settings{.scaleMode = Canvas::ScaleMode::ConstantPixelSize});
      GameObject& wedge = s.create("Wedge", &canvas);
      wedge.add<RectTransform>(RectTransform::Settings{.anchorMin = {0, 1},
                                                       .anchorMax = {0, 1},
                                                       .pivot = {0, 1},
                                                       .anchoredPosition = {4, -20},
                                                       .sizeDelta = {60, 80}});
      wedge.add<Image>(Image::Settings{.colour = {1, 1, 1, 1},
                                       .fillMethod = UiFillMethod::Radial360,
                                       .fillOrigin = UiFillOrigin::Top,
                                       .fillAmount = 0.3f});
    });
  }
  Screenshot frame(Antialiasing mode) {
    renderer->quality.antialiasing = mode;
    return PictureTest::frame();
  }
};

struct EdgeCase {
  const char* name;
  Antialiasing mode;
  bool smoothed;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class AntialiasedEdge : public Antialiased, public testing::WithParamInterface<EdgeCase> {};

TEST_P(AntialiasedEdge, WorldEdgeBlendsOnlyWhenSmoothedAndTheUiStaysHard) {
  const Screenshot image = frame(GetParam().mode);
  // The slab's edge runs through the right half; the UI wedge sits in the left.
  const int world = inBetween(image, kWidth / 2, 0, kWidth, kHeight);
  if (GetParam().smoothed)
    EXPECT_GT(world, 40) << "the slab's slanted edge keeps its stairs";
  else
    EXPECT_EQ(world, 0) << "in-between values without smoothing";
  EXPECT_EQ(inBetween(image, 0, 0, kWidth / 2, kHeight), 0)
      << "the UI's edges were smoothed with the world's";
  // Flat areas keep their colour exactly.
  EXPECT_EQ(image.at(kWidth - 6, kHeight / 2).r, 255) << "on the slab";
  EXPECT_EQ(image.at(kWidth / 2 + 4, kHeight - 4).r, 0) << "beside it";
  EXPECT_EQ(image.at(50, 35).r, 255) << "inside the wedge";
}

const EdgeCase kEdgeCases[] = {
    {"None", Antialiasing::None, false},
    {"Fxaa", Antialiasing::Fxaa, true},
    {"Msaa4", Antialiasing::Msaa4, true},  // falls back to FXAA where there are no four samples
};
INSTANTIATE_TEST_SUITE_P(Modes, AntialiasedEdge, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Antialiased, ModesSwitchFrameByFrameAndFollowTheViewport) {
  for (Antialiasing mode :
       {Antialiasing::Fxaa, Antialiasing::Msaa4, Antialiasing::None, Antialiasing::Fxaa}) {
    const int blended = inBetween(frame(mode), kWidth / 2, 0, kWidth, kHeight);
    EXPECT_EQ(blended > 0, mode != Antialiasing::None) << "mode " << int(mode) << " after a switch";
  }
  // A smaller picture: the slab still fills the right edge and its edge is still smoothed.
  constexpr int kSmallWidth = 120, kSmallHeight = 90;
  renderer->setViewport(kSmallWidth, kSmallHeight);
  for (Antialiasing mode : {Antialiasing::Fxaa, Antialiasing::Msaa4}) {
    const Screenshot image = frame(mode);
    EXPECT_EQ(image.at(kSmallWidth - 4, kSmallHeight / 2).r, 255) << "mode " << int(mode);
    EXPECT_GT(inBetween(image, kSmallWidth / 2, 0, kSmallWidth, kSmallHeight), 20) << "mode " << int(mode);
  }
}

}  // namespace
}  // namespace skytest
