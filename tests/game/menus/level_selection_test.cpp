// The level selection as the player uses it: locks on the cards above the
// highest unlocked level, a locked card that only remembers its number, the
// contracts that always open, and a locked level played once for a video.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/menus/level_cards.h"
#include "tests/game/menus/selection_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

// `highestOpen` is the number of the last card without a lock. With nothing saved it is 0, which
// leaves only the training's slot open.
struct LockCase {
  const char* name;
  std::optional<int> unlocked;  // "LevelsUnlocked"; none: never saved
  int highestOpen;
};

class LockIcons : public SelectionFixture, public testing::WithParamInterface<LockCase> {};

TEST_P(LockIcons, ShowOnEveryCardAboveTheHighestUnlockedLevel) {
  if (GetParam().unlocked) prefs->setInt(MyPlayerPrefs::LevelsUnlocked, *GetParam().unlocked);
  openLevelSelection();
  ASSERT_NE(levels, nullptr);
  // A card's place among the children is its level number, with the training at 0; the loop below
  // relies on that order.
  const auto& cards = levels->levelCards->children();
  ASSERT_EQ(cards.size(), size_t(GameConstants::TotalLevels + 1)) << "the training's slot and ten cards";
  for (int n = 0; n < int(cards.size()); ++n) {
    // The lock is the card's first child. The check comes first because front() on an empty list
    // is undefined.
    ASSERT_FALSE(cards[size_t(n)]->children().empty());
    // Reads the icon's own switch, whatever its parents' state. With three levels unlocked, cards
    // 0 to 3 have it off and 4 to 10 have it on.
    EXPECT_EQ(cards[size_t(n)]->children().front()->activeSelf(), n > GetParam().highestOpen) << "card " << n;
  }
  // The offer to play for a video needs two things: the level is locked and it is built. A locked
  // level that is not built yet must show no such button.
  for (int level = 1; level <= GameConstants::TotalLevels; ++level)
    EXPECT_EQ(shown(names::watchVideoToPlay(level)), level > GetParam().highestOpen && levelIsBuilt(level))
        << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Unlocked, LockIcons,
                         testing::Values(LockCase{"Absent", std::nullopt, 0}, LockCase{"Three", 3, 3},
                                         LockCase{"All", GameConstants::TotalLevels,
                                                  GameConstants::TotalLevels}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionFixture, ALockedCardChangesNothing) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 3);
  GameConstants::currentLevel = 2;
  openLevelSelection();
  // Taken after the screen has opened, so that anything the opening sets is not blamed on the tap.
  // Card 8 is locked because only three levels are unlocked.
  const auto before = GameConstants::flags;
  tap(names::levelCard(8));
  EXPECT_TRUE(GameConstants::flags == before) << "no flag changes";
  EXPECT_TRUE(shown(names::kLevelSelection));
  EXPECT_FALSE(shown(names::kRobotSelection));
}

TEST_F(SelectionFixture, AnOpenCardGoesOnToTheRobotSelection) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 3);
  // Set beforehand as if left from a level played for a video: opening an unlocked card has to
  // clear it, and starting from false would prove nothing. Card 3 is the last open one, right at
  // the edge of the rule.
  GameConstants::isWatchVideoLevel = true;
  openLevelSelection();
  tap(names::levelCard(3));
  EXPECT_EQ(GameConstants::currentLevel, 3);
  EXPECT_FALSE(GameConstants::isWatchVideoLevel);
  EXPECT_FALSE(shown(names::kLevelSelection));
  EXPECT_TRUE(shown(names::kRobotSelection));
}

// The parameter is the stored number of unlocked levels.
class ContractCard : public SelectionFixture, public testing::WithParamInterface<int> {};

TEST_P(ContractCard, AlwaysOpensWhateverIsUnlocked) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, GetParam());
  openLevelSelection();
  EXPECT_FALSE(shown(names::kContractLevels));
  tap(names::kContractsButton);
  EXPECT_TRUE(shown(names::kContractLevels));
  EXPECT_FALSE(shown(names::kSimpleLevels));
  EXPECT_FALSE(shown(names::levelCard(1))) << "the simple cards are off with their panel";
  // Level 21 lies beyond every unlocked count in the table, even all ten, so getting through shows
  // that contracts skip the lock rule.
  levels->LevelCardClicked(21);  // no contract is built yet, so its card takes no tap
  clock.frames(1);
  EXPECT_EQ(GameConstants::currentLevel, 21);
  EXPECT_TRUE(shown(names::kRobotSelection));
}

INSTANTIATE_TEST_SUITE_P(Unlocked, ContractCard, testing::Values(0, 4, GameConstants::TotalLevels),
                         [](const auto& info) { return "Unlocked" + std::to_string(info.param); });

TEST_F(SelectionFixture, TheSimpleLevelsTabComesBackFromTheContracts) {
  openLevelSelection();
  tap(names::kContractsButton);
  tap(names::kSimpleLevelsButton);
  EXPECT_TRUE(shown(names::kSimpleLevels));
  EXPECT_FALSE(shown(names::kContractLevels));
  EXPECT_FALSE(levels->tickImage->activeSelf()) << "the pressed look goes when the finger lifts";
}

TEST_F(SelectionFixture, PlayForAVideoOpensThatLevelOnceTheVideoIsWatched) {
  // With one level unlocked, level 3 is locked and so has its video button.
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 1);
  openLevelSelection();
  waitForAdvertsToLoad();
  tap(names::watchVideoToPlay(3));
  EXPECT_EQ(log.count(kRewardedVideoShown), 1);
  EXPECT_TRUE(advertShown());
  EXPECT_TRUE(shown(names::kLevelSelection)) << "the video plays over the screen";
  // The level opens when the video ends, not at the tap, so the checks on it must follow this
  // call. Unlike an open card, this way in leaves isWatchVideoLevel set.
  closeAdvert();  // watched to its end
  EXPECT_EQ(GameConstants::currentLevel, 3);
  EXPECT_TRUE(GameConstants::isWatchVideoLevel);
  EXPECT_TRUE(shown(names::kRobotSelection));
}

TEST_F(SelectionFixture, BackShowsAnInterstitialAndReturnsToTheMainMenu) {
  openLevelSelection();
  waitForAdvertsToLoad();
  // Taken after the wait for adverts, so only the tap lies between the two readings.
  const auto before = GameConstants::flags;
  tap(names::kLevelSelectionBackButton);
  EXPECT_EQ(log.count(kInterstitialShown), 1);
  EXPECT_TRUE(advertShown());
  EXPECT_TRUE(GameConstants::flags == before) << "no flag is set: the router opens the main menu";
  clock.advance(5);
  EXPECT_FALSE(shown(names::kLevelSelection));
}

}  // namespace
}  // namespace skytest
