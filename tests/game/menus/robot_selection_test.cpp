// The robot selection as the player uses it: paging with the arrows, buying
// with coins, the select button on owned robots, the mark on the robot used
// last, Back, Select, and the walk-through of the very first entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/animation/animation.h"
#include "platform/ui/button.h"
#include "tests/game/menus/selection_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

// Taps its way through the robot selection and checks each result in what is shown, in the saved
// values, in the advert log and in the RobotSelectionHandler behind the screen. Most tests enter
// through openRobotSelection, which marks the walk-through as done and sets the robots and levels
// pointers; the walk-through test opens the level selection itself. Saved values that decide what
// an entry shows go in before opening. Where an advert is expected, its format must be loaded
// before the tap that brings it up, and closeAdvert must run before the next tap, since a covered
// screen fails it.
class RobotSelection : public SelectionFixture {
 protected:
  // Pages to the right only, so the robot wanted must be the one on show or further right. Asking
  // for the robot already on show taps nothing.
  void showRobot(int robot) {
    while (robots->robotOnShow() < robot) tap(names::kRightArrow);
    ASSERT_EQ(robots->robotOnShow(), robot);
  }
  // Reads the handler's own price table, so the screen must have been opened first: robots is null
  // until then.
  int price(int robot) { return robots->costDetails[size_t(robot)]; }
};

// One row of the buying table. The flag has to agree with the sign of the difference: bought from
// 0 upwards, refused below.
struct BuyCase {
  const char* name;
  int coinsOverPrice;  // coins the player has, beside robot 1's price
  bool bought;
};

class Buying : public RobotSelection, public testing::WithParamInterface<BuyCase> {};

// Coins that cover the price: the question, then an advert, then the robot is
// bought. Too few: NOT ENOUGH COINS at once, with no question and no advert.
TEST_P(Buying, PaysThePriceOnlyWhenTheCoinsCoverIt) {
  openRobotSelection();
  // The amount is worked out after opening because the price comes from the handler. The row with
  // 0 over the price must end with 0 coins, the row with 1 over with 1 coin.
  const int coins = price(1) + GetParam().coinsOverPrice;
  prefs->setInt(MyPlayerPrefs::coins, coins);
  showRobot(1);
  ASSERT_TRUE(shown(names::kBuyButton));
  ASSERT_FALSE(shown(names::kSelectButton));
  // Needed in the refused case too: with the formats loaded, a missing advert shows that none was
  // asked for, not that none was ready.
  waitForAdvertsToLoad();
  tap(names::kBuyButton);
  if (GetParam().bought) {
    ASSERT_TRUE(shown(names::kConfirmationDialogue));
    tap(names::kYesButton);
    EXPECT_FALSE(shown(names::kConfirmationDialogue));
    EXPECT_EQ(log.count(kInterstitialShown), 1);
    closeAdvert();
    EXPECT_EQ(saved(MyPlayerPrefs::coins), coins - price(1));
    EXPECT_EQ(saved(MyPlayerPrefs::robot1), 1);
    EXPECT_TRUE(shown(names::kPurchaseSuccessfulDialogue));
    EXPECT_TRUE(shown(names::kSelectButton)) << "the buy button gives way";
    EXPECT_FALSE(shown(names::kBuyButton));
    EXPECT_EQ(textOf(names::kTotalCoins), std::to_string(coins - price(1)));
    tap(names::kPurchaseOkButton);
    EXPECT_FALSE(shown(names::kPurchaseSuccessfulDialogue));
  } else {
    EXPECT_FALSE(shown(names::kConfirmationDialogue)) << "no question the coins cannot answer";
    EXPECT_FALSE(advertShown());
    EXPECT_EQ(log.count(kInterstitialShown), 0);
    EXPECT_EQ(saved(MyPlayerPrefs::coins), coins) << "nothing is taken";
    // saved() gives -1 for a key never written, so this also rules out a stored 0.
    EXPECT_EQ(saved(MyPlayerPrefs::robot1), -1) << "nothing is stored";
    EXPECT_TRUE(shown(names::kNotEnoughCoinsDialogue));
    EXPECT_TRUE(shown(names::kBuyButton));
    tap(names::kNotEnoughCoinsOkButton);
    EXPECT_FALSE(shown(names::kNotEnoughCoinsDialogue));
  }
}

INSTANTIATE_TEST_SUITE_P(Coins, Buying,
                         testing::Values(BuyCase{"TooFew", -200, false}, BuyCase{"ExactlyThePrice", 0, true},
                                         BuyCase{"More", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RobotSelection, NoClosesTheConfirmationWithoutBuying) {
  openRobotSelection();
  // Enough to cover robot 2's price, or the question with its No button would not open.
  prefs->setInt(MyPlayerPrefs::coins, 10000);
  showRobot(2);
  tap(names::kBuyButton);
  waitForAdvertsToLoad();
  tap(names::kNoButton);
  EXPECT_EQ(log.count(kNonSkippableShown), 1);
  EXPECT_TRUE(advertShown());
  EXPECT_FALSE(shown(names::kConfirmationDialogue));
  EXPECT_EQ(saved(MyPlayerPrefs::coins), 10000);
  EXPECT_EQ(saved(MyPlayerPrefs::robot2), -1);
}

TEST_F(RobotSelection, OwnedRobotsShowSelectAndTheMarkSitsOnTheOneUsedLast) {
  prefs->setInt(MyPlayerPrefs::robot2, 1);
  prefs->setInt(MyPlayerPrefs::robot4, 1);
  prefs->setInt(MyPlayerPrefs::prev_robot, 2);
  openRobotSelection();
  // Robot 0 counts as owned with nothing saved for it; 2 and 4 come from the values set above.
  const bool owned[] = {true, false, true, false, true};
  for (int robot = 0; robot < RobotSelectionHandler::kRobots; ++robot) {
    showRobot(robot);
    EXPECT_EQ(shown(names::kSelectButton), owned[robot]) << "robot " << robot;
    EXPECT_EQ(shown(names::kBuyButton), !owned[robot]) << "robot " << robot;
    EXPECT_EQ(shown(names::kSelectedMark), robot == 2) << "robot " << robot;
    EXPECT_EQ(textOf(names::kRobotCost), std::to_string(price(robot)));
    EXPECT_FLOAT_EQ(robots->power->fillAmount(), robots->powerDetails[size_t(robot)]);
  }
}

TEST_F(RobotSelection, TheArrowsKeepTheRobotOnShowInRange) {
  openRobotSelection();
  EXPECT_FALSE(shown(names::kLeftArrow)) << "robot 0 has nothing to its left";
  for (int robot = 1; robot < RobotSelectionHandler::kRobots; ++robot) {
    tap(names::kRightArrow);
    EXPECT_EQ(robots->robotOnShow(), robot);
    EXPECT_TRUE(shown(names::kLeftArrow));
  }
  EXPECT_FALSE(shown(names::kRightArrow)) << "robot 4 is the last";
  // Called directly because tap() fails on a hidden arrow. The argument false pages right: from
  // robot 4 the handler itself has to stay at 4.
  robots->ArrowClicked(false);  // a press the screen never offers
  EXPECT_EQ(robots->robotOnShow(), RobotSelectionHandler::kRobots - 1);
  // Runs from 3 down to 0, which makes four taps, one for each step from robot 4 back to robot 0.
  for (int robot = RobotSelectionHandler::kRobots - 2; robot >= 0; --robot) tap(names::kLeftArrow);
  EXPECT_EQ(robots->robotOnShow(), 0);
  EXPECT_FALSE(shown(names::kLeftArrow));
  EXPECT_TRUE(shown(names::kRightArrow));
}

TEST_F(RobotSelection, EveryEntryStartsAtTheFirstRobotWithTheBalanceReadAfresh) {
  openRobotSelection();
  showRobot(3);
  // No wait for the adverts before this Back: a loaded video would come up over the level
  // selection and the card's tap would fail.
  tap(names::kRobotSelectionBackButton);
  prefs->setInt(MyPlayerPrefs::coins, 100);  // as a level won meanwhile leaves it
  tap(names::levelCard(1));
  EXPECT_EQ(robots->robotOnShow(), 0);
  EXPECT_EQ(textOf(names::kTotalCoins), "100");
}

TEST_F(RobotSelection, BackClearsTheVideoLevelAndBringsTheLevelSelectionBack) {
  openRobotSelection();
  tap(names::kRobotSelectionBackButton);
  // Started from the level selection, so the robot selection is entered this time with the video
  // level flag set.
  levels->startWatchVideoLevel(6);
  clock.frames(1);
  ASSERT_TRUE(GameConstants::isWatchVideoLevel);
  sky::GameObject* menuCamera = robots->levelSelectionCam.get();
  ASSERT_NE(menuCamera, nullptr);
  EXPECT_FALSE(menuCamera->activeSelf()) << "the showroom has its own camera";
  // Set by hand so that finding it false after Back shows that Back cleared it.
  GameConstants::PlayLevel = true;
  waitForAdvertsToLoad();
  tap(names::kRobotSelectionBackButton);
  EXPECT_FALSE(GameConstants::isWatchVideoLevel);
  EXPECT_FALSE(GameConstants::PlayLevel);
  EXPECT_EQ(log.count(kRewardedVideoShown), 1);
  EXPECT_TRUE(advertShown());
  EXPECT_TRUE(shown(names::kLevelSelection));
  EXPECT_FALSE(shown(names::kRobotSelection));
  EXPECT_TRUE(menuCamera->activeSelf());
}

TEST_F(RobotSelection, SelectPlaysTheLevelWithTheRobotOnShow) {
  // Select is offered on owned robots only, so robot 3 must be owned before its button can be
  // tapped.
  prefs->setInt(MyPlayerPrefs::robot3, 1);
  openRobotSelection();
  showRobot(3);
  waitForAdvertsToLoad();
  tap(names::kSelectButton);
  EXPECT_EQ(GameConstants::currentRobot, 3);
  EXPECT_TRUE(GameConstants::PlayLevel);
  EXPECT_EQ(saved(MyPlayerPrefs::prev_robot), 3);
  EXPECT_EQ(log.count(kInterstitialShown), 1);
  EXPECT_TRUE(advertShown());
}

TEST_F(RobotSelection, AVideoWatchedToItsEndPaysCoins) {
  openRobotSelection();
  waitForAdvertsToLoad();
  // Reads -1 when no coins were ever saved; the max below turns that into 0, so a reward has to
  // leave more than 0 coins.
  const int coins = saved(MyPlayerPrefs::coins);
  tap(names::kWatchVideoButton);
  EXPECT_EQ(log.count(kRewardedVideoShown), 1);
  EXPECT_TRUE(advertShown());
  closeAdvert();
  EXPECT_GT(saved(MyPlayerPrefs::coins), std::max(coins, 0));
  EXPECT_EQ(textOf(names::kTotalCoins), std::to_string(saved(MyPlayerPrefs::coins))) << "shown at once";
  EXPECT_EQ(GameConstants::videoReward, VideoReward{}) << "the reward is paid once";
}

TEST_F(RobotSelection, TheFirstEntryWalksThroughABuyAndChargesNothing) {
  prefs->setInt(MyPlayerPrefs::coins, 250);
  // openLevelSelection does not unlock the first level as openFirstLevelsCard does, and the
  // first-entry key is left unset so that the card's tap starts the walk-through.
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 1);
  openLevelSelection();
  waitForAdvertsToLoad();
  tap(names::levelCard(1));
  EXPECT_EQ(saved(MyPlayerPrefs::RobotSelectionFirstTime), 1);
  EXPECT_EQ(log.count(kInterstitialShown), 1);
  closeAdvert();
  EXPECT_EQ(saved(MyPlayerPrefs::coins), 250) << "nothing charged";
  for (const char* key :
       {MyPlayerPrefs::robot1, MyPlayerPrefs::robot2, MyPlayerPrefs::robot3, MyPlayerPrefs::robot4})
    EXPECT_EQ(saved(key), -1) << key;
  EXPECT_FALSE(robots->isShowingTutorial());
  EXPECT_EQ(robots->robotOnShow(), 0);
  EXPECT_TRUE(shown(names::kSelectButton)) << "robot 0 ready to be selected";
  for (const char* dialog :
       {names::kConfirmationDialogue, names::kPurchaseSuccessfulDialogue, names::kNotEnoughCoinsDialogue})
    EXPECT_FALSE(shown(dialog)) << dialog;
  for (const char* button :
       {names::kSelectButton, names::kRobotSelectionBackButton, names::kRightArrow, names::kWatchVideoButton})
    EXPECT_TRUE(scene().find(button)->get<sky::Button>()->interactable()) << button;
  // Reached through the handler because its dialog is closed, and a search of the scene finds
  // shown objects only.
  EXPECT_TRUE(robots->noButton->get<sky::Button>()->interactable());
  EXPECT_EQ(textOf(names::kTotalCoins), "250");
  // The highlight was handed from buy to yes to ok, and back to buy.
  const auto clipOf = [](const sky::Handle<sky::GameObject>& button) {
    return button->get<sky::Animation>();
  };
  EXPECT_TRUE(clipOf(robots->buyButton)->isPlaying());
  EXPECT_FALSE(clipOf(robots->yesButton)->isPlaying());
  EXPECT_FALSE(clipOf(robots->okButton)->isPlaying());
  EXPECT_FLOAT_EQ(robots->yesButton->transform().localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(robots->okButton->transform().localScale.x, 0.8f);

  // A second entry has no walk-through.
  tap(names::kRobotSelectionBackButton);
  closeAdvert();  // Back's video
  // Loaded again so that the second entry could show an advert if it asked for one. The count
  // below stays at the 1 from the first entry.
  waitForAdvertsToLoad();
  tap(names::levelCard(1));
  EXPECT_EQ(log.count(kInterstitialShown), 1);
  EXPECT_FALSE(advertShown());
}

}  // namespace
}  // namespace skytest
