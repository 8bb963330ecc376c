// The CONTROLS page through the player's taps and presses: a binding changed
// and used at once, a key in use swapped only when the player agrees, the
// look's sensitivity and invert, the reset, and everything kept over a restart.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/scenes/input_bindings.h"
#include "menus/saved_controls.h"
#include "missions/tutorial_handler.h"
#include "platform/ui/slider.h"
#include "state/controls_keys.h"
#include "state/controls_names.h"
#include "state/hud_names.h"
#include "state/input_names.h"
#include "state/my_player_prefs.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace names = controls_names;
namespace in = input_names;

// Builds the event by hand, so no pad has to be plugged in. The type and the state are set from
// the same flag, and the two must agree: a button going down is SDL_CONTROLLERBUTTONDOWN with
// SDL_PRESSED. The `{}` zeroes the other fields.
SDL_Event padButtonEvent(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The value is narrowed to Sint16, so callers must stay within -32768 to 32767; the 30000 and
// -32767 used below fit.
SDL_Event padAxisEvent(SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// A slider set by a finger tapped on its rectangle, `fraction` of the way along.
void tapSliderAlong(GameRun& run, const char* slider, float fraction) {
  // A frame runs first, so the rectangle is read after whatever the caller did last has had its
  // frame.
  run.clock.frames(1);
  const sky::UiRect r = run.engine.scene()->find(slider)->get<sky::RectTransform>()->rect();
  // For a slider at x 100 and 200 wide, a fraction of 0.9 taps at x 280, halfway down its height.
  // A fraction just inside 0 or 1 keeps the tap on the rectangle near its end.
  const glm::vec2 at{r.x + r.width * fraction, r.y + r.height / 2};
  run.canvases.fingerDown(1, at);
  run.canvases.fingerUp(1, at);
  run.clock.frames(2);
}

// The press helpers are public because the lambdas in the SwapCase table call them from outside
// the class; the rest is for the tests, which derive from it.
class ControlsPage : public MenuFixture {
 public:
  // A key, a pad's button or a stick pressed and let go, a frame each.
  void pressKey(sky::Key k) {
    // The frame between press and release gives the page one whole frame with the key down. The
    // key is up again on return, so a test that needs it held has to press and release it itself.
    input.pressKey(k);
    clock.frames(1);
    input.releaseKey(k);
    clock.frames(1);
  }
  void pressPad(SDL_GameControllerButton b) {
    input.handleEvent(padButtonEvent(b, true));
    clock.frames(1);
    input.handleEvent(padButtonEvent(b, false));
    clock.frames(1);
  }
  void pushStick(SDL_GameControllerAxis axis) {
    // 30000 is about nine tenths of the way over, a clear push. The stick must come back to 0, or
    // it would still be pushed in the steps that follow.
    input.handleEvent(padAxisEvent(axis, 30000));
    clock.frames(1);
    input.handleEvent(padAxisEvent(axis, 0));
    clock.frames(1);
  }

 protected:
  // The assertion leaves this helper alone, not the test that called it: after a failure here the
  // test runs on and its own checks fail too.
  void openControls() {
    asReturningPlayer();
    openMenu();
    tap(menu_names::kSettingsButton);
    tap(names::kSettingsControlsButton);
    ASSERT_TRUE(shown(names::kControlsPage));
  }
  // What a button shows.
  std::string captionOf(const char* name) {
    const sky::GameObject* button = scene().find(name);
    // A button that is not in the scene reads as an empty caption, so the comparison in the test
    // fails instead of the lookup crashing. A button that is found must have its Caption child.
    return button ? button->findChild("Caption")->get<sky::Text>()->settings().text : std::string();
  }
  std::string shows(std::string_view slot) { return captionOf(names::bindButton(slot).c_str()); }
  void tapSlot(std::string_view slot) { tap(names::bindButton(slot)); }
  // Reads the stored preference directly, under the prefix followed by the slot's name, so it
  // checks what was saved and not what the page shows.
  std::string savedBinding(std::string_view slot) {
    return prefs->getString(std::string(controls_keys::kBindPrefix) + std::string(slot), "");
  }
  // The right stick pushed up for one frame: how far the view is told to turn up.
  float padLookUp() {
    input.handleEvent(padAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -32767));  // pads report up as negative
    clock.frames(1);
    // Read while the stick is still pushed. The release and the frame after it then leave the axis
    // at rest, so the helper can be called again for a second measurement.
    const float up = input.axis(in::kVerticalTouch);
    input.handleEvent(padAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 0));
    clock.frames(1);
    return up;
  }
  void tapAlong(const char* slider, float fraction) { tapSliderAlong(*this, slider, fraction); }
};

TEST_F(ControlsPage, ARebindingIsSavedAndPlayedWithAtOnce) {
  openControls();
  EXPECT_EQ(shows("Jump.key"), "SPACE");
  tapSlot("Jump.key");
  EXPECT_EQ(shows("Jump.key"), "PRESS A KEY");
  pressKey(sky::Key::G);
  EXPECT_EQ(shows("Jump.key"), "G");
  EXPECT_EQ(savedBinding("Jump.key"), "g");
  // Pressed by hand and not through pressKey, which lets go before it returns: the jump button has
  // to be read while the key is down.
  input.pressKey(sky::Key::G);
  clock.frames(1);
  EXPECT_TRUE(input.button(in::kJump)) << "G jumps now";
  // G must be up before space is tried, or the held G would keep the jump on and hide what space
  // does.
  input.releaseKey(sky::Key::G);
  input.pressKey(sky::Key::Space);
  clock.frames(1);
  EXPECT_FALSE(input.button(in::kJump)) << "space no longer does";
  input.releaseKey(sky::Key::Space);
}

TEST_F(ControlsPage, TheWaitingButtonTappedAgainGivesUp) {
  openControls();
  tapSlot("Fly.key");
  tapSlot("Fly.key");
  // The second tap ended the wait, so this key is nobody's new binding: the slot keeps T and
  // nothing is saved for it.
  pressKey(sky::Key::G);
  EXPECT_EQ(shows("Fly.key"), "T");
  EXPECT_EQ(savedBinding("Fly.key"), "");
}

// Escape backs out of the page as BACK does, except while a slot waits for its
// key: then Escape is the key chosen, and the page stays.
TEST_F(ControlsPage, EscapeWhileWaitingIsTheKeyChosenAndOtherwiseBacksOut) {
  openControls();
  tapSlot("Shield.key");
  pressKey(sky::Key::Escape);
  EXPECT_EQ(shows("Shield.key"), "ESCAPE");
  EXPECT_TRUE(shown(names::kControlsPage)) << "the key chosen is no way out";
  clock.frames(2);
  // No slot waits now, so the same key closes the page, and by one step: the settings dialogue is
  // shown again.
  pressKey(sky::Key::Escape);
  EXPECT_FALSE(shown(names::kControlsPage));
  EXPECT_TRUE(shown(menu_names::kSettingsDialogue));
}

// One slot asking for an input that another slot holds. The press is a function because a key, a
// pad button and a stick arrive by different helpers.
struct SwapCase {
  const char* name;
  const char* slot;
  const char* holder;  // the slot that had the input
  std::function<void(ControlsPage&)> press;
  // The captions of the slot and of its holder before the swap; after it each must show the
  // other's.
  const char *before, *holderBefore;
};

// ControlsPage is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class KeyInUse : public ControlsPage, public testing::WithParamInterface<SwapCase> {};

// Makes the same request twice, refused first and then agreed to, so the second half also shows
// that the refusal left both slots usable.
TEST_P(KeyInUse, IsSwappedOnlyWhenThePlayerAgrees) {
  const SwapCase& c = GetParam();
  openControls();
  tapSlot(c.slot);
  c.press(*this);
  ASSERT_TRUE(shown(names::kSwapDialogue)) << "nothing asked before taking it";
  // While the question is open the slot is back to its old caption, not the prompt for a key.
  EXPECT_EQ(shows(c.slot), c.before);
  tap(names::kSwapNoButton);
  EXPECT_FALSE(shown(names::kSwapDialogue));
  EXPECT_EQ(shows(c.slot), c.before);
  EXPECT_EQ(shows(c.holder), c.holderBefore);

  // The refusal ended the wait, so the slot is tapped again before the input is pressed.
  tapSlot(c.slot);
  c.press(*this);
  tap(names::kSwapYesButton);
  // In the Key row Jump had SPACE and Fire had F; now Jump shows F and Fire shows SPACE. Neither
  // slot is left without an input.
  EXPECT_EQ(shows(c.slot), c.holderBefore);
  EXPECT_EQ(shows(c.holder), c.before);
  // Builds the map afresh from the saved preferences over the game's bindings and compares it with
  // the live one, so a swap that reached only the captions, only the save or only the Input fails.
  const sky::InputMap map = controlsInUse(*prefs, gameInputBindings());
  EXPECT_EQ(boundTo(input.map(), *findSlot(c.slot)), boundTo(map, *findSlot(c.slot))) << "the Input took it";
}

// The last two strings of each row are the game's default captions, the slot's first and the
// holder's second. A change to the default bindings has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyInUse,
    testing::Values(SwapCase{"Key", "Jump.key", "Fire.key", [](ControlsPage& p) { p.pressKey(sky::Key::F); },
                             "SPACE", "F"},
                    SwapCase{"MovementKey", "Shield.key", "Vertical.key+",
                             [](ControlsPage& p) { p.pressKey(sky::Key::W); }, "Q", "W"},
                    SwapCase{"PadButton", "Fly.pad", "Rocket.pad",
                             [](ControlsPage& p) { p.pressPad(SDL_CONTROLLER_BUTTON_Y); }, "LEFT SHOULDER",
                             "Y"},
                    SwapCase{"Stick", "Horizontal.pad", "Horizontal_Touch.pad",
                             [](ControlsPage& p) { p.pushStick(SDL_CONTROLLER_AXIS_RIGHTX); }, "LEFT X",
                             "RIGHT X"}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes one thing of each kind, a key, the invert and a slider, before the reset, so a reset
// that forgets one of them is caught.
TEST_F(ControlsPage, ResetBringsBackTheGamesBindingsAndLook) {
  openControls();
  tapSlot("Jump.key");
  pressKey(sky::Key::G);
  tap(names::kInvertLookButton);
  tapAlong(names::kPadLookSlider, 0.9f);
  tap(names::kResetControlsButton);
  EXPECT_EQ(shows("Jump.key"), "SPACE");
  EXPECT_EQ(captionOf(names::kInvertLookButton), "INVERT LOOK: OFF");
  const sky::InputMap defaults = gameInputBindings();
  // Compared with a fresh set of the game's bindings and not with fixed values, so new default
  // keys or rates need no change here.
  EXPECT_EQ(input.map().button(in::kJump)->keys, defaults.button(in::kJump)->keys);
  EXPECT_FLOAT_EQ(input.map().axis(in::kVerticalTouch)->padRate, defaults.axis(in::kVerticalTouch)->padRate);
  EXPECT_EQ(input.map().axis(in::kVerticalTouch)->invertPad, defaults.axis(in::kVerticalTouch)->invertPad);
}

TEST_F(ControlsPage, PadSensitivityAndInvertChangeTheLook) {
  openControls();
  // The look at the default sensitivity is the unit for both ratios below. It must be above 0, as
  // they divide by it and the sign shows the invert.
  const float before = padLookUp();
  ASSERT_GT(before, 0);
  tapAlong(names::kPadLookSlider, 0.99f);
  EXPECT_NEAR(padLookUp() / before, controls_keys::kLookHighest, 0.1f);
  tap(names::kInvertLookButton);
  // The sensitivity is still at its top, so the size stays and only the sign turns.
  EXPECT_NEAR(padLookUp() / before, -controls_keys::kLookHighest, 0.1f);
}

// The look set on the page, then a level played up to its controls.
class LookInPlay : public PlayFixture {
 protected:
  // Goes through the pilot's controls, so a scene must be open and the pilot made before the first
  // tap.
  void tap(const char* name) {
    clock.frames(1);
    ASSERT_TRUE(pilot->controls().tap(name)) << name << " is not on the screen";
    clock.frames(2);
  }
  void tapAlong(const char* slider, float fraction) { tapSliderAlong(*this, slider, fraction); }
  // A drag up over the level's look pad by `finger` (the mouse is finger 0): the look it adds.
  float dragLookUp(int finger) {
    const glm::vec2 from = centreOf(engine, hud_names::kLookPad) + glm::vec2(200, 0);
    canvases.fingerDown(finger, from);
    // Screen y grows downwards, so a drag up takes 40 away.
    canvases.fingerMove(finger, from - glm::vec2(0, 40));
    clock.frames(1);
    // The look is read while the finger is still down, in the frame that handled the move. Lifting
    // it and running another frame keeps this drag out of the next one.
    const float up = input.axis(in::kVerticalTouch);
    canvases.fingerUp(finger, from - glm::vec2(0, 40));
    clock.frames(1);
    return up;
  }
};

TEST_F(LookInPlay, MouseAndTouchSensitivityAndInvertChangeTheDrag) {
  prefs->setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
  open("GamePlay");
  ASSERT_TRUE(clock.advanceUntil(2, [&] { return screen().isShown(menu_names::kMainMenu); }));
  tap(menu_names::kSettingsButton);
  tap(names::kSettingsControlsButton);
  // The two sliders go to opposite ends, so a mix-up between mouse and touch shows as a large
  // difference.
  tapAlong(names::kMouseLookSlider, 0.01f);
  tapAlong(names::kTouchLookSlider, 0.99f);
  tap(names::kInvertLookButton);
  const LookSettings look = readLook(*prefs);
  ASSERT_TRUE(look.invert);

  openLevel(1);
  startPilot();
  ASSERT_TRUE(clock.advanceUntil(40, [&] { return screen().isShown(hud_names::kLookPad); })) << log();
  // The pilot stops before the drags, so it adds no look of its own to the axis read below.
  stopPilot();
  const float mouse = dragLookUp(sky::kMouseFinger);
  const float touch = dragLookUp(1);
  EXPECT_LT(touch, 0) << "inverted: a drag up looks down";
  EXPECT_LT(mouse, 0);
  // Both drags are 40 long, so whatever rate they share cancels out and the ratio is that of the
  // two settings. Both are negative, which makes the ratio positive.
  EXPECT_NEAR(touch / mouse, look.touch / look.mouse, 0.05f);
  EXPECT_GT(touch / mouse, 8) << "the touch drag turns the view faster than the mouse's";
}

TEST_F(LookInPlay, ARebindingIsShownOnTheHudAndFliesInPlay) {
  prefs->setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
  open("GamePlay");
  ASSERT_TRUE(clock.advanceUntil(2, [&] { return screen().isShown(menu_names::kMainMenu); }));
  tap(menu_names::kSettingsButton);
  tap(names::kSettingsControlsButton);
  tap(names::bindButton("Fly.key").c_str());
  input.pressKey(sky::Key::G);
  clock.frames(1);
  input.releaseKey(sky::Key::G);

  openLevel(1);
  startPilot();
  ASSERT_TRUE(clock.advanceUntil(40, [&] { return screen().isShown(hud_names::kFlyButton); })) << log();
  stopPilot();
  input.pressKey(sky::Key::Num9);  // the keyboard is the device in use
  clock.frames(2);
  input.releaseKey(sky::Key::Num9);
  const sky::GameObject* hint = scene().find(hud_names::kFlyButton)->findChild("KeyHint");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->get<sky::Text>()->settings().text, "G");
  // Taken as it stands, so the test need not know whether the robot is already flying. The old key
  // is tried first, while the flag should still be unchanged; the new key must then flip it.
  const bool before = GameConstants::flying_check;
  input.pressKey(sky::Key::T);
  clock.frames(3);
  input.releaseKey(sky::Key::T);
  clock.frames(3);
  EXPECT_EQ(GameConstants::flying_check, before) << "T no longer presses FLY";
  input.pressKey(sky::Key::G);
  clock.frames(3);
  input.releaseKey(sky::Key::G);
  clock.frames(3);
  EXPECT_NE(GameConstants::flying_check, before) << "G presses FLY";
}

TEST_F(ControlsPage, TheTutorialNamesTheKeysInUse) {
  openControls();
  tapSlot("Fly.key");
  pressKey(sky::Key::G);
  // The level is chosen before the scene opens; level 0 is the tutorial.
  GameConstants::currentLevel = 0;
  GameConstants::PlayLevel = true;
  open("GamePlay");
  clock.frames(2);
  const sky::GameObject* tutorial = anyNamed("Tutorial");
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->get<TutorialHandler>()->controlWords[0].fly, "G");
}

TEST_F(ControlsPage, EverySettingOfThePageSurvivesARestart) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "controls_restart.db";
  // A run that stopped halfway may have left its file behind, and its bindings would pass for
  // saved ones.
  std::filesystem::remove(file);
  const auto startOn = [&] {
    // As the game starts: the save read from its file, the bindings from the game's over the saved ones.
    auto interim = sky::Prefs::inMemory();
    // The order matters: the engine is moved to a store in memory before the old one is destroyed,
    // so it is not left pointing at it. The old store is closed before its file is opened again,
    // and the engine has the new one before the interim store goes out of scope.
    engine.setPrefs(*interim);
    prefs.reset();
    prefs = sky::Prefs::open(file).prefs;
    ASSERT_TRUE(prefs);
    engine.setPrefs(*prefs);
    input.setMap(controlsInUse(*prefs, gameInputBindings()));
  };
  startOn();
  openControls();
  tapSlot("Jump.key");
  pressKey(sky::Key::G);
  tapSlot("Fly.pad");
  pressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  tapAlong(names::kMouseLookSlider, 0.99f);
  tapAlong(names::kPadLookSlider, 0.01f);
  tap(names::kInvertLookButton);
  // The values are read back from the sliders, as a tap lands only near an end. The two checks
  // below make sure they are far from the default of 1, or finding them again would prove nothing.
  const float mouseSet = scene().find(names::kMouseLookSlider)->get<sky::Slider>()->value();
  const float padSet = scene().find(names::kPadLookSlider)->get<sky::Slider>()->value();
  ASSERT_GT(mouseSet, 2.5f);
  ASSERT_LT(padSet, 0.5f);

  // The live map goes back to the game's own bindings, so the G and the DPAD UP found below can
  // have come only from the file.
  input.setMap(gameInputBindings());
  startOn();
  EXPECT_EQ(input.map().button(in::kJump)->keys.front(), sky::Key::G);
  EXPECT_EQ(input.map().button(in::kFly)->padButtons.front(), sky::PadButton::DpadUp);
  const LookSettings look = readLook(*prefs);
  EXPECT_FLOAT_EQ(look.mouse, mouseSet);
  EXPECT_FLOAT_EQ(look.pad, padSet);
  // The touch slider was left alone, so it must still be at its default after the others were
  // saved.
  EXPECT_FLOAT_EQ(look.touch, 1);
  EXPECT_TRUE(look.invert);
  openControls();
  EXPECT_EQ(shows("Jump.key"), "G");
  EXPECT_EQ(shows("Fly.pad"), "DPAD UP");
  EXPECT_EQ(captionOf(names::kInvertLookButton), "INVERT LOOK: ON");
  EXPECT_FLOAT_EQ(scene().find(names::kMouseLookSlider)->get<sky::Slider>()->value(), mouseSet);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace skytest
