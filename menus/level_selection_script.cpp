#include "menus/level_selection_script.h"

#include "shell/game_constants.h"

void LevelSelectionScript::startWatchVideoLevel() {
  GameConstants::isWatchVideoLevel = true;
  GameConstants::currentLevel = levelNo;
  if (robotSelection) robotSelection->setActive(true);
  gameObject().setActive(false);
}
