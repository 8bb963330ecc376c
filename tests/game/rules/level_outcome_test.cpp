/*
 * Checks how a level ends: the first win, loss or finished tutorial is taken, pays and unlocks as
 * its kind demands, and later ones are turned away. Results land in two places, the saved prefs
 * and the static fields of GameConstants, so the fixture gives each test fresh in-memory prefs and
 * resets the statics around it. A second table checks when a failure offers the unlock by video,
 * which depends on the failure count that lose() has raised.
 */
#include "rules/level_outcome.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "state/my_player_prefs.h"

namespace skytest {
namespace {

enum class End { Win, Tutorial, Lose };

struct OutcomeCase {
  const char* name;
  int level;
  std::optional<int> unlockedBefore;  // empty: never saved
  std::vector<End> ends;              // in the order they come
  std::vector<bool> taken;            // what each of them returned
  int unlockedAfter;
  int coinsAfter;
  bool complete, failed;
  int failures;
};

class Outcome : public testing::Test {
 protected:
  Outcome() { GameConstants::reset(); }
  ~Outcome() override { GameConstants::reset(); }
  // A key that was never saved reads as 0, the same as a saved 0.
  int saved(const char* key) const { return prefs->getInt(key, 0); }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
};

class OutcomeTable : public Outcome, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTable, TheFirstEndDecidesAndPays) {
  const OutcomeCase& c = GetParam();
  // Left unsaved when empty, so the tutorial's case starts from a save with no unlocked level at
  // all.
  if (c.unlockedBefore) prefs->setInt(MyPlayerPrefs::LevelsUnlocked, *c.unlockedBefore);
  LevelOutcome outcome(c.level);
  outcome.start();
  EXPECT_FALSE(outcome.decided());
  std::vector<bool> taken;
  for (End end : c.ends) {
    switch (end) {
      case End::Win: taken.push_back(outcome.win(*prefs)); break;
      case End::Tutorial: taken.push_back(outcome.finishTutorial(*prefs)); break;
      case End::Lose: taken.push_back(outcome.lose()); break;
    }
  }
  EXPECT_EQ(taken, c.taken);
  EXPECT_TRUE(outcome.decided());
  EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), c.unlockedAfter);
  EXPECT_EQ(saved(MyPlayerPrefs::coins), c.coinsAfter);
  // The prefs start empty, so the coins in hand and the total ever earned come to the same figure.
  EXPECT_EQ(saved(MyPlayerPrefs::totalCoinsEarned), c.coinsAfter);
  EXPECT_EQ(GameConstants::levelComplete, c.complete);
  EXPECT_EQ(GameConstants::levelFailed, c.failed);
  EXPECT_EQ(GameConstants::levelFailCount, c.failures);
  // A tutorial end that comes after another end is refused and must not mark the tutorial done,
  // hence the look at the first end alone.
  const bool tutorialEnded = !c.ends.empty() && c.ends.front() == End::Tutorial;
  EXPECT_EQ(saved(MyPlayerPrefs::Tutorial_Done), tutorialEnded ? 1 : 0)
      << "the tutorial is marked done by its end";
}

using E = End;
// Winning the highest unlocked level 3 moves the mark to 4; winning 2 with 4 unlocked leaves it. A
// win at 10 leaves the mark at 10, but a tutorial end has no such stop and gives 11. Each case
// ends at 50 coins or 0, so refused ends pay nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomeTable,
    testing::Values(
        OutcomeCase{"WinningTheHighestLevelUnlocksTheNext", 3, 3, {E::Win}, {true}, 4, 50, true, false, 0},
        OutcomeCase{"WinningAnEarlierLevelOnlyPays", 2, 4, {E::Win}, {true}, 4, 50, true, false, 0},
        OutcomeCase{"TheLastSimpleLevelUnlocksNothingMore", 10, 10, {E::Win}, {true}, 10, 50, true, false, 0},
        OutcomeCase{"AContractPaysAndUnlocksNothing", 15, 5, {E::Win}, {true}, 5, 50, true, false, 0},
        OutcomeCase{
            "TheTutorialOpensLevelOne", 0, std::nullopt, {E::Tutorial}, {true}, 1, 50, true, false, 0},
        OutcomeCase{"TheTutorialHasNoLastLevel", 10, 10, {E::Tutorial}, {true}, 11, 50, true, false, 0},
        OutcomeCase{"ALossPaysNothingAndCounts", 3, 3, {E::Lose}, {true}, 3, 0, false, true, 1},
        OutcomeCase{"AWinThenNothingElse",
                    3,
                    3,
                    {E::Win, E::Lose, E::Tutorial, E::Win},
                    {true, false, false, false},
                    4,
                    50,
                    true,
                    false,
                    0},
        OutcomeCase{"ALossThenNothingElse",
                    3,
                    3,
                    {E::Lose, E::Win, E::Lose},
                    {true, false, false},
                    3,
                    0,
                    false,
                    true,
                    1}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(Outcome, ANewLevelStartsUndecided) {
  // Leaves levelComplete set in the statics, which start() of the next outcome must clear.
  LevelOutcome(3).win(*prefs);
  LevelOutcome next(4);
  next.start();
  EXPECT_FALSE(next.decided());
  EXPECT_FALSE(GameConstants::levelComplete);
  EXPECT_TRUE(next.lose());
}

struct OfferCase {
  const char* name;
  int failures;  // before this one, since the game started
  int unlocked;
  int level;
  bool offered;
};

class VideoOffer : public Outcome, public testing::WithParamInterface<OfferCase> {};

// The count includes this failure: one before makes two, an even number, and the offer comes; none
// or two before make one or three, and it does not. The level must also be the highest unlocked
// and not the last simple level, 10.
TEST_P(VideoOffer, ComesOnEverySecondFailureOfTheHighestLevel) {
  const OfferCase& c = GetParam();
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, c.unlocked);
  GameConstants::levelFailCount = c.failures;
  GameConstants::currentLevel = c.level;
  LevelOutcome outcome(c.level);
  // Has to come first, as it raises the count the offer is judged by.
  ASSERT_TRUE(outcome.lose());
  EXPECT_EQ(outcome.offersVideoUnlock(*prefs), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoOffer,
                         testing::Values(OfferCase{"NotOnTheFirstFailure", 0, 3, 3, false},
                                         OfferCase{"OnTheSecond", 1, 3, 3, true},
                                         OfferCase{"NotOnTheThird", 2, 3, 3, false},
                                         OfferCase{"NotForAnEarlierLevel", 1, 4, 3, false},
                                         OfferCase{"NotForTheLastSimpleLevel", 1, 10, 10, false}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
