/*
 * Feeds UI components values they cannot use and checks both the replacement value and how often a
 * warning is logged. The cases sit in one table: each brings a lambda that adds or changes a
 * component on a fresh element and asserts the replacement at once. The shared loop then builds
 * the canvas twice and counts the warnings, so a component that complained again on each build
 * would fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// NaN compares unequal to everything, itself included, so the equality checks below cannot pass if
// it survives in a setting.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using UiSettings = UiFixture;

// Each case hands one component a value it cannot use: it is reported once and
// the component carries on with the replacement.
struct BadSetting {
  const char* name;
  // A piece of the message to look for at warning level. Some pieces carry the rejected value, as
  // in "font size 0".
  const char* warning;
  int warnings;  // how often it is heard
  std::function<void(GameObject&)> check;
};

TEST_F(UiSettings, UnusableValuesAreReportedAndReplaced) {
  const BadSetting cases[] = {
      {"button colour", "is not a number", 1,
       [](GameObject& o) {
         Button& b = o.add<Button>(Button::Settings{.pressedColour = {kNaN, 0, 0, 1}});
         EXPECT_EQ(b.settings().pressedColour, Button::Settings{}.pressedColour);
       }},
      {"image colour", "is not a number", 2,
       [](GameObject& o) {
         // Two warnings are due here: NaN on construction falls back to white, and the infinity
         // given later is refused under the same message.
         Image& i = o.add<Image>(Image::Settings{.colour = {1, 1, kNaN, 1}});
         EXPECT_EQ(i.colour(), glm::vec4(1.0f));
         i.setColour({0.5f, 0.5f, 0.5f, 1});
         i.setColour({0, std::numeric_limits<float>::infinity(), 0, 1});  // keeps the last good colour
         EXPECT_EQ(i.colour(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
       }},
      {"fill amount", "fill amount is not a number", 1,
       [](GameObject& o) {
         Image& i = o.add<Image>(Image::Settings{.fillMethod = UiFillMethod::Radial360, .fillAmount = kNaN});
         EXPECT_EQ(i.fillAmount(), 0.0f);
         // A finite amount beyond the range is clamped to 1 and does not raise the message about
         // not being a number, so the count stays at one.
         i.setFillAmount(3);
         EXPECT_EQ(i.fillAmount(), 1.0f);
       }},
      {"button pressed scale", "pressed scale 0 is outside", 1,
       [](GameObject& o) {
         Button& b = o.add<Button>(Button::Settings{.pressedScale = 0});
         EXPECT_EQ(b.settings().pressedScale, 1.0f);
       }},
      {"image slice", "is not usable, drawing it whole", 1,
       [](GameObject& o) {
         // One negative side discards all four, because the image is then drawn unsliced.
         Image& i = o.add<Image>(Image::Settings{.sliceBorder = {4, -1, 4, 4}});
         EXPECT_EQ(i.settings().sliceBorder, glm::vec4(0.0f));
       }},
      {"image rotation", "rotation is not a number", 1,
       [](GameObject& o) {
         Image& i = o.add<Image>(Image::Settings{.rotation = kNaN});
         EXPECT_EQ(i.rotation(), 0.0f);
       }},
      {"text outline", "outline width -2 is not usable", 1,
       [](GameObject& o) {
         Text& t = o.add<Text>(Text::Settings{.text = "Locked", .outlineWidth = -2});
         EXPECT_EQ(t.settings().outlineWidth, 0.0f);
       }},
      {"font size", "font size 0 is not positive", 1,
       [](GameObject& o) {
         Text& t = o.add<Text>(Text::Settings{.text = "Ready", .fontSize = 0});
         EXPECT_EQ(t.settings().fontSize, Text::kDefaultFontSize);
       }},
      {"slider bound", "is not a number", 1,
       [](GameObject& o) {
         Slider& s = o.add<Slider>(Slider::Settings{.minValue = kNaN, .maxValue = 5});
         EXPECT_EQ(s.settings().minValue, 0.0f);
         // The value follows the replaced minimum, so no NaN reaches it.
         EXPECT_EQ(s.value(), 0.0f);
       }},
      {"rectangle pivot", "is not a number", 2,
       [](GameObject& o) {
         RectTransform& r = *o.get<RectTransform>();
         // A single bad component replaces the whole vector: the usable 0 is dropped as well and
         // the pivot returns to 0.5, 0.5.
         r.setPivot({kNaN, 0});
         EXPECT_EQ(r.settings().pivot, glm::vec2(0.5f));
         r.setSettings({.sizeDelta = {kNaN, 10}});
         EXPECT_EQ(r.settings().sizeDelta, RectTransform::Settings{}.sizeDelta);
       }},
      {"canvas scale factor", "scale factor 0 is not positive", 1,
       [](GameObject& o) {
         Canvas& c = o.add<Canvas>(
             Canvas::Settings{.scaleMode = Canvas::ScaleMode::ConstantPixelSize, .scaleFactor = 0});
         EXPECT_EQ(c.settings().scaleFactor, 1.0f);
         c.layout(640, 360);
         EXPECT_EQ(c.scale(), 1.0f);
       }},
  };
  for (const BadSetting& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the element so that warnings raised while a component is being added are
    // caught, and anew for each case so that counts start from zero. Elements of earlier cases are
    // not removed here, so a late complaint from one of them could upset the count too.
    log::LogCapture log;
    GameObject& o = elementAt(c.name, {640, 360}, {100, 100});
    c.check(o);
    build();
    build();
    EXPECT_EQ(log.count(c.warning, log::Level::Warn), c.warnings);
  }
}

}  // namespace
}  // namespace skytest
