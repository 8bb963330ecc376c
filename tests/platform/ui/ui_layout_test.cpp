/*
 * Lays out a UI canvas at chosen window sizes and compares the resulting rectangles with fixed
 * figures. Each test builds elements through the shared fixture, calls canvas->layout(width,
 * height) and then reads rect(), because the rectangles depend on that call. Anchors, offsets and
 * sizes go in as canvas units with y growing upwards; rect() comes back in window pixels with y
 * growing downwards, after the canvas scale is applied. Unless a test changes the settings, the
 * reference is 1280 x 720 and the width and height ratios count equally.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using UiLayout = UiFixture;

void expectRect(const UiRect& actual, const UiRect& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, 0.02f);
  EXPECT_NEAR(actual.y, expected.y, 0.02f);
  EXPECT_NEAR(actual.width, expected.width, 0.02f);
  EXPECT_NEAR(actual.height, expected.height, 0.02f);
}

struct AspectCase {
  const char* name;
  int width, height;
  // Square root of (width / 1280) * (height / 720). For 1024 x 768 that is sqrt(0.8 * 1.0667) =
  // 0.92376.
  float scale;
  UiRect topLeft, bottomRight, centre, topBar;
};

// The same HUD on a 16:9, a 4:3 and a 21:9 window. Sizes blend width and height
// matching on a log scale: 4:3 shrinks a little, 21:9 grows a little.
const AspectCase kAspects[] = {
    {"16:9",
     1920,
     1080,
     1.5f,
     {30, 30, 300, 120},
     {1635, 780, 240, 240},
     {735, 345, 450, 90},
     {75, 0, 1770, 75}},
    {"4:3",
     1024,
     768,
     0.92376f,
     {18.48f, 18.48f, 184.75f, 73.90f},
     {848.49f, 583.25f, 147.80f, 147.80f},
     {373.44f, 263.91f, 277.13f, 55.43f},
     {46.19f, 0, 931.62f, 46.19f}},
    {"21:9",
     2520,
     1080,
     1.71847f,
     {34.37f, 34.37f, 343.69f, 137.48f},
     {2193.49f, 736.31f, 274.95f, 274.95f},
     {1002.23f, 316.60f, 515.54f, 103.11f},
     {85.92f, 0, 2348.15f, 85.92f}},
};

TEST_F(UiLayout, AnchoredRectanglesLandWhereExpectedForEachAspectRatio) {
  auto& topLeft = *element("TopLeft", nullptr, {0, 1}, {0, 1}, {20, -20}, {200, 80}).get<RectTransform>();
  // At 16:9 the right edge is 1920 - 30 * 1.5 = 1875 and the bottom edge 1080 - 40 * 1.5 = 1020,
  // so the 240 pixel box starts at 1635, 780.
  auto& bottomRight =
      *element("BottomRight", nullptr, {1, 0}, {1, 0}, {-30, 40}, {160, 160}).get<RectTransform>();
  auto& centre =
      *element("Centre", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 60}).get<RectTransform>();
  auto& topBar = *element("TopBar", nullptr, {0, 1}, {0.5f, 1}, {0, 0}, {-100, 50}).get<RectTransform>();
  // With the anchors apart, the width of -100 turns into an inset from the canvas width: (1280 -
  // 100) * 1.5 = 1770 pixels at 16:9, starting 75 in.
  topBar.setAnchors({0, 1}, {1, 1});

  for (const AspectCase& c : kAspects) {
    SCOPED_TRACE(c.name);
    // The same canvas and elements are laid out again for each case, so nothing of the previous
    // window size may linger.
    canvas->layout(c.width, c.height);
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
    expectRect(topLeft.rect(), c.topLeft, "top-left");
    expectRect(bottomRight.rect(), c.bottomRight, "bottom-right");
    expectRect(centre.rect(), c.centre, "centre");
    expectRect(topBar.rect(), c.topBar, "top bar");
    for (const RectTransform* rt : {&topLeft, &bottomRight, &centre, &topBar}) {  // all of it stays on screen
      EXPECT_GE(rt->rect().x, 0.0f);
      EXPECT_LE(rt->rect().xMax(), static_cast<float>(c.width) + 0.01f);
      EXPECT_LE(rt->rect().yMax(), static_cast<float>(c.height) + 0.01f);
    }
  }
}

TEST_F(UiLayout, MatchingWidthOrHeightAloneFollowsThatSide) {
  // Width alone gives 1024 / 1280 = 0.8, so the canvas stays 1280 units wide; height alone gives
  // 768 / 720 and keeps it 720 tall. Constant pixel size leaves the reference out: 1024 / 2 = 512
  // units.
  canvas->setSettings({.matchWidthOrHeight = 0.0f});
  canvas->layout(1024, 768);
  EXPECT_FLOAT_EQ(canvas->scale(), 0.8f);
  EXPECT_FLOAT_EQ(canvas->size().x, 1280.0f);
  canvas->setSettings({.matchWidthOrHeight = 1.0f});
  canvas->layout(1024, 768);
  EXPECT_FLOAT_EQ(canvas->size().y, 720.0f);
  canvas->setSettings({.scaleMode = Canvas::ScaleMode::ConstantPixelSize, .scaleFactor = 2.0f});
  canvas->layout(1024, 768);
  EXPECT_FLOAT_EQ(canvas->size().x, 512.0f);
}

TEST_F(UiLayout, ExpandingKeepsTheWholeReferenceOnEveryWindowShape) {
  // Scaled by the smaller ratio: the canvas is never narrower or shorter than
  // 1280 x 720 units, and the reference-sized box lies wholly on screen.
  struct Case {
    const char* name;
    int width, height;
    float scale;
  };
  const Case cases[] = {{"720p", 1280, 720, 1.0f},
                        {"1080p", 1920, 1080, 1.5f},
                        {"4:3", 1024, 768, 0.8f},
                        {"21:9", 2560, 1080, 1.5f},
                        {"portrait", 720, 1280, 0.5625f}};
  canvas->setSettings({.screenMatch = Canvas::ScreenMatch::Expand});
  // Pinned by its top-right corner, so a canvas narrower than the reference would push its left
  // edge below zero. In portrait the scale is min(720 / 1280, 1280 / 720) = 0.5625 and the box is
  // exactly 720 pixels wide.
  auto& corner = *element("Corner", nullptr, {1, 1}, {1, 1}, {0, 0}, {1280, 720}).get<RectTransform>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->layout(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas->scale(), c.scale);
    EXPECT_GE(canvas->size().x, 1280.0f - 0.01f);
    EXPECT_GE(canvas->size().y, 720.0f - 0.01f);
    EXPECT_GE(corner.rect().x, -0.01f);
    EXPECT_GE(corner.rect().y, -0.01f);
  }
}

TEST_F(UiLayout, StretchedRectanglesFollowTheParentWithTheirInsets) {
  GameObject& panel = scene().create("Panel", &root());
  auto& panelRect = panel.add<RectTransform>();
  panelRect.stretch({10, 20}, {30, 40});  // left, bottom / right, top
  GameObject& row = scene().create("Row", &panel);
  auto& rowRect = row.add<RectTransform>();
  rowRect.setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rowRect.setSizeDelta({-20, 100});                   // ten units in from each side, 100 tall, centred
  GameObject& bare = scene().create("NoRect", &row);  // no rectangle of its own: takes the row's

  canvas->layout(1920, 1080);
  // At scale 1.5 the insets are 15 left, 30 bottom, 45 right and 60 top, which leaves 1920 - 60 by
  // 1080 - 90 pixels.
  expectRect(panelRect.rect(), {15, 60, 1860, 990}, "panel");
  expectRect(rowRect.rect(), {30, 60 + 495 - 75, 1830, 150}, "row");
  EXPECT_FLOAT_EQ(panelRect.size().x, 1240.0f);

  // The row's points round-trip between the window and its own pivot-centred units.
  const glm::vec2 local = rowRect.windowToLocal({30, 480});
  // The point is the row's top-left corner: half of 1220 units left of the pivot and half of 100
  // above it, as local y grows upwards.
  EXPECT_NEAR(local.x, -610.0f, 1e-3f);
  EXPECT_NEAR(local.y, 50.0f, 1e-3f);
  const glm::vec2 back = rowRect.localToWindow(local);
  EXPECT_NEAR(back.x, 30.0f, 1e-3f);
  EXPECT_NEAR(back.y, 480.0f, 1e-3f);

  // A narrow window: the stretched row narrows with it.
  canvas->layout(960, 540);
  expectRect(rowRect.rect(), {15, 240, 915, 75}, "row at half size");
  (void)bare;
}

TEST_F(UiLayout, ObjectScaleGrowsTheRectangleAboutItsPivotWithItsChildren) {
  GameObject& badge = elementAt("Badge", {640, 360}, {100, 50});
  GameObject& corner = element("Corner", &badge, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  // Doubling about the centred pivot keeps the middle at 640, 360. The child's 10 units double
  // too, and it hangs from the grown top-right corner at 740, 310.
  badge.transform().localScale = {2.0f, 2.0f, 1.0f};
  canvas->layout(1280, 720);
  expectRect(badge.get<RectTransform>()->rect(), {540, 310, 200, 100}, "badge");
  expectRect(corner.get<RectTransform>()->rect(), {720, 310, 20, 20}, "corner child");
}

TEST_F(UiLayout, UnusableSizesAreLoggedOnceAndFallBack) {
  RectTransform& rt = *elementAt("Thing", {640, 360}, {100, 100}).get<RectTransform>();
  log::LogCapture log;
  // A zero width leaves the canvas without a layout, so fingers are refused. The second call shows
  // that the warning is not repeated.
  canvas->layout(0, 720);
  canvas->layout(0, 720);
  EXPECT_EQ(log.count("has no area", log::Level::Warn), 1);
  EXPECT_FALSE(canvas->laidOut());
  EXPECT_FALSE(canvas->fingerDown(1, {640, 360}));

  canvas->setSettings({.referenceResolution = {0, -5}, .matchWidthOrHeight = 7});
  canvas->layout(1920, 1080);
  canvas->layout(1920, 1080);
  EXPECT_EQ(log.count("reference resolution", log::Level::Warn), 1);
  EXPECT_EQ(log.count("outside 0..1", log::Level::Warn), 1);
  EXPECT_EQ(canvas->settings().referenceResolution, glm::vec2(1280, 720));
  EXPECT_EQ(canvas->settings().matchWidthOrHeight, 1.0f);  // clamped
  EXPECT_FLOAT_EQ(canvas->scale(), 1.5f);                  // as for 1280x720
  expectRect(rt.rect(), {885, 465, 150, 150}, "thing");
}

}  // namespace
}  // namespace skytest
