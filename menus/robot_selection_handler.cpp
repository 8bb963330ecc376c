/*
 * Pays the fixed video reward through Progress each time it is called, then logs it.
 */
#include "menus/robot_selection_handler.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "state/progress.h"

void RobotSelectionHandler::AddCoinsForWatchVideo() {
  Progress(engine().prefs()).addCoins(Progress::kVideoReward);
  sky::log::info("Video watched: +{} coins", Progress::kVideoReward);
}
