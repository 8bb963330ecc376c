/*
 * Settles the global flags before raising OnNextPressed, so its handlers see the final values.
 */
#include "levels/level_end_handler.h"

#include "platform/engine.h"
#include "state/game_constants.h"
#include "state/progress.h"

void LevelEndHandler::NextClicked() {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  engine().setTimeScale(1);
  // The last level stays current.
  if (GameConstants::currentLevel != GameConstants::TotalLevels) GameConstants::currentLevel += 1;
  // A video level reverses the flags set above.
  if (GameConstants::isWatchVideoLevel) {
    GameConstants::isWatchVideoLevel = false;
    GameConstants::takeToMm = true;
    GameConstants::PlayLevel = false;
    GameConstants::TakeToSs = false;
  }
  OnNextPressed.raise();
}

void LevelEndHandler::VideoCompleted() {
  GameConstants::unlockNextLevel = false;
  // Must precede NextClicked, which can move currentLevel on.
  Progress(engine().prefs()).unlockAfter(GameConstants::currentLevel);
  NextClicked();
}
