// The back key and the pointer as a player meets them: the mouse pointer hides
// in flight and shows over the pause dialog; Escape or a pad's B backs out of
// the start's screens and the menus' as their NO or BACK does.

#include <SDL.h>
#include <gtest/gtest.h>

#include "ads/ad_package_screens.h"
#include "platform/input/key.h"
#include "state/hud_names.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "state/scene_names.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

class BackAndPointerPlay : public PlayFixture {
 protected:
  bool shown(const char* name) { return screen().isShown(name); }
  void tap(const char* button) {
    ASSERT_TRUE(pilot->controls().tap(button)) << button << " is not on the screen";
  }
  void escape() {
    input.pressKey(sky::Key::Escape);
    clock.frames(2);
    input.releaseKey(sky::Key::Escape);
    clock.frames(2);
  }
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

TEST_F(BackAndPointerPlay, HiddenInFlightShownOverThePause) {
  openLevel(3);
  startPilot();
  ASSERT_TRUE(clock.advanceUntil(40, [&] { return shown(hud_names::kFlyButton); })) << log();
  stopPilot();
  clock.frames(2);
  EXPECT_FALSE(input.cursorVisible()) << "in flight";
  input.pressKey(sky::Key::P);
  input.releaseKey(sky::Key::P);
  clock.frames(2);
  ASSERT_TRUE(shown(hud_names::kPauseDialogue));
  EXPECT_TRUE(input.cursorVisible()) << "over the pause dialog";
  ASSERT_TRUE(closeAdvert());
  tap(hud_names::kResumeButton);
  clock.frames(2);
  EXPECT_FALSE(input.cursorVisible()) << "back in flight";
}

// Over the pause a pad's B resumes, as Esc and the pause keys do, and only once.
TEST_F(BackAndPointerPlay, APadsBOverThePauseResumes) {
  openLevel(3);
  startPilot();
  ASSERT_TRUE(clock.advanceUntil(40, [&] { return shown(hud_names::kFlyButton); })) << log();
  stopPilot();
  escape();
  ASSERT_TRUE(shown(hud_names::kPauseDialogue));
  ASSERT_TRUE(closeAdvert());
  padB(true);
  padB(false);
  EXPECT_FALSE(shown(hud_names::kPauseDialogue));
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
  escape();
  ASSERT_TRUE(shown(hud_names::kPauseDialogue)) << "Esc in flight pauses";
  ASSERT_TRUE(closeAdvert());
  escape();
  EXPECT_FALSE(shown(hud_names::kPauseDialogue)) << "Esc over the pause resumes, and does not pause again";
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
}

TEST_F(BackAndPointerPlay, APadsBBacksOutOfAScreen) {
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

// Escape on the consent is DECLINE: on to the main menu with nothing saved.
TEST_F(BackAndPointerPlay, EscapeOnTheConsentDeclines) {
  open(scene_names::kConsent);
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(menu_names::kConsentDialogue); }));
  escape();
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(menu_names::kMainMenu); }));
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::ConsentDialouge, 0), 0);
}

// The advert package's screens: Escape is NO THANKS, then BACK TO THE GAME.
TEST_F(BackAndPointerPlay, EscapeThroughTheAdvertPackagesScreens) {
  open(scene_names::kAdPackageStart);
  clock.frames(2);
  ASSERT_EQ(engine.scene()->name(), scene_names::kAdPackageConsent);
  escape();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::result_gdpr, 0), AdPackageConsent::kRefused);
  ASSERT_EQ(engine.scene()->name(), scene_names::kAdPackageDemo);
  escape();
  EXPECT_EQ(engine.scene()->name(), scene_names::kLoading);
}

}  // namespace
}  // namespace skytest
