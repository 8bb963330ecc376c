/*
 * Starts the level stored by watchVideoToPlay, or 0 if none was stored, then switches screens.
 */
#include "menus/level_selection_script.h"

#include "state/game_constants.h"

void LevelSelectionScript::startWatchVideoLevel() {
  GameConstants::isWatchVideoLevel = true;
  GameConstants::currentLevel = state_->levelNo;
  if (robotSelection) robotSelection->setActive(true);
  gameObject().setActive(false);
}
