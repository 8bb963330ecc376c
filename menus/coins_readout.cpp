/*
 * Reads the coin total afresh at each enable and writes it out as plain digits.
 */
#include "menus/coins_readout.h"

#include <string>

#include "platform/engine.h"
#include "state/progress.h"

void CoinsReadout::onEnable() {
  if (coinsText) coinsText->setText(std::to_string(Progress(engine().prefs()).coins()));
}
