#include "hud/gp_ui_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_constants.h"
#include "state/progress.h"

void GpUiManager::onEnable() {
  gpui_instance.replace(*this);
  state_->levelNumber = GameConstants::currentLevel;
  GameConstants::levelFailed = false;
  GameConstants::levelComplete = false;
}

void GpUiManager::ShowLevelCompleteDialogue() {
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  GameConstants::isShowingWarning = false;
  GameConstants::levelComplete = true;
  Progress progress(engine().prefs());
  progress.unlockAfter(state_->levelNumber);
  progress.addCoins(Progress::kLevelWonReward);
  sky::log::info("Level {} complete: +{} coins", state_->levelNumber, Progress::kLevelWonReward);
}

void GpUiManager::shield_health_function() {
  state_->shieldFill = std::max(state_->shieldFill - 0.1f, 0.0f);
  if (state_->shieldFill == 0) GameConstants::shield_check = false;
}
