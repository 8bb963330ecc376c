/*
 * Runs one action on a Progress built over a store with chosen raw values, then checks the
 * action's result, the raw values left behind, the out-of-range warnings and the balances
 * announced. Each table row is one rule: rewards saturate at the maximum, spending is all or
 * nothing, and only finishing the highest unlocked level opens another. BalanceWatch gathers the
 * announcements from the static CoinsChanged event for as long as it lives.
 */
#include "state/progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "state/my_player_prefs.h"

namespace skytest {
namespace {

constexpr int kMax = Progress::kMaxCoins;

// As a starting state, an empty field is left unwritten. As an expected state it has to read as 0,
// which is what an unwritten key gives.
struct Saved {
  // Spending lowers coins but not total: 250 spent from 300 leaves coins at 50 and total at 900.
  std::optional<int> coins, total, unlocked;  // empty: never written
};

struct ProgressCase {
  const char* name;
  Saved before;
  std::function<bool(Progress&)> act;
  bool returns;
  Saved after;                 // as stored, read back raw
  // Each read of a bad value warns again: the row with 99 levels stored calls levelsUnlocked() and
  // then unlockAfter(10), and so expects 2.
  int warnings;                // lines about a stored value out of range
  // A reward at the maximum still announces the unchanged balance, while a refused spend and the
  // unlock rows announce nothing.
  std::vector<int> announced;  // the balances raised on Progress::CoinsChanged, in order
};

// Listens to the balance's changes while it lives.
struct BalanceWatch {
  // Hands this object's address to a static event, which is why the destructor has to remove it
  // and why copying is deleted: a copy would not be registered itself, yet its destructor would
  // still try to remove a handler.
  BalanceWatch() { Progress::CoinsChanged.add<&BalanceWatch::seen>(this); }
  ~BalanceWatch() { Progress::CoinsChanged.remove<&BalanceWatch::seen>(this); }
  BalanceWatch(const BalanceWatch&) = delete;
  BalanceWatch& operator=(const BalanceWatch&) = delete;
  void seen(int coins) { balances.push_back(coins); }
  std::vector<int> balances;
};

class ProgressTable : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTable, StoresWhatTheRulesSay) {
  const ProgressCase& c = GetParam();
  auto prefs = sky::Prefs::inMemory();
  // Written only when the case gives a value, so a fresh save stays different from a stored 0.
  if (c.before.coins) prefs->setInt(MyPlayerPrefs::coins, *c.before.coins);
  if (c.before.total) prefs->setInt(MyPlayerPrefs::totalCoinsEarned, *c.before.total);
  if (c.before.unlocked) prefs->setInt(MyPlayerPrefs::LevelsUnlocked, *c.before.unlocked);

  // The capture and the watch start after the raw values are written, so they hold only what
  // Progress itself causes.
  sky::log::LogCapture log;
  BalanceWatch watch;
  Progress progress(*prefs);
  EXPECT_EQ(c.act(progress), c.returns);
  // Read straight from the store and not through Progress, which reads an out-of-range value as a
  // corrected one and would hide what is really saved.
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), c.after.coins.value_or(0));
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::totalCoinsEarned, 0), c.after.total.value_or(0));
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0), c.after.unlocked.value_or(0));
  EXPECT_EQ(log.count("outside", sky::log::Level::Warn), c.warnings);
  EXPECT_EQ(watch.balances, c.announced) << "what a balance on screen is told";
}

// Gives addCoins() a result so that it fits ProgressCase::act, which must return a bool; the true
// says nothing about the sum.
bool add(Progress& p, int amount) {
  p.addCoins(amount);
  return true;
}

// The balance and the total saturate separately: from kMax - 30 and kMax - 200, a reward of 100
// gives kMax and kMax - 100. A stored -500 counts as 0, so adding 50 stores 50, while a refused
// spend leaves -5 in place. An unlock needs the finished level to equal the unlocked count and to
// be below 10: finishing 4 with 4 unlocked stores 5, but finishing 3 with 6 unlocked, or 10 with
// 10, changes nothing. A stored -3 reads as 0, so unlockAfter(0) stores 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProgressTable,
    testing::Values(ProgressCase{"LevelRewardOnAFreshSave",
                                 {},
                                 [](Progress& p) { return add(p, 50); },
                                 true,
                                 {50, 50, {}},
                                 0,
                                 {50}},
                    ProgressCase{"LevelRewardAtTheMaximumStaysThere",
                                 {kMax, kMax, {}},
                                 [](Progress& p) { return add(p, 50); },
                                 true,
                                 {kMax, kMax, {}},
                                 0,
                                 {kMax}},
                    ProgressCase{"VideoRewardNearTheMaximumSaturatesEachSum",
                                 {kMax - 30, kMax - 200, {}},
                                 [](Progress& p) { return add(p, 100); },
                                 true,
                                 {kMax, kMax - 100, {}},
                                 0,
                                 {kMax}},
                    ProgressCase{"NegativeStoredCoinsCountAsNone",
                                 {-500, 20, {}},
                                 [](Progress& p) { return add(p, 50); },
                                 true,
                                 {50, 70, {}},
                                 1,
                                 {50}},
                    ProgressCase{"SpendWithinTheBalanceLeavesTheTotal",
                                 {300, 900, {}},
                                 [](Progress& p) { return p.spend(250); },
                                 true,
                                 {50, 900, {}},
                                 0,
                                 {50}},
                    ProgressCase{"SpendTheWholeBalance",
                                 {250, 250, {}},
                                 [](Progress& p) { return p.spend(250); },
                                 true,
                                 {0, 250, {}},
                                 0,
                                 {0}},
                    ProgressCase{"SpendMoreThanTheBalanceSpendsNothing",
                                 {200, 900, {}},
                                 [](Progress& p) { return p.spend(250); },
                                 false,
                                 {200, 900, {}},
                                 0,
                                 {}},
                    ProgressCase{"SpendFromNegativeStoredCoinsIsRefused",
                                 {-5, {}, {}},
                                 [](Progress& p) { return p.spend(1); },
                                 false,
                                 {-5, {}, {}},
                                 1,
                                 {}},
                    ProgressCase{"TheHighestUnlockedLevelOpensTheNext",
                                 {{}, {}, 4},
                                 [](Progress& p) { return p.unlockAfter(4); },
                                 true,
                                 {{}, {}, 5},
                                 0,
                                 {}},
                    ProgressCase{"ReplayingAnOldLevelUnlocksNothing",
                                 {{}, {}, 6},
                                 [](Progress& p) { return p.unlockAfter(3); },
                                 false,
                                 {{}, {}, 6},
                                 0,
                                 {}},
                    ProgressCase{"TheLastSimpleLevelUnlocksNothing",
                                 {{}, {}, 10},
                                 [](Progress& p) { return p.unlockAfter(10); },
                                 false,
                                 {{}, {}, 10},
                                 0,
                                 {}},
                    ProgressCase{"AContractLevelUnlocksNothing",
                                 {{}, {}, 10},
                                 [](Progress& p) { return p.unlockAfter(11); },
                                 false,
                                 {{}, {}, 10},
                                 0,
                                 {}},
                    // Read as the last level, and left as stored: nothing of the save is thrown away.
                    ProgressCase{"UnlockedBeyondTheLevelsReadsAsTheLast",
                                 {{}, {}, 99},
                                 [](Progress& p) { return p.levelsUnlocked() == 10 && !p.unlockAfter(10); },
                                 true,
                                 {{}, {}, 99},
                                 2,
                                 {}},
                    ProgressCase{"NegativeUnlockedReadsAsNone",
                                 {{}, {}, -3},
                                 [](Progress& p) { return p.unlockAfter(0); },
                                 true,
                                 {{}, {}, 1},
                                 1,
                                 {}}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
