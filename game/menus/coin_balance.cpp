#include "menus/coin_balance.h"

#include <string>

#include "platform/engine.h"
#include "state/progress.h"

void CoinBalance::onEnable() {
  if (text) text->setText(std::to_string(Progress(engine().prefs()).coins()));
}
