/*
 * Checks how texts turn into draw commands: when glyphs are rasterised, how the bitmaps are reused
 * and where they are placed. Each test sets up a label, calls build() to refill the shared draw
 * list and inspects its entries. The rasteriser keeps a cache that lasts across builds, and its
 * counters tell whether a change really caused new glyphs to be drawn. Text, weight and pixel size
 * call for a new bitmap, while colour does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/ui/text.h"
#include "platform/ui/text_rasterizer.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using UiText = UiFixture;

TEST_F(UiText, TextIsRasterisedOnceAndDrawnInItsColour) {
  Text& label =
      elementAt("Score", {640, 360}, {400, 100})
          .add<Text>(Text::Settings{.colour = {1.0f, 0.8f, 0.0f, 1.0f}, .text = "Score 120", .fontSize = 32});
  build();
  ASSERT_EQ(list.size(), 1u);
  // Refers into the draw list, which the next build() refills, so later checks index the list
  // again.
  const UiDrawCommand& cmd = list[0];
  EXPECT_EQ(cmd.kind, UiDrawCommand::Kind::Text);
  ASSERT_NE(cmd.texture, nullptr);
  EXPECT_GT(cmd.texture->width(), 60);
  EXPECT_GT(cmd.texture->countPixelsAbove(128), 50);  // real glyphs, not an empty box
  EXPECT_EQ(cmd.colour, label.colour());
  EXPECT_EQ(text.rasterizations(), 1);

  for (int i = 0; i < 3; ++i) build();  // unchanged: never drawn again
  label.setColour({1, 1, 1, 0.5f});     // a fade changes the colour, not the glyphs
  build();
  EXPECT_EQ(text.rasterizations(), 1);
  EXPECT_EQ(list[0].colour.a, 0.5f);

  label.setText("Score 130");
  build();
  EXPECT_EQ(text.rasterizations(), 2);
  label.setText("Score 120");  // back to a text still in the cache
  build();
  EXPECT_EQ(text.rasterizations(), 2);

  Text::Settings bold = label.settings();
  bold.bold = true;
  // Bold needs its own bitmap even though the regular one for the same text is cached.
  label.setSettings(bold);
  build();
  EXPECT_EQ(text.rasterizations(), 3);
  const float smallHeight = list[0].rect.height;
  build(1920, 1080);  // a bigger window draws bigger glyphs, not stretched ones
  EXPECT_EQ(text.rasterizations(), 4);
  // 1080 / 720 = 1.5 is the expected growth, with some slack because glyph heights do not scale
  // exactly.
  EXPECT_NEAR(list[0].rect.height / smallHeight, 1.5f, 0.15f);
  // The rectangle is as tall as the bitmap, so it is drawn pixel for pixel without resampling.
  EXPECT_EQ(list[0].rect.height, static_cast<float>(list[0].texture->height()));

  label.setText("");
  EXPECT_TRUE(build().empty());
}

TEST_F(UiText, AnOutlineAndAShadowAreTheSameGlyphsDrawnUnderTheText) {
  Text& label = elementAt("Locked", {640, 360}, {400, 100})
                    .add<Text>(Text::Settings{.colour = {1, 0.2f, 0.2f, 0.5f},
                                              .text = "TARGET LOCKED",
                                              .fontSize = 24,
                                              .outlineColour = {0, 0, 0, 0.8f},
                                              .outlineWidth = 2,
                                              .shadowColour = {0, 0, 0, 0.5f},
                                              .shadowOffset = {0, -3}});
  build(1920, 1080);            // 1.5 pixels a unit: the outline 3 px out, the shadow 4.5 (5) px down
  ASSERT_EQ(list.size(), 10u);  // shadow, eight outline copies, the text last
  const UiDrawCommand& glyphs = list[9];
  EXPECT_EQ(glyphs.colour, label.colour());
  EXPECT_EQ(list[0].rect.y - glyphs.rect.y, 5.0f);  // window y grows downwards
  EXPECT_FLOAT_EQ(list[0].colour.a, 0.5f * 0.5f);   // fades with the text
  // The outline copies surround the text and need not all be shifted sideways by the full width,
  // so only the furthest one is compared with 2 * 1.5 = 3 pixels.
  float reach = 0;
  for (size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(list[i].texture, glyphs.texture);  // one bitmap for all
    EXPECT_FLOAT_EQ(list[i].colour.a, 0.8f * 0.5f);
    reach = std::max(reach, std::abs(list[i].rect.x - glyphs.rect.x));
  }
  EXPECT_EQ(reach, 3.0f);
  EXPECT_EQ(text.rasterizations(), 1);  // drawn once for all ten
}

TEST_F(UiText, AlignmentPlacesTheTextInsideItsRectangle) {
  Text& label = elementAt("Label", {640, 360}, {600, 200})  // window 340..940, 260..460
                    .add<Text>(Text::Settings{.text = "GO", .fontSize = 40});
  struct Case {
    TextAlignment alignment;
    // Indices into left and top below: 0 for the left or upper edge, 1 for the middle, 2 for the
    // right or lower edge.
    int column, row;
  };
  const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},
                        {TextAlignment::MiddleCentre, 1, 1},
                        {TextAlignment::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    // The settings are replaced as a whole, so the text and font size have to be given again
    // beside the alignment.
    label.setSettings({.text = "GO", .fontSize = 40, .alignment = c.alignment});
    build();
    const UiRect& r = list[0].rect;
    // Worked out from the drawn size, since the width of the glyphs depends on the font. The pixel
    // of slack below leaves room for rounding.
    const float left[] = {340.0f, 640.0f - r.width / 2, 940.0f - r.width};
    const float top[] = {260.0f, 360.0f - r.height / 2, 460.0f - r.height};
    EXPECT_NEAR(r.x, left[c.column], 1.0f);
    EXPECT_NEAR(r.y, top[c.row], 1.0f);
  }
}

TEST_F(UiText, LongTextsWrapInsideTheWidthUnlessToldNotTo) {
  Text::Settings objective{.text = "Destroy every drone above the harbour before the timer runs out",
                           .fontSize = 20};
  Text& label = elementAt("Objective", {640, 360}, {200, 300}).add<Text>(objective);
  build();
  // Copied, not referenced, because the list is built again before the test ends.
  const UiRect wrapped = list[0].rect;
  EXPECT_LE(wrapped.width, 200.0f);
  EXPECT_GT(wrapped.height, 3 * 20.0f);  // several lines
  objective.wrap = false;
  label.setSettings(objective);
  build();
  // Without wrapping the line runs past its 200 unit rectangle instead of being shrunk or cut, and
  // its height stays below two lines.
  EXPECT_GT(list[0].rect.width, 400.0f);
  EXPECT_LT(list[0].rect.height, 2 * 30.0f);
}

TEST_F(UiText, AMissingFontIsLoggedOnceAndTextsDrawNothing) {
  log::LogCapture log;
  // A rasteriser of its own, handed to buildDrawList directly in place of the fixture's. That
  // bypasses build(), so the list has to be cleared by hand.
  TextRasterizer missing("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
  Text& label = elementAt("Label", {640, 360}, {200, 100}).add<Text>();
  label.setText("Hello");
  for (int i = 0; i < 2; ++i) {
    list.clear();
    canvas->buildDrawList(1280, 720, list, missing);
    EXPECT_TRUE(list.empty());
  }
  // A new text needs glyphs that were never asked for before, yet the missing font must not be
  // reported again.
  label.setText("Hello again");
  list.clear();
  canvas->buildDrawList(1280, 720, list, missing);
  EXPECT_EQ(log.count("cannot open the font", log::Level::Error), 1);
}

TEST_F(UiText, BitmapsNobodyUsesAnyMoreAreDroppedAfterAWhile) {
  Text& label = elementAt("Timer", {640, 360}, {200, 100}).add<Text>();
  label.setText("0:59");
  build();
  label.setText("0:58");
  build();
  EXPECT_EQ(text.cachedCount(), 2u);
  // Runs kKeepUnusedFrames + 2 times, enough for "0:59" to outlast the limit. Building before each
  // trim keeps "0:58" freshly used, so it survives.
  for (uint64_t i = 0; i <= TextRasterizer::kKeepUnusedFrames + 1; ++i) {
    build();
    text.trim();
  }
  EXPECT_EQ(text.cachedCount(), 1u);  // the text on screen stays
}

}  // namespace
}  // namespace skytest
