/*
 * Drives an on-screen joystick through press, drag and lift, and checks both what the stick
 * reports itself and what arrives on the named input axes. The stick's own readings change at once
 * with each call, while an axis is read only after an engine frame has carried the value over.
 * Each test gets a fresh engine with one scene and one fixed stick of radius 100 and dead zone
 * 0.1, so an offset in pixels is also a percentage of the radius.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/log.h"
#include "tests/platform/input/test_bindings.h"

namespace skytest {
namespace {

using namespace sky;

constexpr glm::vec2 kCenter{200, 300};

struct JoystickFixture : testing::Test {
  // Members are destroyed in reverse order, so the engine, which has this object registered as a
  // service, goes first.
  Input input{testBindings()};  // outlives the engine
  Engine engine;
  Joystick* stick = nullptr;
  JoystickFixture() {
    engine.addService(input, ServicePhase::Input);
    // The builder fills the stick pointer when loadScene runs it, so the pointer is valid before a
    // test body starts.
    engine.registerScene("Test", [this](Scene& s) {
      stick = &s.create("Move").add<Joystick>(
          Joystick::Settings{.center = kCenter, .radius = 100, .deadZone = 0.1f});
    });
    engine.loadScene("Test");
  }
  void frame() { engine.frame(Time::fixedDeltaTime); }
};

using JoystickPad = JoystickFixture;
using JoystickAxes = JoystickFixture;

TEST_F(JoystickPad, KnobFollowsTheFingerWithinTheRadius) {
  struct Case {
    const char* name;
    glm::vec2 offset;  // from the centre, canvas pixels (y down)
    glm::vec2 value;
    glm::vec2 knob;  // offset of the knob from the centre
  };
  // The range left outside the dead zone is stretched back to 0..1: half the radius reads (0.5 -
  // 0.1) / 0.9 = 0.444, not 0.5.
  const float half = (0.5f - 0.1f) / 0.9f;
  // Each component of a unit vector at 45 degrees, about 0.707: a diagonal push is limited by its
  // length, so it never reads 1 on both axes.
  const float diagonal = std::sqrt(0.5f);
  // Canvas y grows downwards but the vertical value grows upwards, hence the flipped signs. The
  // offset {6, -6} is 8.5 pixels long, 0.085 of the radius, so it reads zero while the knob still
  // follows the finger.
  for (const Case& c : {
           Case{"right, half way", {50, 0}, {half, 0}, {50, 0}},
           Case{"up to the rim reads +1", {0, -100}, {0, 1}, {0, -100}},
           Case{"down", {0, 50}, {0, -half}, {0, 50}},
           Case{"beyond the rim is held to it", {300, 0}, {1, 0}, {100, 0}},
           Case{"diagonal beyond the rim",
                {200, 200},
                {diagonal, -diagonal},
                {100 * diagonal, 100 * diagonal}},
           Case{"inside the dead zone", {6, -6}, {0, 0}, {6, -6}},
           Case{"on the centre", {0, 0}, {0, 0}, {0, 0}},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(stick->press(kCenter));
    stick->drag(kCenter + c.offset);
    EXPECT_TRUE(stick->held());
    EXPECT_NEAR(stick->horizontal(), c.value.x, 1e-4);
    EXPECT_NEAR(stick->vertical(), c.value.y, 1e-4);
    EXPECT_NEAR(stick->knob().x, kCenter.x + c.knob.x, 1e-3);
    EXPECT_NEAR(stick->knob().y, kCenter.y + c.knob.y, 1e-3);
    // Without this the stick would still be held and the next case's press would be refused.
    stick->lift();
  }
}

TEST_F(JoystickPad, PressRefusedOffAFixedPadOrWhenAlreadyHeld) {
  // One pixel outside the radius is refused, while exactly 100 is accepted below: the rim belongs
  // to the pad.
  EXPECT_FALSE(stick->press(kCenter + glm::vec2{101, 0}));
  EXPECT_FALSE(stick->held());
  stick->drag(kCenter + glm::vec2{100, 0});  // no finger on it: nothing moves
  EXPECT_EQ(stick->value(), glm::vec2(0, 0));

  EXPECT_TRUE(stick->press(kCenter + glm::vec2{100, 0}));  // on the rim, and straight to full right
  EXPECT_NEAR(stick->horizontal(), 1, 1e-4);
  // The refused press must also leave the first finger's reading alone, although it landed on the
  // centre.
  EXPECT_FALSE(stick->press(kCenter)) << "a second finger";
  EXPECT_NEAR(stick->horizontal(), 1, 1e-4);
}

TEST_F(JoystickPad, FloatingPadStartsWhereTheFingerLands) {
  Joystick::Settings s = stick->settings();
  s.floating = true;
  stick->setSettings(s);
  // More than 700 pixels from the resting centre, where a fixed pad would refuse the press.
  const glm::vec2 far{900, 50};
  ASSERT_TRUE(stick->press(far));
  // The base moves under the finger, so the press itself reads zero and later drags are measured
  // from here.
  EXPECT_EQ(stick->base(), far);
  EXPECT_EQ(stick->value(), glm::vec2(0, 0));
  stick->drag(far + glm::vec2{-100, 0});
  EXPECT_NEAR(stick->horizontal(), -1, 1e-4);
  stick->lift();
  EXPECT_EQ(stick->base(), kCenter) << "drawn back at its resting place";
}

TEST_F(JoystickPad, LiftAndReleaseBothLetGo) {
  for (bool useRelease : {false, true}) {
    SCOPED_TRACE(useRelease ? "release" : "lift");
    stick->press(kCenter + glm::vec2{0, -100});
    frame();
    // The axis has to be seen at full first, or the zero after letting go would prove nothing.
    ASSERT_FLOAT_EQ(input.axis("Vertical"), 1);
    useRelease ? stick->release() : stick->lift();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->value(), glm::vec2(0, 0));
    EXPECT_EQ(stick->knob(), kCenter);
    // The stick is at zero at once, but the axis needs another frame to follow.
    frame();
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
  }
}

TEST_F(JoystickPad, StopMovementReadsZeroWhileSet) {
  stick->press(kCenter + glm::vec2{100, 0});
  stick->setStopMovement(true);
  frame();
  EXPECT_TRUE(stick->held());
  EXPECT_EQ(stick->value(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  // The finger is still tracked while movement is stopped, which is why clearing the flag gives -1
  // without another drag.
  stick->drag(kCenter + glm::vec2{-100, 0});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  stick->setStopMovement(false);
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), -1, 1e-4) << "back where the finger is";
}

TEST_F(JoystickPad, BadSettingsAreReportedAndReplaced) {
  log::LogCapture log;
  stick->setSettings({.center = kCenter, .radius = 0, .deadZone = 1.5f});
  EXPECT_EQ(stick->settings().radius, Joystick::Settings{}.radius);
  EXPECT_EQ(stick->settings().deadZone, Joystick::Settings{}.deadZone);
  // Each bad field is replaced by its default and reported on its own, so two bad fields give two
  // warnings.
  EXPECT_EQ(log.count("Joystick", log::Level::Warn), 2);
  stick->press(kCenter);
  // NaN compares unequal to everything, so the check below passes only if none of it reaches the
  // value.
  stick->drag(glm::vec2{NAN, NAN});
  EXPECT_EQ(stick->value(), glm::vec2(0, 0));
}

TEST_F(JoystickAxes, HeldJoystickMeetsTheKeyboardLargerMagnitudeWins) {
  stick->press(kCenter + glm::vec2{-50, 0});
  frame();
  const float half = (0.5f - 0.1f) / 0.9f;
  EXPECT_NEAR(input.axis("Horizontal"), -half, 1e-4);
  // The key gives +1 against the stick's -0.444 and wins outright; adding the two would give
  // 0.556.
  input.pressKey(Key::D);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
  input.releaseKey(Key::D);
  stick->lift();
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(JoystickAxes, JoystickWithoutAxisNamesKeepsToItself) {
  Joystick::Settings s = stick->settings();
  s.horizontalAxis.clear();
  s.verticalAxis.clear();
  stick->setSettings(s);
  // Nearly at the rim: the offset is 99 pixels long, so each axis of the stick reads about 0.7.
  ASSERT_TRUE(stick->press(kCenter + glm::vec2{70, -70}));
  frame();
  EXPECT_GT(stick->horizontal(), 0.5f);
  EXPECT_GT(stick->vertical(), 0.5f);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(JoystickAxes, SwitchedOffJoystickLetsGoAndCannotBePressed) {
  stick->press(kCenter + glm::vec2{100, 0});
  frame();
  stick->gameObject().setActive(false);
  frame();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_FALSE(stick->press(kCenter));
  // Switching back on does not bring the old touch back; it takes a new press.
  stick->gameObject().setActive(true);
  EXPECT_TRUE(stick->press(kCenter + glm::vec2{100, 0}));
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), 1, 1e-4);
}

TEST_F(JoystickAxes, TwoJoysticksWriteTheirOwnAxes) {
  // The radius is left at its default, and the press 100 pixels off centre reads full right only
  // if that default is 100.
  Joystick& fight = engine.scene()->create("Fight").add<Joystick>(
      Joystick::Settings{.center = {600, 300}, .horizontalAxis = "Horizontal", .verticalAxis = ""});
  stick->press(kCenter + glm::vec2{-100, 0});
  fight.press({700, 300});
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), -1, 1e-4) << "ties go to the one read first";
  stick->lift();
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), 1, 1e-4);
  // The object lives until the end of the next frame and can still write its axis there, so only
  // the second frame shows zero.
  engine.scene()->destroy(fight.gameObject());
  frame();  // gone at the end of this frame
  frame();
  EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(JoystickAxes, ACopyOfAHeldJoystickKeepsItsSettingsAndIsNotHeld) {
  // Set before copying to show that the flag is copied. It has to be cleared on both sticks before
  // the axes are read.
  stick->setStopMovement(true);
  ASSERT_TRUE(stick->press(kCenter + glm::vec2{-100, 0}));
  Joystick& copy = *engine.scene()->instantiate(stick->gameObject()).get<Joystick>();
  EXPECT_FALSE(copy.held());
  EXPECT_EQ(copy.settings().radius, 100);
  EXPECT_TRUE(copy.stopMovement());
  copy.setStopMovement(false);
  stick->setStopMovement(false);
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), -1, 1e-4) << "the copy writes nothing until pressed itself";
  stick->lift();
  ASSERT_TRUE(copy.press(kCenter + glm::vec2{100, 0}));
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), 1, 1e-4) << "through an input source of its own";
}

TEST_F(JoystickAxes, WorksWithoutAnInputService) {
  // The stick works out its value by itself; the service is needed only to pass it on to the axes.
  engine.removeService(input);
  EXPECT_TRUE(stick->press(kCenter + glm::vec2{100, 0}));
  EXPECT_NEAR(stick->horizontal(), 1, 1e-4);
  stick->lift();
}

}  // namespace
}  // namespace skytest
