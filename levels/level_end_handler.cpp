#include "levels/level_end_handler.h"

#include "platform/engine.h"
#include "shell/game_constants.h"
#include "shell/game_manager.h"
#include "shell/my_player_prefs.h"

void LevelEndHandler::NextClicked() {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  if (GameManager::instance && GameManager::instance->punchingCharacter)
    scene().destroy(*GameManager::instance->punchingCharacter);
  engine().setTimeScale(1);
  if (GameConstants::currentLevel != GameConstants::TotalLevels) GameConstants::currentLevel += 1;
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
  sky::Prefs& prefs = engine().prefs();
  const int unlocked = prefs.getInt(MyPlayerPrefs::LevelsUnlocked, 0);
  if (unlocked == GameConstants::currentLevel && unlocked < GameConstants::TotalLevels)
    prefs.setInt(MyPlayerPrefs::LevelsUnlocked, GameConstants::currentLevel + 1);
  NextClicked();
}
