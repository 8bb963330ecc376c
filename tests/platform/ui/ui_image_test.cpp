#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_mesh.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using UiImage = UiFixture;

struct FillCase {
  const char* name;
  UiFillMethod method;
  UiFillOrigin origin;
  bool clockwise;
  float amount;
  float coveredShare;  // of the 200x100 rectangle at window (540, 310)
  UiRect bounds;       // of what is drawn
};

const FillCase kFills[] = {
    {"no fill method ignores the amount",
     UiFillMethod::None,
     UiFillOrigin::Left,
     true,
     0.3f,
     1.0f,
     {540, 310, 200, 100}},
    {"horizontal from the left",
     UiFillMethod::Horizontal,
     UiFillOrigin::Left,
     true,
     0.25f,
     0.25f,
     {540, 310, 50, 100}},
    {"horizontal from the right",
     UiFillMethod::Horizontal,
     UiFillOrigin::Right,
     true,
     0.25f,
     0.25f,
     {690, 310, 50, 100}},
    {"vertical from the bottom",
     UiFillMethod::Vertical,
     UiFillOrigin::Bottom,
     true,
     0.4f,
     0.4f,
     {540, 370, 200, 40}},
    {"vertical from the top",
     UiFillMethod::Vertical,
     UiFillOrigin::Top,
     true,
     0.4f,
     0.4f,
     {540, 310, 200, 40}},
    {"radial quarter from the top, clockwise",
     UiFillMethod::Radial360,
     UiFillOrigin::Top,
     true,
     0.25f,
     0.25f,
     {640, 310, 100, 50}},
    {"radial quarter from the top, anticlockwise",
     UiFillMethod::Radial360,
     UiFillOrigin::Top,
     false,
     0.25f,
     0.25f,
     {540, 310, 100, 50}},
    {"radial half from the bottom",
     UiFillMethod::Radial360,
     UiFillOrigin::Bottom,
     true,
     0.5f,
     0.5f,
     {540, 310, 100, 100}},
    {"radial full", UiFillMethod::Radial360, UiFillOrigin::Left, true, 1.0f, 1.0f, {540, 310, 200, 100}},
    {"amount above one is full",
     UiFillMethod::Horizontal,
     UiFillOrigin::Left,
     true,
     7.0f,
     1.0f,
     {540, 310, 200, 100}},
};

UiRect boundsOf(const UiMesh& mesh) {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (const UiVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(UiImage, FillAmountsProduceTheMatchingFillCommandsAndShapes) {
  Image& image = elementAt("Gauge", {640, 360}, {200, 100}).add<Image>();
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    image.setSettings({.fillMethod = c.method,
                       .fillOrigin = c.origin,
                       .fillAmount = c.amount,
                       .fillClockwise = c.clockwise});
    build();
    ASSERT_EQ(list.size(), 1u);
    const UiDrawCommand& cmd = list[0];
    EXPECT_EQ(cmd.rect, (UiRect{540, 310, 200, 100}));  // the command keeps the whole quad
    EXPECT_EQ(cmd.fillMethod, c.method);
    EXPECT_FLOAT_EQ(cmd.fillAmount, c.method == UiFillMethod::None ? 1.0f : std::min(c.amount, 1.0f));
    EXPECT_EQ(cmd.source, &image);

    UiMesh mesh;
    mesh.append(cmd);
    EXPECT_NEAR(mesh.area(), 200.0f * 100.0f * c.coveredShare, 1.0f);
    const UiRect b = boundsOf(mesh);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
  }
}

TEST_F(UiImage, RadialFillTextureCoordinatesFollowThePositions) {
  auto texture = std::make_shared<UiTexture>(4, 4);
  elementAt("Cooldown", {640, 360}, {100, 100})
      .add<Image>(
          Image::Settings{.texture = texture, .fillMethod = UiFillMethod::Radial360, .fillAmount = 0.6f});
  build();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].texture, texture.get());
  UiMesh mesh;
  mesh.append(list[0]);
  for (const UiVertex& v : mesh.vertices) {
    EXPECT_NEAR(v.uv.x, (v.position.x - 590.0f) / 100.0f, 1e-4f);
    EXPECT_NEAR(v.uv.y, (v.position.y - 310.0f) / 100.0f, 1e-4f);
  }
}

TEST_F(UiImage, EmptyOrHiddenImagesDrawNothing) {
  Image& image = elementAt("Bar", {640, 360}, {200, 100})
                     .add<Image>(Image::Settings{.fillMethod = UiFillMethod::Horizontal, .fillAmount = 0.0f});
  EXPECT_TRUE(build().empty());
  image.setFillAmount(0.5f);
  image.setEnabled(false);
  EXPECT_TRUE(build().empty());
}

TEST_F(UiImage, AFillOriginFromTheWrongAxisIsLoggedOnceAndFallsBack) {
  log::LogCapture log;
  Image& image =
      elementAt("Bar", {640, 360}, {200, 100})
          .add<Image>(Image::Settings{
              .fillMethod = UiFillMethod::Horizontal, .fillOrigin = UiFillOrigin::Top, .fillAmount = 0.5f});
  build();
  build();
  EXPECT_EQ(log.count("cannot start at the top", log::Level::Warn), 1);
  EXPECT_EQ(image.settings().fillOrigin, UiFillOrigin::Left);
  EXPECT_EQ(list[0].fillOrigin, UiFillOrigin::Left);
}

}  // namespace
}  // namespace skytest
