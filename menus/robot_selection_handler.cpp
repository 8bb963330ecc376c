#include "menus/robot_selection_handler.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "shell/my_player_prefs.h"

void RobotSelectionHandler::AddCoinsForWatchVideo() {
  sky::Prefs& prefs = engine().prefs();
  prefs.setInt(MyPlayerPrefs::coins, prefs.getInt(MyPlayerPrefs::coins, 0) + kVideoReward);
  prefs.setInt(MyPlayerPrefs::totalCoinsEarned,
               prefs.getInt(MyPlayerPrefs::totalCoinsEarned, 0) + kVideoReward);
  sky::log::info("Video watched: +{} coins", kVideoReward);
}
