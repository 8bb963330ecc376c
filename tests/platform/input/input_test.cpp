/*
 * Feeds Input with hand-made SDL events and injected presses, then checks what it reports to
 * frames and to physics steps. Events only collect until a frame begins, which turns them into
 * held, down and up states; physics steps have their own edges, which wait until a step runs. A
 * small component records those step edges from inside the fixed updates. The fixture puts Input
 * into an engine as a service, so the usual order in a test is send, frame, then read.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "tests/platform/input/test_bindings.h"

namespace skytest {
namespace {

using namespace sky;

// Only the key code is filled in and the scancode stays zero, so these tests reach keys by code
// and not by position on the keyboard.
SDL_Event keyEvent(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event padButton(int32_t pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// SDL axis values are signed 16-bit, from -32768 to 32767, and a value outside that range would
// not survive the cast.
SDL_Event padAxis(int32_t pad, SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// In SDL the meaning of which depends on the type: a device index when a pad is added, but an
// instance id when it is removed.
SDL_Event padDevice(Uint32 type, int32_t which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

// Reads the per-step edges inside the physics steps, as the hero controller does.
struct StepReader : Component {
  // Set by the scene builder just after the component is added, before any step runs.
  Input* input = nullptr;
  // Raised before the edges are read, so the first step is number 1.
  int steps = 0;
  std::vector<int> jumpDownSteps;  // numbers of the steps that saw Jump go down
  std::vector<int> jumpUpSteps;
  std::vector<int> keyDownSteps;  // the same for the Q key
  // Runs after the step has read its edges, so a press made here can be seen by the next step at
  // the earliest.
  std::function<void(int step)> duringStep;
  void onFixedUpdate() override {
    ++steps;
    if (input->buttonDownForStep("Jump")) jumpDownSteps.push_back(steps);
    if (input->buttonUpForStep("Jump")) jumpUpSteps.push_back(steps);
    if (input->keyDownForStep(Key::Q)) keyDownSteps.push_back(steps);
    if (duringStep) duringStep(steps);
  }
};

struct InputFixture : testing::Test {
  Input input{testBindings()};  // outlives the engine
  Engine engine;
  StepReader* reader = nullptr;
  InputFixture() {
    engine.addService(input, ServicePhase::Input);
    // Runs on every load of the scene, so loading it again points reader at a new component whose
    // step count and lists start empty.
    engine.registerScene("Test", [this](Scene& s) {
      reader = &s.create("reader").add<StepReader>();
      reader->input = &input;
    });
    engine.loadScene("Test");
  }
  void send(const SDL_Event& e) { input.handleEvent(e); }
  // By default a frame lasts as long as one physics step; tests pass another time to get several
  // steps or none.
  void frame(double dt = Time::fixedDeltaTime) { engine.frame(dt); }
};

using InputEdges = InputFixture;
using InputSteps = InputFixture;
using InputMapping = InputFixture;
using InputPads = InputFixture;

// Bundles the three answers so that one comparison checks them together and a failure prints them
// all.
struct Seen {
  bool held, down, up;
  friend bool operator==(const Seen&, const Seen&) = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << " down " << s.down << " up " << s.up << "}";
}

TEST_F(InputEdges, HeldDownAndUpFollowTheFrames) {
  auto jump = [&] { return Seen{input.button("Jump"), input.buttonDown("Jump"), input.buttonUp("Jump")}; };
  auto space = [&] {
    return Seen{input.key(Key::Space), input.keyDown(Key::Space), input.keyUp(Key::Space)};
  };

  send(keyEvent(true, SDLK_SPACE));
  EXPECT_EQ(jump(), (Seen{false, false, false})) << "nothing shows before the frame reads it";
  frame();
  EXPECT_EQ(jump(), (Seen{true, true, false}));
  EXPECT_EQ(space(), (Seen{true, true, false}));
  send(keyEvent(true, SDLK_SPACE, /*repeat=*/true));
  frame();
  EXPECT_EQ(jump(), (Seen{true, false, false})) << "key repeat is not a new press";
  send(keyEvent(false, SDLK_SPACE));
  frame();
  EXPECT_EQ(jump(), (Seen{false, false, true}));
  EXPECT_EQ(space(), (Seen{false, false, true}));
  frame();
  EXPECT_EQ(jump(), (Seen{false, false, false}));
}

// A press let go before the frame that reads it counts as one press, held for that
// frame, whichever way it came in and however the taps follow one another.
TEST_F(InputEdges, TapInsideOneFrameIsHeldForThatFrame) {
  auto jump = [&] { return Seen{input.button("Jump"), input.buttonDown("Jump"), input.buttonUp("Jump")}; };
  const std::vector<std::pair<const char*, std::function<void(bool)>>> ways = {
      {"key", [&](bool down) { send(keyEvent(down, SDLK_SPACE)); }},
      {"pad button", [&](bool down) { send(padButton(0, SDL_CONTROLLER_BUTTON_A, down)); }},
      {"injected", [&](bool down) { down ? input.pressButton("Jump") : input.releaseButton("Jump"); }},
  };
  // The three ways run one after another on the same Input, so each must end with Jump fully at
  // rest.
  for (const auto& [way, set] : ways) {
    SCOPED_TRACE(way);
    auto tap = [&] {
      set(true);
      set(false);
    };
    tap();
    frame();
    EXPECT_EQ(jump(), (Seen{true, true, false}));
    // Only the keyboard way touches Space itself; the pad and the injected press hold the button
    // without any key.
    EXPECT_EQ(input.key(Key::Space), std::string_view(way) == "key");
    frame();
    EXPECT_EQ(jump(), (Seen{false, false, true}));
    frame();
    EXPECT_EQ(jump(), (Seen{false, false, false}));

    // Two taps in a row: the second is a new press, after the first one's release.
    tap();
    frame();
    tap();
    frame();
    // The first tap's release and the second tap's press fall into the same frame, so down and up
    // are both true while the button reads held.
    EXPECT_EQ(jump(), (Seen{true, true, true}));
    frame();
    EXPECT_EQ(jump(), (Seen{false, false, true}));

    // Held, then let go, pressed and let go again inside one frame: the new press counts too.
    set(true);
    frame();
    set(false);
    tap();
    frame();
    // The old hold ended and a new press began since the last frame, so both edges show even
    // though the button read held before and still does.
    EXPECT_EQ(jump(), (Seen{true, true, true}));
    frame();
    EXPECT_EQ(jump(), (Seen{false, false, true}));
    // Lets the up edge pass, so the next way starts with nothing pending.
    frame();
  }
}

TEST_F(InputEdges, ButtonStaysHeldWhileAnyOfItsInputsIsHeld) {
  send(keyEvent(true, SDLK_SPACE));
  send(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  // Jump now has three holders: a key, a pad button and an injected press. Letting go of two must
  // not produce an up edge.
  input.pressButton("Jump");
  frame();
  EXPECT_TRUE(input.buttonDown("Jump"));
  send(keyEvent(false, SDLK_SPACE));
  send(padButton(0, SDL_CONTROLLER_BUTTON_A, false));
  frame();
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_FALSE(input.buttonUp("Jump"));
  input.releaseButton("Jump");
  frame();
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_TRUE(input.buttonUp("Jump"));
}

TEST_F(InputEdges, PressMadeDuringAFrameShowsFromTheNextFrame) {
  // The press comes from inside a physics step, after this frame's input was already read, so it
  // must wait for the next frame.
  reader->duringStep = [&](int step) {
    if (step == 1) input.pressKey(Key::E);
  };
  frame();
  EXPECT_FALSE(input.key(Key::E));
  frame();
  EXPECT_TRUE(input.key(Key::E));
  EXPECT_TRUE(input.keyDown(Key::E));
}

TEST_F(InputEdges, FocusLostLetsGoOfKeysAndPads) {
  send(keyEvent(true, SDLK_w));
  send(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  frame();
  // Makes sure that W was really held, or the checks after the focus loss would prove nothing.
  ASSERT_EQ(input.axis("Vertical"), 1.0f);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(lost);
  frame();
  EXPECT_FALSE(input.key(Key::W));
  // Losing focus is reported as an ordinary release, so code waiting for an up edge still gets
  // one.
  EXPECT_TRUE(input.keyUp(Key::W));
  EXPECT_TRUE(input.buttonUp("Jump"));
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

// A full-screen advert covers the game: nothing reads while it is up, and no press
// made under it is reported once it goes, however few physics steps ran meanwhile.
TEST_F(InputEdges, ACoverHidesEverythingAndForgetsWhatWasPressedUnderIt) {
  send(keyEvent(true, SDLK_w));
  frame();
  ASSERT_EQ(input.axis("Vertical"), 1.0f);

  input.setCovered(true);
  EXPECT_EQ(input.axis("Vertical"), 0.0f) << "from the moment it covers, not the next frame";
  EXPECT_FALSE(input.key(Key::W));
  send(keyEvent(true, SDLK_p));
  send(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  input.pressKey(Key::Q);
  frame(Time::fixedDeltaTime / 4);  // no physics step: the step edges wait
  EXPECT_FALSE(input.button("Pause"));
  EXPECT_FALSE(input.buttonDown("Jump"));
  EXPECT_FALSE(input.keyDown(Key::Q));

  input.setCovered(false);
  // This frame is long enough for a physics step, which is where step edges kept from under the
  // cover would come out. The lists must stay empty.
  frame();
  EXPECT_EQ(reader->jumpDownSteps, std::vector<int>{});
  EXPECT_EQ(reader->keyDownSteps, std::vector<int>{});
  EXPECT_FALSE(input.buttonDown("Pause"));
  EXPECT_TRUE(input.button("Pause")) << "what is still held reads held";
  // W went down before the cover and was never let go, so the axis comes back without a new event.
  EXPECT_EQ(input.axis("Vertical"), 1.0f);
  send(keyEvent(false, SDLK_p));
  send(keyEvent(true, SDLK_r));
  frame();
  EXPECT_TRUE(input.buttonUp("Pause"));
  EXPECT_TRUE(input.buttonDown("Rocket")) << "a press after the cover is heard";
}

// The cover's own close key is heard by the cover alone, from a pad as from the keyboard.
TEST_F(InputEdges, TheCoverHearsItsOwnKeyThatTheGameUnderItDoesNot) {
  input.setCovered(true);
  send(padButton(0, SDL_CONTROLLER_BUTTON_BACK, true));
  frame();
  // The same press gives two answers while covered: this query hears it and the ordinary one does
  // not.
  EXPECT_TRUE(input.buttonDownUnderCover("Back"));
  EXPECT_FALSE(input.buttonDown("Back"));
  frame();
  EXPECT_FALSE(input.buttonDownUnderCover("Back")) << "once, in the frame it went down";
  // Back is bound to the pad and to Escape, so the pad must let go first for Escape to count as a
  // new press.
  send(padButton(0, SDL_CONTROLLER_BUTTON_BACK, false));
  frame();
  input.setCovered(false);
  send(keyEvent(true, SDLK_ESCAPE));
  frame();
  // The query is not limited to the time under a cover; without one it agrees with buttonDown.
  EXPECT_TRUE(input.buttonDownUnderCover("Back"));
  EXPECT_TRUE(input.buttonDown("Back"));
}

// Each case gives a list of frame times and the step, counted from the press, that must see it; 0
// means none may. In the third case four frames of 0.005 add up to one step of 0.02, so the press
// waits through three frames without a step, and the last frame runs the second step.
TEST_F(InputSteps, PressIsSeenByExactlyOneStepHoweverTheFramesFall) {
  struct Case {
    const char* name;
    std::vector<double> frames;  // the frames run after the press
    int steps;                   // physics steps they run
    int seenBy;                  // the step that sees the press
  };
  for (const Case& c : {Case{"one step a frame", {0.02, 0.02, 0.02}, 3, 1},
                        Case{"three steps in one frame", {0.06, 0.06}, 6, 1},
                        Case{"frames without a step first", {0.005, 0.005, 0.005, 0.005, 0.02}, 2, 1},
                        Case{"no step at all", {0.005, 0.005}, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // Gives each case a new reader with empty lists.
    engine.loadScene("Test");
    frame(0.02);  // settle the clock's debt: exactly one step
    // Steps before the press are left out of the count. If one has run, a seenBy of 1 means that
    // the list must be exactly {2}.
    const int before = reader->steps;
    send(keyEvent(true, SDLK_SPACE));
    input.pressKey(Key::Q);
    for (double dt : c.frames) frame(dt);
    EXPECT_EQ(reader->steps - before, c.steps);
    const std::vector<int> expected = c.seenBy ? std::vector<int>{before + c.seenBy} : std::vector<int>{};
    EXPECT_EQ(reader->jumpDownSteps, expected);
    EXPECT_EQ(reader->keyDownSteps, expected);
    send(keyEvent(false, SDLK_SPACE));
    input.releaseKey(Key::Q);
    // Long enough to run a step in every case, even the one where no step has seen the press yet.
    // The release must still come out once.
    frame(0.06);
    EXPECT_EQ(reader->jumpUpSteps.size(), 1u);
  }
}

TEST_F(InputSteps, PressDuringAStepIsSeenByTheNextStep) {
  reader->duringStep = [&](int step) {
    if (step == 2) input.pressButton("Jump");
  };
  frame(0.06);  // steps 1, 2, 3
  frame(0.02);  // step 4
  // Step 3 sees the press though it runs in the same frame as step 2, so step edges do not wait
  // for the next frame. Step 4 must not see it again.
  EXPECT_EQ(reader->jumpDownSteps, (std::vector<int>{3}));
}

TEST_F(InputMapping, KeyboardAndPadReachTheSameAxes) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    const char* axis;
    float expected;
  };
  // A stick at 6/10 of full is expected to read 0.5, which fits a dead zone of 0.2 rescaled
  // linearly: (0.6 - 0.2) / (1 - 0.2) = 0.5. At 1/10 it lies inside that zone and reads 0.
  const int full = 32767;
  for (const Case& c : {
           // Where several inputs meet, the larger is judged by size without its sign: a stick at
           // -1 beats another at 0.5. SDL counts a stick pushed up as negative, so the vertical
           // axis has to be turned round.
           Case{"D", {keyEvent(true, SDLK_d)}, "Horizontal", 1},
           Case{"A", {keyEvent(true, SDLK_a)}, "Horizontal", -1},
           Case{"left arrow", {keyEvent(true, SDLK_LEFT)}, "Horizontal", -1},
           Case{"A and D cancel", {keyEvent(true, SDLK_a), keyEvent(true, SDLK_d)}, "Horizontal", 0},
           Case{"W", {keyEvent(true, SDLK_w)}, "Vertical", 1},
           Case{"S", {keyEvent(true, SDLK_s)}, "Vertical", -1},
           Case{"left stick right", {padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, full)}, "Horizontal", 1},
           Case{"left stick pushed up reads up",
                {padAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32768)},
                "Vertical",
                1},
           Case{"stick inside the dead zone",
                {padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, full / 10)},
                "Horizontal",
                0},
           Case{"stick past the dead zone is rescaled",
                {padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -full * 6 / 10)},
                "Horizontal",
                -0.5f},
           Case{"key and stick: the larger wins",
                {keyEvent(true, SDLK_d), padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -full * 6 / 10)},
                "Horizontal",
                1},
           Case{"two pads: the larger wins",
                {padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, full * 6 / 10),
                 padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -full)},
                "Horizontal",
                -1},
           Case{"right stick does not move", {padAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, full)}, "Horizontal", 0},
       }) {
    SCOPED_TRACE(c.name);
    // Drops what the last case held; otherwise its keys and sticks would mix into this one.
    input.releaseAll();
    for (const SDL_Event& e : c.events) send(e);
    frame();
    EXPECT_NEAR(input.axis(c.axis), c.expected, 1e-3);
  }
}

TEST_F(InputMapping, KeyboardAndPadPressTheSameButtons) {
  struct Case {
    const char* name;
    SDL_Event press;
    const char* button;
  };
  for (const Case& c : {
           Case{"space", keyEvent(true, SDLK_SPACE), "Jump"},
           Case{"pad A", padButton(0, SDL_CONTROLLER_BUTTON_A, true), "Jump"},
           Case{"left ctrl", keyEvent(true, SDLK_LCTRL), "Fire"},
           Case{"pad X", padButton(0, SDL_CONTROLLER_BUTTON_X, true), "Fire"},
           Case{"right trigger pulled", padAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), "Fire"},
           Case{"left trigger pulled", padAxis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000), "Rocket"},
           Case{"pad B", padButton(0, SDL_CONTROLLER_BUTTON_B, true), "PickUp"},
           Case{"pad start", padButton(0, SDL_CONTROLLER_BUTTON_START, true), "Pause"},
           Case{"escape", keyEvent(true, SDLK_ESCAPE), "Back"},
           Case{"a phone's back button", keyEvent(true, SDLK_AC_BACK), "Back"},
           Case{"pad back", padButton(0, SDL_CONTROLLER_BUTTON_BACK, true), "Back"},
       }) {
    SCOPED_TRACE(c.name);
    input.releaseAll();
    // Lets the release be read first. Neighbouring cases share a button, as space and pad A do for
    // Jump, and the second must show a fresh down edge.
    frame();
    send(c.press);
    frame();
    EXPECT_TRUE(input.buttonDown(c.button));
    EXPECT_TRUE(input.button(c.button));
  }
  input.releaseAll();
  // About a quarter of the trigger's travel, against more than nine tenths for the 30000 used
  // above.
  send(padAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000));
  frame();
  EXPECT_FALSE(input.button("Fire")) << "a trigger barely touched does not fire";
}

TEST_F(InputMapping, KeysAreReadDirectlyToo) {
  for (SDL_Keycode sym : {SDLK_q, SDLK_e, SDLK_LSHIFT, SDLK_F12}) {
    send(keyEvent(true, sym));
  }
  frame();
  for (Key k : {Key::Q, Key::E, Key::LeftShift, Key::F12}) EXPECT_TRUE(input.keyDown(k)) << keyName(k);
  EXPECT_FALSE(input.key(Key::W));
  EXPECT_EQ(keyFromName("Left Shift"), Key::LeftShift);
  // The lower-case spelling must find the key too, while a name that matches none gives
  // Key::Unknown instead of failing.
  EXPECT_EQ(keyFromName("f12"), Key::F12);
  EXPECT_EQ(keyFromName("nonsense"), Key::Unknown);
}

TEST_F(InputMapping, LookAxesCarryThisFramesDragAndTheRightStick) {
  input.addAxisDelta("Horizontal_Touch", 12);
  // Deltas given before the same frame add up: 12 - 2 = 10.
  input.addAxisDelta("Horizontal_Touch", -2);
  input.addAxisDelta("Vertical_Touch", 5);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal_Touch"), 10);
  EXPECT_FLOAT_EQ(input.axis("Vertical_Touch"), 5);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal_Touch"), 0) << "a drag counts for one frame";

  send(padAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  send(padAxis(0, SDL_CONTROLLER_AXIS_RIGHTY, -32768));
  // The pad rate is per second, so a full stick adds the rate times the frame's length. The 0.02
  // here must match the frame run next, and the frame of 0.01 after it gives half.
  const float perFrame = input.map().axis("Horizontal_Touch")->padRate * 0.02f;
  frame(0.02);
  EXPECT_NEAR(input.axis("Horizontal_Touch"), perFrame, 1e-3);
  EXPECT_NEAR(input.axis("Vertical_Touch"), perFrame, 1e-3) << "stick pushed up looks up";
  frame(0.01);
  EXPECT_NEAR(input.axis("Horizontal_Touch"), perFrame / 2, 1e-3) << "the stick turns by time, not by frames";
}

TEST_F(InputMapping, InjectedAxisMeetsTheKeysAndBadValuesReadZero) {
  input.setAxis("Horizontal", 0.4f);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.4f);
  // A fully pressed key gives -1, which is larger in size than the injected 0.4, so the key wins.
  input.pressKey(Key::A);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1);
  input.releaseKey(Key::A);
  input.setAxis("Horizontal", 3);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1) << "clamped";
  log::LogCapture log;
  // A value that is not a number must read as 0 and leave one warning that names the axis.
  input.setAxis("Horizontal", NAN);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(log.count("Horizontal", log::Level::Warn), 1);
}

TEST_F(InputMapping, KeyboardSmoothingWhenTheBindingAsksForIt) {
  InputMap map = testBindings();
  // Points into the local copy of the map, so the changes reach Input only through setMap.
  AxisBinding* h = map.axis("Horizontal");
  h->sensitivity = 3;
  h->gravity = 5;
  input.setMap(map);
  struct Step {
    const char* what;
    std::function<void()> act;
    float expected;
  };
  // With frames of 0.1 the axis climbs by 3 * 0.1 = 0.3 while the key is held and falls by 5 * 0.1
  // = 0.5 after it is let go: 0.6 drops to 0.1, then stops at 0 instead of passing it. On reversal
  // the 0.3 is dropped at once, so the axis lands on -0.3 and not on 0.
  for (const Step& s :
       {Step{"D held", [&] { input.pressKey(Key::D); }, 0.3f}, Step{"still held", [] {}, 0.6f},
        Step{"let go: gravity", [&] { input.releaseKey(Key::D); }, 0.1f}, Step{"back to rest", [] {}, 0.0f},
        Step{"D again", [&] { input.pressKey(Key::D); }, 0.3f},
        Step{"reverse snaps through 0",
             [&] {
               input.releaseKey(Key::D);
               input.pressKey(Key::A);
             },
             -0.3f}}) {
    SCOPED_TRACE(s.what);
    s.act();
    frame(0.1);
    EXPECT_NEAR(input.axis("Horizontal"), s.expected, 1e-4);
  }
}

TEST_F(InputMapping, ChangedMapTakesEffectAndUnknownNamesWarnOnce) {
  InputMap map = input.map();
  // Replaces the whole key list, so Space no longer reaches Jump.
  map.button("Jump")->keys = {Key::J};
  input.setMap(map);
  send(keyEvent(true, SDLK_SPACE));
  frame();
  EXPECT_FALSE(input.button("Jump"));
  send(keyEvent(true, SDLK_j));
  frame();
  EXPECT_TRUE(input.buttonDown("Jump"));

  // Rebinding while a key is held: the button is held, but was not just pressed.
  map.button("Fire")->keys = {Key::J};
  input.setMap(map);
  frame();
  // J is still down from the step before, so Fire becomes held through the new map alone.
  EXPECT_TRUE(input.button("Fire"));
  EXPECT_FALSE(input.buttonDown("Fire"));

  log::LogCapture log;
  EXPECT_FALSE(input.button("Hover"));
  EXPECT_FALSE(input.buttonDownForStep("Hover"));
  EXPECT_EQ(input.axis("Sideways"), 0);
  input.pressButton("Hover");
  // Three calls used this unknown name, two reads and an injected press, yet they share one
  // warning. Another unknown name gets its own.
  EXPECT_EQ(log.count("'Hover'", log::Level::Warn), 1);
  EXPECT_EQ(log.count("'Sideways'", log::Level::Warn), 1);
}

TEST(InputWithoutAMap, BindsNothingUntilTheGameHandsItsMapIn) {
  Input bare;
  log::LogCapture log;
  bare.handleEvent(keyEvent(true, SDLK_SPACE));
  // No engine runs here, so the test starts the frames itself.
  bare.beginFrame(0.02);
  EXPECT_TRUE(bare.key(Key::Space)) << "keys still read directly";
  EXPECT_FALSE(bare.button("Jump"));
  EXPECT_EQ(bare.axis("Horizontal"), 0);
  EXPECT_EQ(log.count("no button named 'Jump'", log::Level::Warn), 1);
  // Space has stayed down since the first event; no second press is sent after the map arrives.
  bare.setMap(testBindings());
  bare.beginFrame(0.02);
  EXPECT_TRUE(bare.button("Jump")) << "the held key holds the button bound to it";
}

TEST_F(InputPads, RemovedPadLetsGoOfItsSticksAndButtons) {
  // A pad needs no plugged-in event to count: its first axis or button event takes a slot. The ids
  // 3 and 8 show that they need not start at 0 or be consecutive.
  send(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  send(padAxis(8, SDL_CONTROLLER_AXIS_LEFTY, 32767));
  send(padButton(3, SDL_CONTROLLER_BUTTON_A, true));
  frame();
  ASSERT_EQ(input.padCount(), 2);
  ASSERT_EQ(input.axis("Horizontal"), 1.0f);
  ASSERT_TRUE(input.button("Jump"));

  send(padDevice(SDL_CONTROLLERDEVICEREMOVED, 3));
  frame();
  EXPECT_EQ(input.padCount(), 1);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_TRUE(input.buttonUp("Jump"));
  // A stick pulled down is positive in SDL and reads -1 on the vertical axis.
  EXPECT_EQ(input.axis("Vertical"), -1.0f) << "the other pad stays";

  send(padDevice(SDL_CONTROLLERDEVICEREMOVED, 3));   // again
  send(padDevice(SDL_CONTROLLERDEVICEREMOVED, 42));  // never seen
  // The button number lies beyond those SDL defines, and the pad was removed before. The count
  // must stay at 1 after this event.
  send(padButton(3, static_cast<SDL_GameControllerButton>(200), true));
  frame();
  EXPECT_EQ(input.padCount(), 1);
}

TEST_F(InputPads, PadPluggedInWithoutControllerSupportIsReportedNotOpened) {
  // The test depends on SDL's controller subsystem being off, so nothing run earlier in the same
  // process may leave it on.
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
  log::LogCapture log;
  send(padDevice(SDL_CONTROLLERDEVICEADDED, 0));
  frame();
  EXPECT_EQ(input.padCount(), 0);
  EXPECT_TRUE(log.contains("Game pad 0 plugged in"));
}

TEST_F(InputPads, MorePadsThanSlotsAreIgnoredWithOneWarning) {
  log::LogCapture log;
  // Two ids more than there are slots, and the event after the loop repeats one of them. That
  // makes three refused events but only one warning.
  for (int32_t pad = 0; pad < Input::kMaxPads + 2; ++pad) send(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 100));
  send(padAxis(Input::kMaxPads, SDL_CONTROLLER_AXIS_LEFTX, 100));
  EXPECT_EQ(input.padCount(), Input::kMaxPads);
  EXPECT_EQ(log.count("game pads", log::Level::Warn), 1);
}

}  // namespace
}  // namespace skytest
