#pragma once
// The player's coins and unlocked levels on the saved store: the one place
// where they are added up, spent and unlocked.
//
// Sums saturate at the largest int: coins already at the maximum stay there
// when a reward comes in, and a balance never wraps round to negative. Reads go
// through the range-checked reader (coins and the total at least 0, the unlocked
// level within the simple levels), so a damaged save cannot push a bad value on.
//
// Every change of the balance is raised on CoinsChanged with the new balance,
// so a balance on screen follows the save whoever pays or spends.

#include <limits>

#include "platform/channel.h"
#include "platform/prefs.h"

class Progress {
 public:
  static constexpr int kMaxCoins = std::numeric_limits<int>::max();

  // The coins each reward pays.
  static constexpr int kLevelWonReward = 50;
  static constexpr int kTutorialEndReward = 50;
  static constexpr int kDailyAwardReward = 50;
  static constexpr int kVideoReward = 100;  // a rewarded video watched for coins

  using BalanceChanged = sky::Channel<int>;  // the new balance
  static inline BalanceChanged CoinsChanged{"Progress.CoinsChanged"};

  explicit Progress(sky::Prefs& prefs) : prefs_(prefs) {}

  int coins() const;             // available to spend
  int totalCoinsEarned() const;  // since installation; spending never lowers it
  int levelsUnlocked() const;    // the highest simple level the player may start

  // Coins earned (a level won, a video watched, the daily award): onto the balance and the total.
  void addCoins(int amount);
  // Pays `price` when the balance covers it and returns true; otherwise spends nothing.
  bool spend(int price);
  // Level `level` was finished: when it is the highest unlocked and below the last simple
  // level, the next one is unlocked. Returns whether it was.
  bool unlockAfter(int level);
  // The first simple level is open from the start: a save with none unlocked gets it.
  void openFirstLevel();

 private:
  sky::Prefs& prefs_;
};
