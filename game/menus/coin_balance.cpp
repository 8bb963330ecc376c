/*
 * Shows the saved balance on enabling, then lets Progress::CoinsChanged call the same show with
 * each new amount.
 */
#include "menus/coin_balance.h"

#include <string>

#include "platform/engine.h"
#include "state/progress.h"

void CoinBalance::onEnable() {
  subscriptions_.add<&CoinBalance::show>(Progress::CoinsChanged, this);
  show(Progress(engine().prefs()).coins());
}

void CoinBalance::show(int coins) {
  if (text) text->setText(std::to_string(coins));
}
