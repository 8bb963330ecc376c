/*
 * Keeps coins and the unlocked level in the preferences store, with no cached copy here. Each
 * change reads the current value through the clamping getters, works out the result and writes it
 * back. CoinsChanged is raised last, after the balance and total are written.
 */
#include "state/progress.h"

#include <algorithm>
#include <cstdint>

#include "platform/assert.h"
#include "state/game_constants.h"
#include "state/level_numbers.h"
#include "state/my_player_prefs.h"
#include "state/saved_values.h"

namespace {

// Adding in 64 bits keeps the sum from overflowing before the clamp: 2147483647 + 50 comes back as
// 2147483647.
int saturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, Progress::kMaxCoins));
}

}  // namespace

int Progress::coins() const { return readIntWithin(prefs_, MyPlayerPrefs::coins, 0, 0, kMaxCoins); }

int Progress::totalCoinsEarned() const {
  return readIntWithin(prefs_, MyPlayerPrefs::totalCoinsEarned, 0, 0, kMaxCoins);
}

int Progress::levelsUnlocked() const {
  return readIntWithin(prefs_, MyPlayerPrefs::LevelsUnlocked, 0, 0, GameConstants::TotalLevels);
}

void Progress::addCoins(int amount) {
  SKY_ASSERT(amount >= 0, "coins are added with a positive amount; spend() takes them away");
  const int balance = saturatingAdd(coins(), amount);
  prefs_.setInt(MyPlayerPrefs::coins, balance);
  prefs_.setInt(MyPlayerPrefs::totalCoinsEarned, saturatingAdd(totalCoinsEarned(), amount));
  CoinsChanged.raise(balance);
}

bool Progress::spend(int price) {
  SKY_ASSERT(price >= 0, "a price is never negative");
  const int balance = coins();
  if (price > balance) return false;
  prefs_.setInt(MyPlayerPrefs::coins, balance - price);
  CoinsChanged.raise(balance - price);
  return true;
}

void Progress::openFirstLevel() {
  if (levelsUnlocked() < kFirstSimpleLevel) prefs_.setInt(MyPlayerPrefs::LevelsUnlocked, kFirstSimpleLevel);
}

bool Progress::unlockAfter(int level) {
  const int unlocked = levelsUnlocked();
  // Only finishing the highest unlocked level moves the mark: with 3 unlocked, finishing 3 stores
  // 4, while replaying 2 changes nothing.
  if (unlocked != level || unlocked >= GameConstants::TotalLevels) return false;
  prefs_.setInt(MyPlayerPrefs::LevelsUnlocked, level + 1);
  return true;
}
