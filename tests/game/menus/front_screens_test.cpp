// The settings, rate-us and about screens through the player's taps: the saved
// volumes on the sliders, a slider moved, the rate-us answers and the pages
// each button opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/main_menu_handler.h"
#include "platform/ui/finger_cover.h"
#include "platform/ui/slider.h"
#include "state/game_pages.h"
#include "state/my_player_prefs.h"
#include "tests/game/menus/menu_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

// Common ground for the suites below: MenuFixture supplies the store, the taps and the advert log,
// and this class adds the way to a slider, to the rate prompt and to the count of adverts.
class FrontScreens : public MenuFixture {
 protected:
  // The name must belong to an object in the current scene that carries a Slider, because both
  // lookups are dereferenced unchecked.
  sky::Slider& slider(const char* name) { return *scene().find(name)->get<sky::Slider>(); }
  // The rate prompt, with the adverts loaded behind it.
  void openRateUs() {
    asReturningPlayer();
    saved().setInt("RateIt", 3);  // the third opening of the menu asks
    openMenu();
    // Two spans have to pass: the delay before the prompt comes up, then the moment in which a
    // dialogue that opened by itself ignores taps. Without the second, the test's first tap on the
    // prompt would go by; the 0.1 steps past the edge.
    clock.advance(MainMenuHandler::kRatePromptDelay + sky::kUnbiddenSettleSeconds + 0.1);
    waitForAdvertsToLoad();
    // A failed ASSERT leaves only this helper, so the calling test still runs on; gtest also
    // requires the helper to return void.
    ASSERT_TRUE(shown(names::kRateUsDialogue));
  }
  // Counts from the log rather than from what is on the screen, so an advert that has already been
  // closed still counts.
  int fullScreenAdverts() const { return log.count(kInterstitialShown) + log.count(kRewardedVideoShown); }
};

// Both volumes differ from the defaults of 40% and 80%, so a screen that ignored the store could
// not pass. The last two reads make sure that setting up the sliders writes nothing different
// back; the fallback of -1 would expose a lost key.
TEST_F(FrontScreens, SettingsShowTheSavedVolumesAndLeaveThemStored) {
  saved().setFloat(MyPlayerPrefs::musicValue, 0.25f);
  saved().setFloat(MyPlayerPrefs::fxValue, 0.6f);
  openMenu();
  tap(names::kSettingsButton);
  ASSERT_TRUE(shown(names::kSettingsDialogue));
  EXPECT_FLOAT_EQ(slider(names::kMusicSlider).value(), 0.25f);
  EXPECT_FLOAT_EQ(slider(names::kSoundSlider).value(), 0.6f);
  EXPECT_EQ(textOf(names::kMusicValue), "25%");
  EXPECT_EQ(textOf(names::kSoundValue), "60%");
  EXPECT_FLOAT_EQ(saved().getFloat(MyPlayerPrefs::musicValue, -1), 0.25f);
  EXPECT_FLOAT_EQ(saved().getFloat(MyPlayerPrefs::fxValue, -1), 0.6f);
}

TEST_F(FrontScreens, AnEmptyStoreShowsTheDefaultVolumes) {
  openMenu();
  tap(names::kSettingsButton);
  EXPECT_EQ(textOf(names::kMusicValue), "40%");
  EXPECT_EQ(textOf(names::kSoundValue), "80%");
}

// One slider and what belongs to it: `key` is the stored volume the tap must change, `otherKey`
// the one it must leave alone, and `value` the name of the text beside the slider, not a number.
struct SliderCase {
  const char* name;
  const char* slider;
  const char* key;
  const char* otherKey;
  const char* value;
};

class VolumeSliders : public FrontScreens, public testing::WithParamInterface<SliderCase> {};

TEST_P(VolumeSliders, ATapOnTheMiddleSetsAndSavesHalfVolume) {
  const SliderCase& c = GetParam();
  // Neither starting volume is near one half, so a tap that did nothing fails in both rows.
  saved().setFloat(MyPlayerPrefs::musicValue, 0.1f);
  saved().setFloat(MyPlayerPrefs::fxValue, 0.9f);
  openMenu();
  // Read after the menu has opened, so that only the taps lie between this value and the
  // comparison below.
  const float other = saved().getFloat(c.otherKey, -1);
  tap(names::kSettingsButton);
  tap(c.slider);
  // The tolerance allows for where exactly the tap lands on the slider. The other volume gets no
  // such room, since nothing should have touched it.
  EXPECT_NEAR(saved().getFloat(c.key, -1), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(saved().getFloat(c.otherKey, -1), other);
  EXPECT_EQ(textOf(c.value), "50%");
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeSliders,
                         testing::Values(SliderCase{"Music", names::kMusicSlider, MyPlayerPrefs::musicValue,
                                                    MyPlayerPrefs::fxValue, names::kMusicValue},
                                         SliderCase{"Sound", names::kSoundSlider, MyPlayerPrefs::fxValue,
                                                    MyPlayerPrefs::musicValue, names::kSoundValue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontScreens, TheMusicSliderTurnsTheMenuMusicAtOnce) {
  openMenu();
  tap(names::kSettingsButton);
  tap(names::kMusicSlider);
  // Checked with no scene load or restart after the tap: both the manager's setting and the
  // playing source must have followed the slider already.
  EXPECT_NEAR(SoundManager::instance->musicValue, 0.5f, 0.01f);
  EXPECT_NEAR(SoundManager::instance->mm->volume(), 0.5f, 0.01f);
}

// The answer is stored as 1, which stops the prompt. A second tap must store 1 again, not count up
// to 2 or switch back to 0.
TEST_F(FrontScreens, NeverTwiceLeavesTheAnswerAtOne) {
  openRateUs();
  tap(names::kRateUsNeverButton);
  EXPECT_FALSE(shown(names::kRateUsDialogue));
  EXPECT_EQ(saved().getInt("RateUs", 0), 1);
  // After a never the prompt no longer comes by itself, so the test switches the closed dialogue
  // on by hand.
  anyNamed(names::kRateUsDialogue)->setActive(true);
  clock.frames(1);
  tap(names::kRateUsNeverButton);
  EXPECT_EQ(saved().getInt("RateUs", 0), 1);
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(fullScreenAdverts(), 0);
}

class NotNowAndDislike : public FrontScreens, public testing::WithParamInterface<const char*> {};

TEST_P(NotNowAndDislike, CloseWithAVideoAndStoreNothing) {
  openRateUs();
  tap(GetParam());
  EXPECT_FALSE(shown(names::kRateUsDialogue));
  EXPECT_EQ(log.count(kRewardedVideoShown), 1);
  closeAdvert();
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(saved().getInt("RateUs", -1), -1);
  EXPECT_TRUE(pages().empty());
  // The first prompt came at a count of 3 and left 4 behind. These visits open at 4, 5 and 6, and
  // 6 is the next multiple of three. Each visit waits out the delay because an opening left before
  // the prompt is due is not counted.
  for (int visit = 0; visit < 3; ++visit) {  // the prompt comes back three openings later
    openMenu();
    clock.advance(MainMenuHandler::kRatePromptDelay + 0.1);
  }
  EXPECT_TRUE(shown(names::kRateUsDialogue));
}

// The button's object name also serves as the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, NotNowAndDislike,
                         testing::Values(names::kRateUsNotNowButton, names::kRateUsDislikeButton),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(FrontScreens, RateNowOpensTheStorePageAfterAnInterstitial) {
  openRateUs();
  tap(names::kRateUsRateButton);
  EXPECT_FALSE(shown(names::kRateUsDialogue));
  EXPECT_EQ(log.count(kInterstitialShown), 1);
  // No time passes between the tap and these checks: the page is requested while the advert is
  // still up, unlike the main menu's rate button, which waits for kLinkDelay first.
  EXPECT_TRUE(advertShown());
  EXPECT_EQ(pages(), std::vector<std::string>{game_pages::kStorePage});
}

TEST_F(FrontScreens, RateUsInTheSettingsStopsThePromptWithoutOpeningAPage) {
  openMenu();
  tap(names::kSettingsButton);
  tap(names::kSettingsRateButton);
  EXPECT_EQ(saved().getInt("RateUs", 0), 1);
  EXPECT_TRUE(pages().empty());
  saved().setInt("RateIt", 3);
  openMenu();
  EXPECT_FALSE(shown(names::kRateUsDialogue));
}

// `screenButton` opens a screen from the main menu and `button` is then tapped on it. For
// ScreenPages `page` is the address expected, or null when nothing may open; BackToTheMenu puts
// the name of the screen's dialogue there instead.
struct PageCase {
  const char* name;
  const char* screenButton;
  const char* button;
  const char* page;
};

class ScreenPages : public FrontScreens, public testing::WithParamInterface<PageCase> {};

TEST_P(ScreenPages, EachButtonOpensItsPage) {
  const PageCase& c = GetParam();
  asReturningPlayer();
  openMenu();
  // With adverts ready to show, the checks for none at the end prove that the button asked for
  // none, not merely that none was available.
  waitForAdvertsToLoad();
  tap(c.screenButton);
  tap(c.button);
  // Comparing the whole list also catches a page opened twice or a second page beside the right
  // one.
  if (c.page)
    EXPECT_EQ(pages(), std::vector<std::string>{c.page});
  else
    EXPECT_TRUE(pages().empty());
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(fullScreenAdverts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenPages,
    testing::Values(
        PageCase{"SettingsPrivacy", names::kSettingsButton, names::kSettingsPrivacyButton,
                 game_pages::kPrivacyPolicyPage},
        PageCase{"Facebook", names::kAboutButton, names::kFacebookButton, game_pages::kFacebookPage},
        PageCase{"YouTube", names::kAboutButton, names::kYouTubeButton, game_pages::kYouTubePage},
        PageCase{"GooglePlus", names::kAboutButton, names::kGooglePlusButton, game_pages::kGooglePlusPage},
        PageCase{"Twitter", names::kAboutButton, names::kTwitterButton, game_pages::kTwitterPage},
        PageCase{"AboutPrivacy", names::kAboutButton, names::kAboutPrivacyButton,
                 game_pages::kPrivacyPolicyPage},
        PageCase{"MoreApps", names::kAboutButton, names::kMoreAppsButton, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class BackToTheMenu : public FrontScreens, public testing::WithParamInterface<PageCase> {};

// The loading scene must be current as soon as the tap returns. How long it stays is not fixed, so
// the clock then runs for up to five seconds until the game scene is current and its main menu
// shows. scene() is asked anew each time because the scene is replaced on the way.
TEST_P(BackToTheMenu, GoesThroughTheLoadingScene) {
  const PageCase& c = GetParam();
  openMenu();
  tap(c.screenButton);
  ASSERT_TRUE(shown(c.page));
  tap(c.button);
  EXPECT_EQ(scene().name(), "Loading");
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return scene().name() == "GamePlay" && shown(names::kMainMenu); }));
}

INSTANTIATE_TEST_SUITE_P(Table, BackToTheMenu,
                         testing::Values(PageCase{"Settings", names::kSettingsButton,
                                                  names::kSettingsBackButton, names::kSettingsDialogue},
                                         PageCase{"About", names::kAboutButton, names::kAboutBackButton,
                                                  names::kAboutUsDialogue}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
