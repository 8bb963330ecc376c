// The HUD's controls per level kind, pressed as a player presses them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input/joystick.h"
#include "platform/ui/rect_transform.h"
#include "state/input_names.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

namespace names = hud_names;

// The whole range the cases look at. Each control here is checked as shown or hidden, so one left
// out of the list would go unchecked in every level kind.
const char* const kEveryControl[] = {
    names::kJoystick,          names::kFlyButton,         names::kStaminaBar,
    names::kPauseButton,       names::kTimerBar,          names::kShieldButton,
    names::kLookPad,           names::kHealthBar,         names::kFireButton,
    names::kRocketButton,      names::kEquipWeaponButton, names::kCriminalCount,
    names::kCrosshair,         names::kPickUpButton,      names::kThirdPersonJoystick,
    names::kTargetLocked,      names::kScanner,           names::kMap,
    names::kCriminalCountPunch};

struct ControlSetCase {
  const char* name;
  int level;
  std::set<std::string> shown;  // every other control is hidden
};

// The set the other kinds are worked out from, and also what remains when the level kind is
// unknown.
const std::set<std::string> kCommon{names::kJoystick,    names::kFlyButton, names::kStaminaBar,
                                    names::kPauseButton, names::kTimerBar,  names::kShieldButton,
                                    names::kLookPad,     names::kHealthBar, names::kMap};

// The set is passed by value, so the caller's set is left as it was. Names are added before others
// are removed, so a name in both lists ends up absent.
std::set<std::string> with(std::set<std::string> set, std::initializer_list<const char*> more,
                           std::initializer_list<const char*> less = {}) {
  for (const char* m : more) set.insert(m);
  for (const char* l : less) set.erase(l);
  return set;
}

// Must stay below kCommon: globals in one file are initialised from top to bottom, and this one
// copies it.
const std::set<std::string> kShootingSet =
    with(kCommon, {names::kFireButton, names::kRocketButton, names::kEquipWeaponButton, names::kCriminalCount,
                   names::kCrosshair});

class ControlSets : public HudFixture, public testing::WithParamInterface<ControlSetCase> {};

TEST_P(ControlSets, ShowTheControlsOfTheLevelsKind) {
  const ControlSetCase& c = GetParam();
  play(c.level);
  // Until the objective is accepted nothing may be on screen, not even the common controls.
  for (const char* control : kEveryControl) EXPECT_FALSE(isOn(control)) << control << " before the objective";
  start();
  EXPECT_FALSE(isOn(names::kObjectiveDialogue));
  EXPECT_FALSE(hud->isGamePaused());
  // Compares both ways, so a control that is shown without being listed fails as surely as one
  // that is missing.
  for (const char* control : kEveryControl) EXPECT_EQ(isOn(control), c.shown.count(control) == 1) << control;
}

// Fighting swaps most of the common set: of its nine controls five go and two come, which leaves
// six. The contract level drops two of the fourteen shooting controls and keeps twelve.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlSets,
    testing::Values(ControlSetCase{"Shooting", 1, kShootingSet}, ControlSetCase{"Rescue", 3, kCommon},
                    ControlSetCase{"Dual", 8, kShootingSet},
                    ControlSetCase{"ContractShootingLosesEquipAndTimer", 17,
                                   with(kShootingSet, {}, {names::kEquipWeaponButton, names::kTimerBar})},
                    ControlSetCase{"Fighting", 11,
                                   with(kCommon, {names::kThirdPersonJoystick, names::kCriminalCountPunch},
                                        {names::kJoystick, names::kFlyButton, names::kStaminaBar,
                                         names::kShieldButton, names::kTimerBar})}),
    [](const testing::TestParamInfo<ControlSetCase>& info) { return std::string(info.param.name); });

TEST_F(HudFixture, AnUnknownLevelKindSetsNoFlag) {
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 1;
  // Uses load() instead of play(), so that the case can step in before the level's real kind is
  // set.
  load();
  clock.frames(1);  // before the level handler announces the kind
  hud = GpUiManager::instance.get();
  // 0 and 5 are both unknown kinds. Neither may add a control, so the common set is all that
  // shows.
  hud->SetLevelType(0);
  hud->SetLevelType(5);
  hud->ShowControls(*hud->objectiveDialogue);
  for (const char* control : kEveryControl) EXPECT_EQ(isOn(control), kCommon.count(control) == 1) << control;
}

TEST_F(HudFixture, APickUpSpotStopsTheRobotAndOffersThePickUp) {
  play(3);
  start();
  auto* stick = scene().find(names::kJoystick)->get<sky::Joystick>();
  auto* base = scene().find(names::kJoystick)->get<sky::RectTransform>();
  // This finger stays down until the last line of the case. The stick must therefore be released
  // by the HUD itself, not by the finger lifting.
  canvases.fingerDown(3, skytest::centreOf(engine, names::kJoystick));
  ASSERT_TRUE(stick->held());
  base->setAnchoredPosition({400, 300});  // dragged away by a floating stick
  take();

  // Has to undo both things set up above: let go of the held stick and bring its base back from
  // (400, 300) to its place at (190, 190).
  hud->ManagePickUp();
  EXPECT_EQ(take(), (std::vector<std::string>{kDisableJoyStick, kStopFlying}));
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(base->settings().anchoredPosition, glm::vec2(190, 190));
  for (const char* gone : {names::kJoystick, names::kFlyButton, names::kStaminaBar})
    EXPECT_FALSE(isOn(gone)) << gone;
  EXPECT_TRUE(hud->inPickingPosition());

  // Paused and resumed at the spot: the pick-up button stays.
  clock.frames(1);
  // Resuming puts controls back on screen, and the pick-up button has to be among them while the
  // robot is still at the spot.
  tap(names::kPauseButton);
  tap(names::kResumeButton);
  clock.frames(1);
  EXPECT_TRUE(isOn(names::kPickUpButton));

  tap(names::kPickUpButton);
  EXPECT_EQ(take(), std::vector<std::string>{kPickUp});
  EXPECT_FALSE(isOn(names::kPickUpButton));
  // The button above only asks for the lift; this call reports it done and gives the flight
  // controls back.
  hud->HasPickedUp();
  for (const char* back : {names::kJoystick, names::kFlyButton, names::kStaminaBar})
    EXPECT_TRUE(isOn(back)) << back;
  EXPECT_FALSE(hud->inPickingPosition());
  canvases.fingerUp(3, {0, 0});
}

TEST_F(HudFixture, ButtonsRaiseTheirChannelsByFingerAndByKey) {
  play(1);
  start();
  take();
  tap(names::kFlyButton);
  tap(names::kFlyButton);
  // Each press inverts the flag, so two taps cancel out and the key press after them sets it. The
  // channel is raised all three times.
  EXPECT_FALSE(GameConstants::flying_check);  // inverted twice
  press(input_names::kFly);
  EXPECT_TRUE(GameConstants::flying_check);
  tap(names::kRocketButton);
  press(input_names::kRocket);
  tap(names::kEquipWeaponButton);
  EXPECT_EQ(take(), (std::vector<std::string>{kFly, kFly, kFly, kRocket, kRocket, kEquip}));

  // The rocket button waits for the launcher.
  hud->setRocketLauncherButton(false);
  tap(names::kRocketButton);
  press(input_names::kRocket);
  EXPECT_TRUE(take().empty());
  hud->setRocketLauncherButton(true);
  tap(names::kRocketButton);
  EXPECT_EQ(take(), std::vector<std::string>{kRocket});

  // Keys do nothing while their button is off screen.
  hud->HideControls();
  clock.frames(1);
  press(input_names::kFly);
  press(input_names::kRocket);
  EXPECT_TRUE(take().empty());
}

TEST_F(HudFixture, TheFireButtonIsHeldAndLetGo) {
  play(1);
  start();
  take();
  const glm::vec2 at = skytest::centreOf(engine, names::kFireButton);
  canvases.fingerDown(4, at);
  // Three frames with the finger down and a single "fire on": the channel tells of changes, not of
  // each frame held.
  clock.frames(3);
  EXPECT_EQ(take(), std::vector<std::string>{"fire on"});
  canvases.fingerMove(4, at + glm::vec2(300, 0));  // slides off: still firing
  // Lifted 300 to the side of the button, yet it still ends the fire. A finger that slid off would
  // otherwise leave the gun firing.
  canvases.fingerUp(4, at + glm::vec2(300, 0));
  EXPECT_EQ(take(), std::vector<std::string>{"fire off"});

  // Two thumbs on it: it fires until the last one lifts.
  canvases.fingerDown(4, at);
  canvases.fingerDown(5, at + glm::vec2(20, 0));
  canvases.fingerUp(4, at);
  // The first thumb has already lifted here, so a "fire off" in this list would mean the second
  // one was forgotten.
  EXPECT_EQ(take(), std::vector<std::string>{"fire on"});
  canvases.fingerUp(5, at);
  EXPECT_EQ(take(), std::vector<std::string>{"fire off"});

  input.pressButton(input_names::kFire);
  // Unlike a finger, the key is given frames to run before its effect is read, both on the press
  // and on the release.
  clock.frames(3);
  EXPECT_EQ(take(), std::vector<std::string>{"fire on"});
  input.releaseButton(input_names::kFire);
  clock.frames(1);
  EXPECT_EQ(take(), std::vector<std::string>{"fire off"});

  // Held when an advert covers the screen: the gun stops, and stays stopped once the
  // key is let go under the advert.
  input.pressButton(input_names::kFire);
  clock.frames(2);
  // The cover alone must stop the gun, as the key is still down. Letting go beneath it and
  // uncovering again then add nothing, which leaves one "on" and one "off" in all.
  input.setCovered(true);
  clock.frames(1);
  input.releaseButton(input_names::kFire);
  clock.frames(1);
  input.setCovered(false);
  clock.frames(2);
  EXPECT_EQ(take(), (std::vector<std::string>{"fire on", "fire off"}));

  // Held when the level ends: the gun stops with the button.
  canvases.fingerDown(4, at);
  hud->ShowLevelCompleteDialogue();
  // "fire off" comes before the joystick and the flight are stopped.
  EXPECT_EQ(take(), (std::vector<std::string>{"fire on", "fire off", kDisableJoyStick, kStopFlying}));
  // The finger lifts after the fire has already been ended, and must not report it a second time.
  canvases.fingerUp(4, at);
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace skytest
