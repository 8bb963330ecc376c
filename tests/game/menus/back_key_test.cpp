// Escape through the menus: each screen and dialog backs out one step, as its
// BACK or NO does, and the press is taken by the screen on top only. The mouse
// pointer shows while a screen is open.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "menus/main_menu_handler.h"
#include "platform/input/key.h"
#include "platform/ui/finger_cover.h"
#include "state/input_names.h"
#include "tests/game/menus/selection_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

class BackKey : public SelectionFixture {
 protected:
  // The key is held for two frames, so if the top screen closes in the first, the screen beneath
  // runs a frame with the key still down and must not take it as its own press. The two frames
  // after the release let the result settle before it is checked.
  void pressEscape() {
    input.pressKey(sky::Key::Escape);
    clock.frames(2);
    input.releaseKey(sky::Key::Escape);
    clock.frames(2);
  }
  // The save is prepared before the menu opens, so the menu starts from it.
  void openMainMenu() {
    asReturningPlayer();
    openMenu();
  }
};

// BackCase holds a function that takes a BackOut, and BackOut takes BackCase as its parameter
// type; this declaration breaks the circle.
class BackOut;

// One row: how to reach a screen, the screen that must then be on top, and the one a single press
// must uncover.
struct BackCase {
  const char* name;
  std::function<void(BackOut&)> open;  // through taps, to the screen on top
  const char* onTop;
  const char* under;  // what the back key leaves on the screen
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// The lambdas of the table are not members of the fixture, so the helpers they call are made
// public here; openMainMenu, for one, is protected in BackKey.
class BackOut : public BackKey, public testing::WithParamInterface<BackCase> {
 public:
  using BackKey::openMainMenu;
  using BackKey::openRobotSelection;
  using MenuFixture::saved;
  using MenuFixture::tap;
};

TEST_P(BackOut, OneStepAsItsBackButton) {
  const BackCase& c = GetParam();
  c.open(*this);
  // Fatal, since a press on any other screen would say nothing about this row.
  ASSERT_TRUE(shown(c.onTop));
  pressEscape();
  // Rows that stay in the same scene skip this wait. The others get up to five seconds to be back
  // in the game scene before the screens are looked at.
  if (scene().name() == "Loading") {  // the settings go back through the loading scene
    ASSERT_TRUE(clock.advanceUntil(5, [&] { return scene().name() == "GamePlay"; }));
  }
  clock.frames(2);
  EXPECT_FALSE(shown(c.onTop));
  EXPECT_TRUE(shown(c.under));
  EXPECT_FALSE(shown(names::kExitDialogue)) << "the press was the screen's, not the main menu's";
  EXPECT_EQ(log.count(kNonSkippableShown), 0);
}

// One step is not always the main menu: the graphics page goes back to the settings, robot
// selection to level selection, and the two purchase dialogs to robot selection. Each row opens
// its screen through taps, so the screens beneath are really there.
INSTANTIATE_TEST_SUITE_P(Table, BackOut,
                         testing::Values(BackCase{"Settings",
                                                  [](BackOut& t) {
                                                    t.openMainMenu();
                                                    t.tap(names::kSettingsButton);
                                                  },
                                                  names::kSettingsDialogue, names::kMainMenu},
                                         BackCase{"GraphicsPageToTheSettings",
                                                  [](BackOut& t) {
                                                    t.openMainMenu();
                                                    t.tap(names::kSettingsButton);
                                                    t.tap(names::kSettingsGraphicsButton);
                                                  },
                                                  names::kGraphicsPage, names::kSettingsDialogue},
                                         BackCase{"About",
                                                  [](BackOut& t) {
                                                    t.openMainMenu();
                                                    t.tap(names::kAboutButton);
                                                  },
                                                  names::kAboutUsDialogue, names::kMainMenu},
                                         BackCase{"LevelSelection",
                                                  [](BackOut& t) {
                                                    t.openMainMenu();
                                                    t.tap(names::kPlayButton);
                                                  },
                                                  names::kLevelSelection, names::kMainMenu},
                                         BackCase{"RobotSelection",
                                                  [](BackOut& t) { t.openRobotSelection(); },
                                                  names::kRobotSelection, names::kLevelSelection},
                                         BackCase{"NotEnoughCoins",
                                                  [](BackOut& t) {
                                                    // No coins are put in the save here, so Buy on the
                                                    // robot to the right ends in the refusal.
                                                    t.openRobotSelection();
                                                    t.tap(names::kRightArrow);
                                                    t.tap(names::kBuyButton);
                                                  },
                                                  names::kNotEnoughCoinsDialogue, names::kRobotSelection},
                                         BackCase{"BuyQuestionIsNo",
                                                  [](BackOut& t) {
                                                    t.openRobotSelection();
                                                    // The same taps as in the row above, but with coins
                                                    // enough they lead to the question instead. They are
                                                    // saved after the screen has opened and before Buy
                                                    // is tapped.
                                                    t.saved().setInt(MyPlayerPrefs::coins, 1000000);
                                                    t.tap(names::kRightArrow);
                                                    t.tap(names::kBuyButton);
                                                  },
                                                  names::kConfirmationDialogue, names::kRobotSelection}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKey, OnTheExitDialogueIsNoAndBringsNoSecondDialogue) {
  openMainMenu();
  // Here the back button is pressed as a named input rather than as the Escape key. The dialog
  // follows only after a delay, hence the long wait, which also covers the settling time.
  input.pressButton(input_names::kBack);
  clock.frames(1);
  input.releaseButton(input_names::kBack);
  clock.advance(MainMenuHandler::kExitDialogueDelay + sky::kUnbiddenSettleSeconds + 0.1);
  ASSERT_TRUE(shown(names::kExitDialogue));
  pressEscape();
  EXPECT_FALSE(shown(names::kExitDialogue));
  // A second dialog would come only after the same delay, so the check right after the press
  // cannot rule it out. Half a second is added to be past it.
  clock.advance(MainMenuHandler::kExitDialogueDelay + 0.5);
  EXPECT_FALSE(shown(names::kExitDialogue)) << "the press that closed it opened it again";
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(BackKey, OnTheRatePromptIsNotNow) {
  asReturningPlayer();
  // Written before the menu opens, for the prompt to be due on this visit; the wait then allows
  // one second beyond its delay.
  saved().setInt("RateIt", 3);
  openMenu();
  ASSERT_TRUE(clock.advanceUntil(MainMenuHandler::kRatePromptDelay + 1,
                                 [&] { return shown(names::kRateUsDialogue); }));
  pressEscape();
  EXPECT_FALSE(shown(names::kRateUsDialogue));
  EXPECT_TRUE(shown(names::kMainMenu));
  EXPECT_FALSE(shown(names::kExitDialogue));
}

TEST_F(BackKey, ThePointerShowsOnTheMenus) {
  // Hidden first, so that a visible pointer can only come from opening the menu.
  input.setCursorVisible(false);
  openMainMenu();
  EXPECT_TRUE(input.cursorVisible());
}

}  // namespace
}  // namespace skytest
