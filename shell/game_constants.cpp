/*
 * Restores each mutable flag to its initial value in the struct; a flag added there must be added
 * here too, or it survives a reset.
 */
#include "shell/game_constants.h"

void GameConstants::reset() {
  currentLevel = 0;
  PlayLevel = false;
  TakeToSs = false;
  takeToMm = false;
  isWatchVideoLevel = false;
  levelComplete = false;
  levelFailed = false;
  currentRobot = 0;
  addCoins = false;
  unlockNextLevel = false;
  reasonOfFailure = 0;
  isShowingWarning = false;
  levelFailCount = 0;
  shield_check = false;
  flying_check = false;
  gameStartTime = 0;
  difference = TimeSpan{0};
  adjustTimer = false;
}
