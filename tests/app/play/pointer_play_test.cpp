// The pointer and the pad's back button as a player meets them: the mouse
// pointer hides in flight and shows over the pause dialog; a pad's B backs out
// of a menu's screen.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/key.h"
#include "state/hud_names.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

class PointerPlay : public PlayFixture {
 protected:
  bool shown(const char* name) { return screen().isShown(name); }
  // The ASSERT here leaves only this helper, not the test that called it, so after a missing
  // button the test runs on with the failure recorded.
  void tap(const char* button) {
    ASSERT_TRUE(pilot->controls().tap(button)) << button << " is not on the screen";
  }
  // Hands the input an SDL controller event as if a pad had sent it, then runs two frames so that
  // this half of the click is taken in before the next call. A full press is padB(true) followed
  // by padB(false).
  void padB(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 0;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input.handleEvent(e);
    clock.frames(2);
  }
};

TEST_F(PointerPlay, HiddenInFlightShownOverThePause) {
  openLevel(3);
  startPilot();
  ASSERT_TRUE(clock.advanceUntil(40, [&] { return shown(hud_names::kFlyButton); })) << log();
  // From here the test gives the input itself. The pilot's controls stay in use, since tap() still
  // goes through them.
  stopPilot();
  clock.frames(2);
  EXPECT_FALSE(input.cursorVisible()) << "in flight";
  input.pressKey(sky::Key::P);
  input.releaseKey(sky::Key::P);
  clock.frames(2);
  ASSERT_TRUE(shown(hud_names::kPauseDialogue));
  EXPECT_TRUE(input.cursorVisible()) << "over the pause dialog";
  // An advert takes every touch while it is up, so it has to go before Resume can be tapped.
  ASSERT_TRUE(closeAdvert());
  tap(hud_names::kResumeButton);
  clock.frames(2);
  EXPECT_FALSE(input.cursorVisible()) << "back in flight";
}

TEST_F(PointerPlay, APadsBBacksOutOfAScreen) {
  prefs->setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
  open("GamePlay");
  clock.frames(2);
  EXPECT_TRUE(input.cursorVisible()) << "on the main menu";
  tap(menu_names::kAboutButton);
  clock.frames(2);
  ASSERT_TRUE(shown(menu_names::kAboutUsDialogue));
  padB(true);
  padB(false);
  EXPECT_FALSE(shown(menu_names::kAboutUsDialogue));
  EXPECT_TRUE(clock.advanceUntil(5, [&] { return shown(menu_names::kMainMenu); }));
}

}  // namespace
}  // namespace skytest
