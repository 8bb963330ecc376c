// The main menu as the player meets it: what its first opening stores, the
// walk to the level selection, the back key's advert and exit dialogue, the
// delayed store pages, the rate prompt rule and the dialogues that come up by
// themselves letting a tap meant for the menu go by.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menus/main_menu_handler.h"
#include "platform/browser.h"
#include "platform/input/key.h"
#include "platform/ui/finger_cover.h"
#include "state/game_pages.h"
#include "state/input_names.h"
#include "state/my_player_prefs.h"
#include "tests/game/menus/menu_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

class MainMenu : public MenuFixture {
 protected:
  // Back pressed once by a returning player, before any advert has loaded.
  void openTheExitDialogue() {
    asReturningPlayer();
    openMenu();
    input.pressButton(input_names::kBack);
    clock.frames(1);
    input.releaseButton(input_names::kBack);
    clock.advance(MainMenuHandler::kExitDialogueDelay + sky::kUnbiddenSettleSeconds + 0.1);
    ASSERT_TRUE(shown(names::kExitDialogue));
  }
  // The menu on the screen long enough for the rate prompt, and the prompt long enough to take taps.
  void waitForTheRatePrompt() {
    clock.advance(MainMenuHandler::kRatePromptDelay + sky::kUnbiddenSettleSeconds + 0.1);
  }
  int fullScreenAdverts() const {
    return log.count(kNonSkippableShown) + log.count(kInterstitialShown) + log.count(kRewardedVideoShown);
  }
};

// after is the number expected in the store once the menu has opened. An empty stored means that
// the key was not there at all.
struct UnlockedCase {
  const char* name;
  std::optional<int> stored;
  int after;
};

class FirstOpening : public MenuFixture, public testing::WithParamInterface<UnlockedCase> {};

// The opening raises the number to at least 1 and does not lower it: nothing, 0 and -4 all become
// 1, while 5 stays 5.
TEST_P(FirstOpening, OpensTheFirstLevelAndKeepsLaterOnes) {
  if (GetParam().stored) saved().setInt(MyPlayerPrefs::LevelsUnlocked, *GetParam().stored);
  openMenu();
  ASSERT_TRUE(shown(names::kMainMenu));
  // The default of 0 is not an expected result, so a key that was not written fails the test.
  EXPECT_EQ(saved().getInt(MyPlayerPrefs::LevelsUnlocked, 0), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstOpening,
                         testing::Values(UnlockedCase{"EmptyStore", std::nullopt, 1},
                                         UnlockedCase{"StoredZero", 0, 1}, UnlockedCase{"StoredFive", 5, 5},
                                         UnlockedCase{"DamagedNegative", -4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera is checked by identity: the one that draws must be the menu's own, not merely one
// that is switched on.
TEST_F(MainMenu, OpensOverTheCityWithTheMenuMusicAndTheCoins) {
  saved().setInt(MyPlayerPrefs::coins, 275);
  openMenu();
  EXPECT_TRUE(shown("Environment"));
  EXPECT_EQ(drawnCamera(), anyNamed("MenuCamera"));
  EXPECT_TRUE(SoundManager::instance->mm->isPlaying());
  EXPECT_EQ(textOf(names::kMenuCoins), "275");
}

// Off: the menu asks for its banner while the scene is being switched on, before
// the advert manager's object is active and can be found, so no banner comes.
TEST_F(MainMenu, PutsUpTheTopBannerOnceOneHasLoaded) {
  asReturningPlayer();
  openMenu();
  waitForAdvertsToLoad();
  openMenu();
  EXPECT_EQ(log.count(kBannerShown), 1);
  EXPECT_EQ(ads.banner(), BannerPosition::Top);
}

// The flag must be set before the menu opens, as it decides which screen comes up. The city and
// its camera have to stay on although the main menu is off.
TEST_F(MainMenu, TheLevelSelectionOpensWithTheCityBehindIt) {
  GameConstants::TakeToSs = true;
  openMenu();
  EXPECT_FALSE(shown(names::kMainMenu));
  EXPECT_TRUE(shown("Environment"));
  EXPECT_TRUE(shown("MenuCamera"));
}

// The two tracks change places: the menu's stops and the selection's starts, so they do not play
// over each other.
TEST_F(MainMenu, PlayShowsTheLevelSelectionAndSwitchesTheMusic) {
  openMenu();
  tap(names::kPlayButton);
  EXPECT_TRUE(shown(names::kLevelSelection));
  EXPECT_TRUE(shown("LevelSelectionBackground"));
  EXPECT_FALSE(shown(names::kMainMenu));
  EXPECT_FALSE(SoundManager::instance->mm->isPlaying());
  EXPECT_TRUE(SoundManager::instance->ss->isPlaying());
  EXPECT_TRUE(shown("MenuCamera"));  // the city stays behind
}

// Follows one long press. The first advert comes at once and the dialogue after the delay. With
// the key still down, another advert follows, and after the release nothing more comes.
TEST_F(MainMenu, HoldingBackRepeatsTheAdvertAndTheExitDialogueEverySecond) {
  asReturningPlayer();
  openMenu();
  waitForAdvertsToLoad();
  input.pressButton(input_names::kBack);
  // The advert is up within two frames, while the dialogue is still waiting for its delay.
  clock.frames(2);
  EXPECT_EQ(log.count(kNonSkippableShown), 1);
  EXPECT_TRUE(advertShown());
  EXPECT_FALSE(shown(names::kExitDialogue));
  clock.advance(MainMenuHandler::kExitDialogueDelay);
  EXPECT_TRUE(shown(names::kExitDialogue));
  closeAdvert();  // the video has loaded again by the time it may be closed
  clock.advance(MainMenuHandler::kExitDialogueDelay + 0.1);
  EXPECT_EQ(log.count(kNonSkippableShown), 2) << "still held over the open dialogue";
  input.releaseButton(input_names::kBack);
  closeAdvert();
  // A video is ready again before the three seconds pass, so the count staying at 2 is due to the
  // released key and not to a lack of adverts.
  waitForAdvertsToLoad();
  clock.advance(3);
  EXPECT_EQ(log.count(kNonSkippableShown), 2);
  EXPECT_FALSE(advertShown());
  EXPECT_TRUE(shown(names::kExitDialogue));
}

TEST_F(MainMenu, AQuickTapOfEscapeOpensTheExitDialogueOnce) {
  asReturningPlayer();
  openMenu();
  waitForAdvertsToLoad();
  input.pressKey(sky::Key::Escape);
  input.releaseKey(sky::Key::Escape);  // let go before the next frame
  clock.frames(2);
  EXPECT_EQ(log.count(kNonSkippableShown), 1);
  closeAdvert();
  clock.advance(MainMenuHandler::kExitDialogueDelay + 0.1);
  EXPECT_TRUE(shown(names::kExitDialogue));
  clock.advance(3);
  EXPECT_EQ(log.count(kNonSkippableShown), 1);
}

// Adverts are loaded only once the dialogue is open, so one could be shown on "No". The count from
// before the tap then proves that none was.
TEST_F(MainMenu, NoClosesTheExitDialogueWithoutAnAdvert) {
  openTheExitDialogue();
  waitForAdvertsToLoad();
  const int before = fullScreenAdverts();
  tap(names::kExitNoButton);
  EXPECT_FALSE(shown(names::kExitDialogue));
  EXPECT_TRUE(shown(names::kMainMenu));
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(fullScreenAdverts(), before);
  EXPECT_FALSE(engine.quitRequested());
}

// The request to quit is there right after the tap, with no delay and no advert to wait for.
TEST_F(MainMenu, YesQuitsTheGame) {
  openTheExitDialogue();
  tap(names::kExitYesButton);
  EXPECT_TRUE(engine.quitRequested());
}

// interstitials is the number of adverts the tap must show, and delayed tells whether the page
// waits for kLinkDelay or opens at once.
struct LinkCase {
  const char* name;
  const char* button;
  const char* page;
  int interstitials;
  bool delayed;
};

class MenuLinks : public MenuFixture, public testing::WithParamInterface<LinkCase> {};

// The store pages give the advert a moment before the browser opens. The privacy page has no
// advert and is checked straight after the tap.
TEST_P(MenuLinks, OpenTheirPage) {
  const LinkCase& c = GetParam();
  asReturningPlayer();
  openMenu();
  waitForAdvertsToLoad();
  tap(c.button);
  EXPECT_EQ(log.count(kInterstitialShown), c.interstitials);
  // The advert must still be up at this point, not just have been logged.
  EXPECT_EQ(advertShown(), c.interstitials > 0);
  if (c.delayed) {
    EXPECT_TRUE(pages().empty()) << "opened before the advert had its moment";
    clock.advance(MainMenuHandler::kLinkDelay);
  }
  // Comparing the whole list also catches a page opened twice or a second page beside the right
  // one.
  EXPECT_EQ(pages(), std::vector<std::string>{c.page});
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuLinks,
    testing::Values(LinkCase{"MoreGames", names::kMoreGamesButton, game_pages::kDeveloperPage, 1, true},
                    LinkCase{"Rate", names::kRateButton, game_pages::kStorePage, 1, true},
                    LinkCase{"Privacy", names::kPrivacyButton, game_pages::kMainMenuPrivacyPage, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The waiting page belongs to the open menu. Going on to the level selection drops it, so the
// browser does not open over the next screen.
TEST_F(MainMenu, APageWaitingForItsMomentIsLostWhenTheMenuCloses) {
  openMenu();
  tap(names::kMoreGamesButton);
  tap(names::kPlayButton);
  clock.advance(1);
  EXPECT_TRUE(pages().empty());
}

TEST_F(MainMenu, EveryPageTheGameOpensIsSecure) {
  // The list is kept by hand. A page added to game_pages is checked only once it is named here as
  // well.
  for (const char* page :
       {game_pages::kStorePage, game_pages::kDeveloperPage, game_pages::kMainMenuPrivacyPage,
        game_pages::kPrivacyPolicyPage, game_pages::kFacebookPage, game_pages::kYouTubePage,
        game_pages::kGooglePlusPage, game_pages::kTwitterPage})
    EXPECT_TRUE(sky::Browser::isOpenable(page)) << page;
}

// rateUs is the stored answer and rateIt the count of openings, both empty when not saved.
// rateItAfter is the count the opening must leave behind.
struct RateRuleCase {
  const char* name;
  std::optional<int> rateUs, rateIt;
  bool prompts;
  int rateItAfter;
};

class RatePrompt : public MainMenu, public testing::WithParamInterface<RateRuleCase> {};

TEST_P(RatePrompt, ShowsEveryThirdOpeningUntilTheAnswerIsNever) {
  const RateRuleCase& c = GetParam();
  if (c.rateUs) saved().setInt("RateUs", *c.rateUs);
  if (c.rateIt) saved().setInt("RateIt", *c.rateIt);
  openMenu();
  waitForTheRatePrompt();
  EXPECT_EQ(shown(names::kRateUsDialogue), c.prompts);
  EXPECT_EQ(saved().getInt("RateIt", -1), c.rateItAfter);
}

// A missing count is taken as 1, so the first opening leaves 2. A count of -7 gives the result of
// 0: a prompt, then 1. The largest int leaves a remainder of 1 when divided by 3, so there is no
// prompt, and the count starts again at 1 instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Table, RatePrompt,
                         testing::Values(RateRuleCase{"FirstEver", std::nullopt, std::nullopt, false, 2},
                                         RateRuleCase{"ThirdOpening", 0, 3, true, 4},
                                         RateRuleCase{"SixthOpening", std::nullopt, 6, true, 7},
                                         RateRuleCase{"FourthOpening", 0, 4, false, 5},
                                         RateRuleCase{"AskedNever", 1, 3, false, 4},
                                         RateRuleCase{"DamagedNegativeCount", 0, -7, true, 1},
                                         RateRuleCase{"CountAtTheLargestInt", 0, 2147483647, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, TheRatePromptComesOnTheThirdVisitOfTheMenu) {
  std::vector<bool> prompted;
  for (int visit = 0; visit < 3; ++visit) {
    openMenu();
    waitForTheRatePrompt();
    prompted.push_back(shown(names::kRateUsDialogue));
  }
  EXPECT_EQ(prompted, (std::vector<bool>{false, false, true}));
}

// A player who taps PLAY as soon as the menu shows reaches the level selection;
// the prompt due at this opening does not come, and the opening is not counted.
TEST_F(MainMenu, AQuickTapOnPlayIsNotTakenByTheRatePrompt) {
  asReturningPlayer();
  saved().setInt("RateIt", 3);
  openMenu();
  tap(names::kPlayButton);
  EXPECT_TRUE(shown(names::kLevelSelection));
  waitForTheRatePrompt();
  EXPECT_FALSE(shown(names::kRateUsDialogue));
  EXPECT_EQ(saved().getInt("RateIt", -1), 3);
}

struct UnbiddenCase {
  const char* name;
  const char* dialogue;
  const char* button;  // one that closes it
};

class UnbiddenDialogue : public MainMenu, public testing::WithParamInterface<UnbiddenCase> {};

// A dialogue that comes up by itself lets a tap in its first moment go by (the
// player meant the menu under it), then takes taps as any dialogue does.
TEST_P(UnbiddenDialogue, IgnoresTapsForItsFirstMoment) {
  const UnbiddenCase& c = GetParam();
  asReturningPlayer();
  saved().setInt("RateIt", 3);
  openMenu();
  if (c.dialogue == std::string(names::kExitDialogue)) {
    input.pressButton(input_names::kBack);
    clock.frames(1);
    input.releaseButton(input_names::kBack);
  }
  ASSERT_TRUE(clock.advanceUntil(MainMenuHandler::kRatePromptDelay + 1, [&] { return shown(c.dialogue); }));
  tap(c.button);
  EXPECT_TRUE(shown(c.dialogue)) << "a tap in its first moment went through";
  clock.advance(sky::kUnbiddenSettleSeconds);
  tap(c.button);
  EXPECT_FALSE(shown(c.dialogue));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnbiddenDialogue,
    testing::Values(UnbiddenCase{"RatePrompt", names::kRateUsDialogue, names::kRateUsNotNowButton},
                    UnbiddenCase{"ExitDialogue", names::kExitDialogue, names::kExitNoButton}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
