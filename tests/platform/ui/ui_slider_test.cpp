/*
 * Drives a slider with fingers and with direct calls, and checks its value, the changes it reports
 * and where its fill and handle end up. The fixture wires a bar, a fill and a handle together,
 * records each reported value in heard and lays the canvas out once, so tests can press straight
 * away. A finger's place along the bar becomes a fraction of the range, optionally rounded. The
 * fill and handle rectangles are read only after a further build().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// A volume slider as the settings menu builds it: a bar with a fill and a handle.
struct UiSlider : UiFixture {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;

  UiSlider() {
    GameObject& bar = elementAt("Volume", {640, 360}, {400, 40});  // x 440..840
    bar.add<Image>();
    slider = &bar.add<Slider>();
    GameObject& f = scene().create("Fill", &bar);
    fill = &f.add<RectTransform>();
    fill->stretch();
    // The fill lies over the bar, so it is kept out of hit testing and does not take the finger
    // itself.
    f.add<Image>(Image::Settings{.raycastTarget = false});
    GameObject& h = elementAt("Handle", {0, 0}, {20, 60}, &bar);
    handle = h.get<RectTransform>();
    h.add<Image>();
    slider->setSettings({.fillRect = fill, .handleRect = handle});
    // Subscribed after the settings are applied, so nothing those might report ends up in heard.
    slider->onValueChanged.add([this](float v) { heard.push_back(v); });
    canvas->layout(1280, 720);
  }
};

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  Slider::Direction direction;
  glm::vec2 finger;  // canvas units
  // The bar spans x 440 to 840. Finger 740 is (740 - 440) / 400 = 0.75 along, so a range of 5 to
  // 25 gives 5 + 0.75 * 20 = 20. Right to left counts from the other end: 540 gives 1 - 0.25 =
  // 0.75.
  float expected;
};

const SliderCase kSliderCases[] = {
    {"fractional", 0, 1, false, Slider::Direction::LeftToRight, {540, 360}, 0.25f},
    {"whole numbers round", 0, 10, true, Slider::Direction::LeftToRight, {570, 360}, 3.0f},     // 3.25
    {"whole numbers round up", 0, 10, true, Slider::Direction::LeftToRight, {590, 360}, 4.0f},  // 3.75
    {"offset range", 5, 25, true, Slider::Direction::LeftToRight, {740, 360}, 20.0f},
    {"right to left", 0, 100, true, Slider::Direction::RightToLeft, {540, 360}, 75.0f},
    {"near the left end", 0, 10, false, Slider::Direction::LeftToRight, {445, 360}, 0.125f},
};

TEST_F(UiSlider, ValueFollowsTheFingerAlongTheBar) {
  for (const SliderCase& c : kSliderCases) {
    SCOPED_TRACE(c.name);
    // Starts from the current settings, because a fresh Settings would lose the fill and handle
    // rectangles.
    Slider::Settings s = slider->settings();
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.direction = c.direction;
    slider->setSettings(s);
    // Every expected value differs from the minimum, so the press must report exactly one change.
    // Clearing heard afterwards drops whatever the new settings caused.
    slider->setValueWithoutNotify(c.min);
    heard.clear();
    ASSERT_TRUE(canvas->fingerDown(1, at(c.finger.x, c.finger.y)));
    canvas->fingerUp(1, at(c.finger.x, c.finger.y));
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(heard, std::vector<float>{c.expected});
  }
}

TEST_F(UiSlider, DraggingReportsEachChangeOnceAndMovesTheFillAndHandle) {
  Slider::Settings s = slider->settings();
  s.maxValue = 4;
  s.wholeNumbers = true;
  slider->setSettings(s);
  // (450 - 440) / 400 * 4 = 0.1 rounds to 0, the value it already has, so the press itself reports
  // nothing.
  canvas->fingerDown(1, at(450, 360));
  canvas->fingerMove(1, at(460, 300));   // still 0 after rounding: no report
  canvas->fingerMove(1, at(640, 500));   // far off the bar, still held: 2
  canvas->fingerMove(1, at(2000, 360));  // past the end: 4
  canvas->fingerUp(1, at(2000, 360));
  EXPECT_EQ(heard, (std::vector<float>{2, 4}));

  slider->setValue(1);
  // The new value needs a build before the rectangles follow: 1 of 4 fills a quarter of 400 units
  // and puts the handle at 440 + 100 = 540.
  build();
  EXPECT_FLOAT_EQ(fill->settings().anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(fill->rect().width, 100.0f);
  EXPECT_FLOAT_EQ(handle->rect().center().x, 540.0f);
  EXPECT_EQ(heard.back(), 1.0f);

  slider->setInteractable(false);  // a locked slider ignores fingers
  // Unlocked, this press would give 3.6, rounded to 4.
  canvas->fingerDown(1, at(800, 360));
  canvas->fingerMove(1, at(820, 360));
  canvas->fingerUp(1, at(820, 360));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiSlider, ACopyDrivesItsOwnFillAndStartsAtItsMinimum) {
  Slider::Settings s = slider->settings();
  s.minValue = 2;
  s.maxValue = 6;
  slider->setSettings(s);
  slider->setValue(5);
  GameObject& copy = scene().instantiate(slider->gameObject(), &root());
  Slider& twin = *copy.get<Slider>();
  EXPECT_FLOAT_EQ(twin.value(), 2.0f);
  EXPECT_EQ(twin.settings().maxValue, 6.0f);
  // The reference to the fill is redirected to the copy's own child; otherwise both sliders would
  // move the same rectangle.
  EXPECT_EQ(twin.settings().fillRect.get(), copy.findChild("Fill")->get<RectTransform>());
  twin.setValue(4);
  build();
  EXPECT_FLOAT_EQ(twin.settings().fillRect->settings().anchorMax.x, 0.5f);
  EXPECT_FLOAT_EQ(fill->settings().anchorMax.x, 0.75f);  // the template's own, untouched
}

TEST_F(UiSlider, AReversedRangeIsLoggedOnceAndUsedTheOtherWayRound) {
  log::LogCapture log;
  Slider::Settings s = slider->settings();
  s.minValue = 10;
  s.maxValue = 0;
  slider->setSettings(s);
  EXPECT_EQ(slider->settings().minValue, 0.0f);
  EXPECT_EQ(slider->settings().maxValue, 10.0f);
  // The range now runs from 0 to 10, so values beyond either end are clamped to it.
  slider->setValue(30);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  slider->setValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(log.count("is above maximum", log::Level::Warn), 1);
}

}  // namespace
}  // namespace skytest
