#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_service.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using UiDrawOrder = UiFixture;

std::vector<std::string> names(const UiDrawList& list) {
  std::vector<std::string> out;
  for (const UiDrawCommand& c : list.commands) out.push_back(c.source->gameObject().name);
  return out;
}

TEST_F(UiDrawOrder, DrawsBackToFrontInHierarchyOrderAndTheFrontOneTakesTheFinger) {
  root().add<Image>().setColour({0, 0, 0, 0.3f});  // a dim backdrop on the canvas itself
  GameObject& panel = elementAt("Panel", {640, 360}, {600, 400});
  panel.add<Image>();
  GameObject& title = elementAt("Title", {300, 350}, {200, 40}, &panel);
  title.add<Text>().setText("Paused");
  GameObject& close = elementAt("Close", {300, 200}, {100, 100}, &panel);
  close.add<Image>();
  GameObject& hidden = elementAt("Hidden", {300, 200}, {100, 100}, &panel);
  hidden.add<Image>();
  hidden.setActive(false);
  elementAt("Toast", {640, 600}, {300, 60}).add<Image>();

  build();
  EXPECT_EQ(names(list), (std::vector<std::string>{"Canvas", "Panel", "Title", "Close", "Toast"}));

  EXPECT_EQ(&canvas->raycast(at(640, 360))->gameObject(), &close);  // the child above its panel
  EXPECT_EQ(&canvas->raycast(at(400, 200))->gameObject(), &panel);  // the panel beside it
  EXPECT_EQ(&canvas->raycast(at(50, 50))->gameObject(), &root());   // the backdrop below all

  hidden.setActive(true);  // now the last child: drawn over Close and hit first
  build();
  EXPECT_EQ(names(list), (std::vector<std::string>{"Canvas", "Panel", "Title", "Close", "Hidden", "Toast"}));
  EXPECT_EQ(&canvas->raycast(at(640, 360))->gameObject(), &hidden);
}

// An on-screen stick's view of the canvas: everything it is told.
struct Stick : Component, PointerTarget {
  std::vector<std::string> heard;
  void pointerDown(const PointerEvent& e) override { heard.push_back("down " + std::to_string(e.fingerId)); }
  void pointerDrag(const PointerEvent& e) override {
    heard.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
  }
  void pointerUp(const PointerEvent& e) override { heard.push_back(e.releasedOver ? "up over" : "up away"); }
};

TEST_F(UiDrawOrder, AFingerStaysWithTheTargetItWentDownOnUntilItLifts) {
  GameObject& pad = elementAt("StickArea", {200, 200}, {300, 300});
  pad.add<Image>(Image::Settings{.colour = {1, 1, 1, 0}});  // invisible, still there for fingers
  Stick& stick = pad.add<Stick>();
  canvas->layout(1280, 720);

  EXPECT_TRUE(canvas->fingerDown(3, at(200, 200)));
  canvas->fingerMove(3, at(260, 200));
  canvas->fingerMove(3, at(900, 500));  // far outside: still the stick's
  canvas->fingerUp(3, at(900, 500));
  canvas->fingerDown(4, at(200, 200));
  canvas->fingerUp(4, at(210, 210));
  EXPECT_EQ(stick.heard,
            (std::vector<std::string>{"down 3", "drag 60", "drag 640", "up away", "down 4", "up over"}));

  stick.heard.clear();
  canvas->fingerDown(5, at(200, 200));
  canvas->setEnabled(false);  // the HUD goes away under a held finger: the stick lets go
  EXPECT_EQ(stick.heard, (std::vector<std::string>{"down 5", "up away"}));
  EXPECT_FALSE(canvas->fingerMove(5, at(210, 200)));
}

using CanvasServiceTest = UiFixture;

TEST_F(CanvasServiceTest, BuildsEveryCanvasInOrderEachFrameAndRoutesFingersTopDown) {
  CanvasService service(engine);
  engine.addService(service, ServicePhase::Draw);
  service.setWindowSize(1280, 720);

  elementAt("HudButton", {640, 360}, {200, 200}).add<Image>();
  Canvas& popup = scene().create("Popup").add<Canvas>(Canvas::Settings{.sortOrder = 5});
  GameObject& dialog = scene().create("Dialog", &popup.gameObject());
  dialog.add<RectTransform>().setSizeDelta({100, 100});
  dialog.add<Image>();
  Canvas& nested =
      scene().create("Inner", &dialog).add<Canvas>();  // part of the popup, not a canvas of its own
  nested.gameObject().add<Image>();
  canvas->setSettings({.sortOrder = 1});

  engine.frame(1.0 / 60);
  EXPECT_EQ(service.canvases(), (std::vector<Canvas*>{canvas, &popup}));
  EXPECT_EQ(names(service.drawList()), (std::vector<std::string>{"HudButton", "Dialog", "Inner"}));
  EXPECT_EQ(service.drawList().windowWidth, 1280);

  EXPECT_TRUE(service.fingerDown(1, at(640, 360)));  // the popup is on top
  EXPECT_FALSE(canvas->hasFinger(1));
  EXPECT_TRUE(popup.hasFinger(1));
  EXPECT_TRUE(service.fingerDown(2, at(560, 300)));  // beside the dialog: the HUD's
  EXPECT_TRUE(canvas->hasFinger(2));
  EXPECT_FALSE(service.fingerDown(3, at(100, 100)));  // nothing there: for the world
  EXPECT_TRUE(service.fingerMove(1, at(700, 300)));
  EXPECT_TRUE(service.fingerUp(1, at(700, 300)));
  EXPECT_FALSE(service.hasFinger(1));
  EXPECT_FALSE(service.fingerUp(3, at(100, 100)));

  popup.gameObject().setActive(false);
  engine.frame(1.0 / 60);
  EXPECT_EQ(names(service.drawList()), (std::vector<std::string>{"HudButton"}));
  engine.removeService(service);
}

}  // namespace
}  // namespace skytest
