#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_service.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// A component whose public method a button calls.
struct Counter : Component {
  int clicks = 0;
  void bump() { ++clicks; }
};

struct UiButton : UiFixture {
  Button* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;

  UiButton() {
    GameObject& o = elementAt("Fire", {1100, 150}, {160, 160});
    image = &o.add<Image>();
    button = &o.add<Button>();
    button->onClick.add([this] { ++clicks; });
    canvas->layout(1280, 720);
  }
};

TEST_F(UiButton, ATapOnTheButtonClicksOnceAndKeepsTheFingerFromTheWorld) {
  EXPECT_TRUE(canvas->fingerDown(1, at(1100, 150)));
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(clicks, 0);  // nothing until the lift
  EXPECT_TRUE(canvas->fingerMove(1, at(1110, 140)));
  EXPECT_TRUE(canvas->fingerUp(1, at(1110, 140)));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  EXPECT_FALSE(canvas->fingerUp(1, at(1110, 140)));  // already lifted: nothing more
  EXPECT_EQ(clicks, 1);

  EXPECT_FALSE(canvas->fingerDown(2, at(200, 600)));  // empty screen: the world's finger
  EXPECT_FALSE(canvas->hasFinger(2));

  // A lift the window never reported: the next down of that finger does not click.
  canvas->fingerDown(3, at(1100, 150));
  EXPECT_TRUE(canvas->fingerDown(3, at(1100, 150)));
  EXPECT_EQ(clicks, 1);
  canvas->fingerUp(3, at(1100, 150));
  EXPECT_EQ(clicks, 2);
}

// A window's click arrives between frames: a button that leaves the scene must not see it torn
// down under its own click; the new scene comes at the end of the next frame.
TEST_F(UiButton, AClickBetweenFramesThatLoadsASceneSwitchesAtTheEndOfTheNextFrame) {
  engine.registerScene("Next", [](sky::Scene& s) { s.create("Next"); });
  button->onClick.add([this] { engine.loadScene("Next"); });
  CanvasService canvases(engine);
  canvases.setWindowSize(1280, 720);
  ASSERT_TRUE(canvases.fingerDown(1, at(1100, 150)));
  ASSERT_TRUE(canvases.fingerUp(1, at(1100, 150)));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene().name(), "Ui") << "the clicked scene lives until the frame is over";
  engine.frame(1.0 / 60);
  EXPECT_EQ(scene().name(), "Next");
}

TEST_F(UiButton, AFingerThatLiftsElsewhereDoesNotClick) {
  canvas->fingerDown(1, at(1100, 150));
  canvas->fingerMove(1, at(600, 400));
  EXPECT_FALSE(button->isPressed());  // slid off: the pressed look goes
  build();
  EXPECT_EQ(list[0].colour, button->settings().normalColour);
  canvas->fingerMove(1, at(1100, 160));
  EXPECT_TRUE(button->isPressed());  // and comes back with the finger
  canvas->fingerMove(1, at(600, 400));
  EXPECT_TRUE(canvas->fingerUp(1, at(600, 400)));
  EXPECT_EQ(clicks, 0);

  // Nor does a finger that went down elsewhere and lifts on the button.
  GameObject& pad = elementAt("Pad", {300, 300}, {200, 200});
  pad.add<Image>();
  canvas->fingerDown(2, at(300, 300));
  canvas->fingerMove(2, at(1100, 150));
  canvas->fingerUp(2, at(1100, 150));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiButton, PressedLookIsDrawnWhileTheFingerIsDown) {
  image->setColour({1.0f, 0.5f, 0.0f, 1.0f});
  canvas->fingerDown(1, at(1100, 150));
  build();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].colour, image->colour() * button->settings().pressedColour);
  canvas->fingerUp(1, at(1100, 150));
  build();
  EXPECT_EQ(list[0].colour, image->colour());
}

TEST_F(UiButton, AHeldButtonSinksWithItsPartsAndLightsItsRingThenComesBack) {
  GameObject& o = button->gameObject();
  Image& icon = elementAt("Icon", {80, 80}, {100, 100}, &o).add<Image>();  // centred on the button
  Image& ring = elementAt("Ring", {80, 80}, {160, 160}, &o).add<Image>();
  Button::Settings look = button->settings();
  look.pressedScale = 0.9f;
  look.pressedGraphic = &ring;
  button->setSettings(look);
  auto drawn = [&] {
    build();
    std::vector<UiDrawCommand> commands(list.commands.begin(), list.commands.end());
    return commands;
  };
  const std::vector<UiDrawCommand> idle = drawn();
  ASSERT_EQ(idle.size(), 2u) << "the ring is not drawn while the button is up";

  // Held by a finger, by a finger at its very edge, or by a key: the same sunk look.
  for (const char* how : {"finger", "edge", "key"}) {
    SCOPED_TRACE(how);
    const std::string by = how;
    if (by == "key") {
      button->holdByKey(true);
    } else {
      canvas->fingerDown(1, at(1100, 150));
      if (by == "edge") canvas->fingerMove(1, at(1100 + 78, 150));  // off the shrunk face, on the button
    }
    const std::vector<UiDrawCommand> held = drawn();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].colour, image->colour() * look.pressedColour);
    EXPECT_EQ(held[0].rect, (UiRect{1028, 498, 144, 144}));  // 160 x 0.9 about the same centre
    EXPECT_EQ(held[1].rect, (UiRect{1055, 525, 90, 90}));    // the icon sinks with it
    EXPECT_EQ(held[2].source, &ring);
    EXPECT_TRUE(button->isPressed());
    if (by == "key")
      button->holdByKey(false);
    else
      canvas->fingerUp(1, at(1100 + (by == "edge" ? 78 : 0), 150));

    const std::vector<UiDrawCommand> after = drawn();
    ASSERT_EQ(after.size(), idle.size());
    for (size_t i = 0; i < idle.size(); ++i) {
      EXPECT_EQ(after[i].rect, idle[i].rect);
      EXPECT_EQ(after[i].colour, idle[i].colour);
    }
  }
  EXPECT_EQ(clicks, 2) << "both finger presses lifted over the button";
  (void)icon;
}

TEST_F(UiButton, ANonInteractableButtonDoesNotClickIsDimmedAndStillBlocksTheFinger) {
  button->setInteractable(false);
  build();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].colour, button->settings().disabledColour);
  EXPECT_LT(list[0].colour.a, 1.0f);

  EXPECT_TRUE(canvas->fingerDown(1, at(1100, 150)));  // taken, so it does not fire the world's weapon
  EXPECT_FALSE(button->isPressed());
  canvas->fingerUp(1, at(1100, 150));
  button->click();
  EXPECT_EQ(clicks, 0);

  // Made interactable while held: no click for a press it ignored.
  canvas->fingerDown(1, at(1100, 150));
  button->setInteractable(true);
  canvas->fingerUp(1, at(1100, 150));
  EXPECT_EQ(clicks, 0);
  // Switched off while held: no click either.
  canvas->fingerDown(1, at(1100, 150));
  button->setInteractable(false);
  canvas->fingerUp(1, at(1100, 150));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiButton, HiddenOrInactiveElementsLetFingersThrough) {
  image->setEnabled(false);
  EXPECT_FALSE(canvas->fingerDown(1, at(1100, 150)));
  image->setEnabled(true);
  image->setRaycastTarget(false);
  EXPECT_FALSE(canvas->fingerDown(2, at(1100, 150)));
  image->setRaycastTarget(true);
  button->gameObject().setActive(false);
  EXPECT_FALSE(canvas->fingerDown(3, at(1100, 150)));
  button->gameObject().setActive(true);
  // A transparent image is still there for fingers.
  image->setColour({1, 1, 1, 0});
  EXPECT_TRUE(canvas->fingerDown(4, at(1100, 150)));
  canvas->fingerUp(4, at(1100, 150));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(build().empty());  // but not drawn
}

TEST_F(UiButton, ClicksReachABoundMethodAndATextOnTheButtonPassesTheFingerToIt) {
  Counter& counter = scene().create("Hud").add<Counter>();
  button->onClick.add(counter, &Counter::bump);
  GameObject& label = elementAt("Label", {0, 0}, {100, 40}, &button->gameObject());
  label.get<RectTransform>()->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  label.add<Image>();  // on top of the button's own image
  canvas->fingerDown(1, at(1100, 150));
  canvas->fingerUp(1, at(1100, 150));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter.clicks, 1);

  scene().destroy(counter.gameObject());
  engine.frame(1.0 / 60);
  canvas->fingerDown(1, at(1100, 150));
  canvas->fingerUp(1, at(1100, 150));  // the destroyed listener is skipped
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiButton, ACopiedButtonCallsTheCopyOfItsOwnParts) {
  GameObject& tmpl = scene().create("Template", &root());
  Counter& own = tmpl.add<Counter>();
  GameObject& knob = elementAt("Knob", {200, 200}, {100, 100}, &tmpl);
  knob.add<Image>();
  knob.add<Button>().onClick.add(own, &Counter::bump);

  GameObject& copy = scene().instantiate(tmpl, &root());
  copy.findChild("Knob")->get<RectTransform>()->setAnchoredPosition({500, 200});
  canvas->layout(1280, 720);
  canvas->fingerDown(1, at(500, 200));
  canvas->fingerUp(1, at(500, 200));
  EXPECT_EQ(copy.get<Counter>()->clicks, 1);
  EXPECT_EQ(own.clicks, 0);
}

TEST_F(UiButton, ACopyKeepsTheSettingsAndStartsWithNoFingerOnIt) {
  button->setSettings({.pressedColour = {1, 0, 0, 1}, .disabledColour = {0, 0, 1, 0.5f}});
  image->setColour({0.5f, 0.5f, 0.5f, 1});
  canvas->fingerDown(1, at(1100, 150));
  build();
  ASSERT_TRUE(button->isPressed());
  ASSERT_EQ(image->tint(), glm::vec4(1, 0, 0, 1));

  GameObject& copy = scene().instantiate(button->gameObject(), &root());
  const Button& twin = *copy.get<Button>();
  EXPECT_FALSE(twin.isPressed());
  EXPECT_EQ(copy.get<Image>()->tint(), glm::vec4(1.0f));  // not the template's pressed look
  EXPECT_EQ(copy.get<Image>()->colour(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(twin.settings().pressedColour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(twin.settings().disabledColour, glm::vec4(0, 0, 1, 0.5f));
  EXPECT_TRUE(twin.settings().interactable);
  EXPECT_FALSE(copy.get<RectTransform>()->laidOut());
}

TEST_F(UiButton, TwoFingersAtOnceDriveASliderAndAButton) {
  GameObject& s = elementAt("Throttle", {300, 100}, {400, 40});
  s.add<Image>();
  Slider& slider = s.add<Slider>(Slider::Settings{.maxValue = 10, .wholeNumbers = true});

  EXPECT_TRUE(canvas->fingerDown(7, at(200, 100)));  // a quarter along: 2.5 rounds to 3
  EXPECT_FLOAT_EQ(slider.value(), 3.0f);
  EXPECT_TRUE(canvas->fingerDown(8, at(1100, 150)));  // the other thumb on the button
  EXPECT_TRUE(canvas->fingerMove(7, at(400, 130)));   // drag on, a little off the bar: 7.5 rounds to 8
  EXPECT_TRUE(canvas->fingerUp(8, at(1100, 150)));
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(slider.value(), 8.0f);
  canvas->fingerMove(7, at(900, 100));  // past the end
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  canvas->fingerUp(7, at(900, 100));
  EXPECT_EQ(clicks, 1);  // the slider finger lifting never clicks the button
  EXPECT_EQ(canvas->fingerCount(), 0u);
}

}  // namespace
}  // namespace skytest
