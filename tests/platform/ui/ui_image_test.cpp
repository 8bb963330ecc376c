/*
 * Checks how an image's settings become geometry. A test sets up an image, build() refills the
 * shared draw list with one command for it, and a fresh UiMesh turns that command into triangles.
 * The shape is then judged by its bounds, area and texture coordinates, in window pixels with y
 * down. Fill, slicing and rotation are applied when the mesh is made, while the command keeps the
 * unfilled rectangle. The last tests stop at the draw list, where an image with nothing to show
 * must leave no command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_mesh.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using UiImage = UiFixture;

// One fill setting and the shape it must give. Share and bounds are both needed: a quarter from
// the left and a quarter from the right cover the same area but start at x 540 and 690.
struct FillCase {
  const char* name;
  UiFillMethod method;
  UiFillOrigin origin;
  bool clockwise;
  float amount;
  float coveredShare;  // of the 200x100 rectangle at window (540, 310)
  UiRect bounds;       // of what is drawn
};

// Bounds follow from the rectangle, x 540 to 740 and y 310 to 410. Filling 0.4 from the bottom
// leaves 40 px, so it starts at 410 - 40 = 370. A clockwise quarter from the top covers the upper
// right, from the centre x 640 and 50 px high.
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

// The smallest rectangle around the vertices. It needs at least one vertex: with none, the
// inverted start values remain and the size comes out negative.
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
    // Replaces the whole settings, so fields not named here return to their defaults and nothing
    // carries over from the previous case.
    image.setSettings({.fillMethod = c.method,
                       .fillOrigin = c.origin,
                       .fillAmount = c.amount,
                       .fillClockwise = c.clockwise});
    build();
    ASSERT_EQ(list.size(), 1u);
    const UiDrawCommand& cmd = list[0];
    EXPECT_EQ(cmd.rect, (UiRect{540, 310, 200, 100}));  // the command keeps the whole quad
    EXPECT_EQ(cmd.fillMethod, c.method);
    // Without a fill method the command reports 1 even though 0.3 was set, and an amount of 7 is
    // clamped to 1.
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
  // The square spans 590 to 690 across and 310 to 410 down, which gives the offsets used below. A
  // vertex at x 640 must have u 0.5: the fill uncovers part of the texture and does not squeeze it
  // into the wedge.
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

// The quads of a mesh, as their bounds (two triangles a quad, in order).
std::vector<UiRect> quadsOf(const UiMesh& mesh) {
  std::vector<UiRect> quads;
  // Steps by six vertices, two triangles. Comparing i + 5 with the size avoids subtracting from an
  // unsigned size, which would wrap on an empty mesh, and leaves out an incomplete last quad.
  for (size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
    UiMesh one;
    one.vertices.assign(mesh.vertices.begin() + static_cast<long>(i),
                        mesh.vertices.begin() + static_cast<long>(i) + 6);
    quads.push_back(boundsOf(one));
  }
  return quads;
}

TEST_F(UiImage, SlicedImagesKeepTheirCornersAndShrinkRatherThanCutWhenFilled) {
  // A 40 px texture with 16 px corners, drawn at half size: 8 px corners.
  auto texture = std::make_shared<UiTexture>(40, 40);
  Image& panel =
      elementAt("Panel", {640, 360}, {200, 100})
          .add<Image>(Image::Settings{.texture = texture, .sliceBorder = glm::vec4(16), .sliceScale = 0.5f});
  struct Case {
    const char* name;
    UiFillMethod method;
    float amount;
    float width;   // of what is drawn, from the left edge at 540
    float corner;  // window pixels of each corner
    size_t parts;  // the middle column goes once the corners meet
  };
  // Nine parts are three columns by three rows. At 0.05 the bar is 10 px wide, too narrow for two
  // 8 px corners, so each gets 5 and the middle column vanishes: two columns by three rows, six
  // parts.
  const Case cases[] = {
      {"whole", UiFillMethod::None, 1, 200, 8, 9},
      {"a bar half full shrinks to half", UiFillMethod::Horizontal, 0.5f, 100, 8, 9},
      {"narrower than its corners: they shrink together", UiFillMethod::Horizontal, 0.05f, 10, 5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the current settings so that the texture, border and scale survive the change of
    // fill.
    Image::Settings s = panel.settings();
    s.fillMethod = c.method;
    s.fillAmount = c.amount;
    panel.setSettings(s);
    build();
    ASSERT_EQ(list.size(), 1u);
    UiMesh mesh;
    mesh.append(list[0]);
    const std::vector<UiRect> quads = quadsOf(mesh);
    ASSERT_EQ(quads.size(), c.parts);
    EXPECT_NEAR(boundsOf(mesh).width, c.width, 0.01f);
    EXPECT_NEAR(mesh.area(), c.width * 100, 0.5f);  // nothing overlaps
    EXPECT_NEAR(quads[0].width, c.corner, 0.01f);   // top-left corner
    // Only the width gives way: the narrowest bar has corners 5 wide and still 8 high, as the
    // height of 100 has room for both.
    EXPECT_NEAR(quads[0].height, 8, 0.01f);
    EXPECT_NEAR(quads.back().width, c.corner, 0.01f);  // bottom-right corner
    // The corner shows exactly the texture's corner.
    EXPECT_NEAR(mesh.vertices[2].uv.x, 16.0f / 40, 1e-5f);
    // Vertex 2 must be the inner corner of the first quad. Its coordinates stay at 0.4 even when
    // the corner is 5 px wide, so the corner art is squeezed, not cropped.
    EXPECT_NEAR(mesh.vertices[2].uv.y, 16.0f / 40, 1e-5f);
  }
}

TEST_F(UiImage, ATurnedImageTurnsAboutItsCentre) {
  Image& arrow = elementAt("Arrow", {640, 360}, {40, 20}).add<Image>(Image::Settings{.rotation = 90});
  build();
  UiMesh mesh;
  mesh.append(list[0]);
  const UiRect b = boundsOf(mesh);  // a quarter turn: standing on end, same centre
  EXPECT_NEAR(b.width, 20, 0.01f);
  EXPECT_NEAR(b.height, 40, 0.01f);
  EXPECT_NEAR(b.center().x, 640, 0.01f);
  EXPECT_NEAR(b.center().y, 360, 0.01f);
  // Anticlockwise on screen: the right end (uv 1 along x) now points up.
  for (const UiVertex& v : mesh.vertices)
    if (v.uv.x == 1.0f) {
      // The 40 px length reaches 20 px above the centre, 360 - 20, as smaller y is higher in the
      // window.
      EXPECT_NEAR(v.position.y, 340, 0.01f);
    }
  arrow.setRotation(std::nanf(""));  // ignored
  EXPECT_EQ(arrow.rotation(), 90);
}

TEST_F(UiImage, EmptyOrHiddenImagesDrawNothing) {
  Image& image = elementAt("Bar", {640, 360}, {200, 100})
                     .add<Image>(Image::Settings{.fillMethod = UiFillMethod::Horizontal, .fillAmount = 0.0f});
  EXPECT_TRUE(build().empty());
  // Half full would be drawn, so only the disabling can account for the second empty list.
  image.setFillAmount(0.5f);
  image.setEnabled(false);
  EXPECT_TRUE(build().empty());
}

TEST_F(UiImage, AFillOriginFromTheWrongAxisIsLoggedOnceAndFallsBack) {
  // Capturing starts before the image exists, so a warning counts whether it comes from creating
  // the image or from building.
  log::LogCapture log;
  Image& image =
      elementAt("Bar", {640, 360}, {200, 100})
          .add<Image>(Image::Settings{
              .fillMethod = UiFillMethod::Horizontal, .fillOrigin = UiFillOrigin::Top, .fillAmount = 0.5f});
  // Two builds stand for two frames: a warning repeated on each would be counted twice.
  build();
  build();
  EXPECT_EQ(log.count("cannot start at the top", log::Level::Warn), 1);
  // The replacement shows in the settings as well as in the command, so the two agree on where the
  // bar starts.
  EXPECT_EQ(image.settings().fillOrigin, UiFillOrigin::Left);
  EXPECT_EQ(list[0].fillOrigin, UiFillOrigin::Left);
}

}  // namespace
}  // namespace skytest
