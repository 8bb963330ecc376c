// The on-screen stick driven through the canvas, as a finger would.

#include <gtest/gtest.h>

#include "platform/input/joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// Puts an invisible joystick and a counting button far apart on one canvas, so a test can give
// each its own finger. The stick's axis names are empty; the tests read the stick directly.
struct CanvasJoystick : UiFixture {
  Joystick* stick = nullptr;
  int clicks = 0;
  CanvasJoystick() {
    GameObject& pad = elementAt("Stick", {200, 200}, {300, 300});
    pad.add<Image>(Image::Settings{.colour = {1, 1, 1, 0}});  // an invisible touch area
    // The centre is in window pixels with y down, so 200 from the bottom becomes 520, the same
    // point as the pad's centre.
    stick = &pad.add<Joystick>(Joystick::Settings{
        .center = {200, 720 - 200}, .radius = 100, .horizontalAxis = "", .verticalAxis = ""});
    GameObject& fly = elementAt("Fly", {1100, 200}, {160, 160});
    fly.add<Image>();
    fly.add<Button>().onClick.add([this] { ++clicks; });
    // Building also lays out the canvas, so the rectangles are in place before the first finger.
    build();
  }
};

TEST_F(CanvasJoystick, AFingerOnTheStickDrivesItsAxesAndLiftingCentresThem) {
  EXPECT_TRUE(canvas->fingerDown(1, at(200, 200)));
  canvas->fingerMove(1, at(300, 200));  // full right
  EXPECT_NEAR(stick->horizontal(), 1.0f, 1e-4);
  EXPECT_NEAR(stick->vertical(), 0.0f, 1e-4);
  // Window y drops from 520 to 420, one full radius, yet up reads as +1.
  canvas->fingerMove(1, at(200, 300));  // full up
  EXPECT_NEAR(stick->vertical(), 1.0f, 1e-4);
  canvas->fingerUp(1, at(200, 300));
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->horizontal(), 0.0f);
  EXPECT_EQ(stick->vertical(), 0.0f);
}

TEST_F(CanvasJoystick, TheStickAndAButtonTakeTwoFingersAtOnce) {
  canvas->fingerDown(1, at(200, 200));
  canvas->fingerMove(1, at(100, 200));
  canvas->fingerDown(2, at(1100, 200));
  canvas->fingerUp(2, at(1100, 200));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(stick->horizontal(), -1.0f, 1e-4);  // still held by the first finger
  // Lets go without a lift from the canvas: the axis must still centre.
  stick->release();
  EXPECT_EQ(stick->horizontal(), 0.0f);
}

}  // namespace
}  // namespace skytest
