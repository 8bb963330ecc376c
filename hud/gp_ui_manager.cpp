#include "hud/gp_ui_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "shell/game_constants.h"
#include "shell/my_player_prefs.h"

namespace {
constexpr int kLevelReward = 50;
}

void GpUiManager::onEnable() {
  levelNumber = GameConstants::currentLevel;
  GameConstants::levelFailed = false;
  GameConstants::levelComplete = false;
}

void GpUiManager::ShowLevelCompleteDialogue() {
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  GameConstants::isShowingWarning = false;
  GameConstants::levelComplete = true;
  sky::Prefs& prefs = engine().prefs();
  const int unlocked = prefs.getInt(MyPlayerPrefs::LevelsUnlocked, 0);
  if (unlocked == levelNumber && unlocked < GameConstants::TotalLevels)
    prefs.setInt(MyPlayerPrefs::LevelsUnlocked, levelNumber + 1);
  prefs.setInt(MyPlayerPrefs::coins, prefs.getInt(MyPlayerPrefs::coins, 0) + kLevelReward);
  prefs.setInt(MyPlayerPrefs::totalCoinsEarned,
               prefs.getInt(MyPlayerPrefs::totalCoinsEarned, 0) + kLevelReward);
  sky::log::info("Level {} complete: +{} coins", levelNumber, kLevelReward);
}
