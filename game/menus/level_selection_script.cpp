/*
 * Turns a tap on a level card into the level number and video flag in GameConstants, then swaps
 * this screen for the robot selection. Unlocked levels and contracts enter through
 * LevelCardClicked; startWatchVideoLevel enters without looking at the unlocked count. Both write
 * both values, so nothing from an earlier choice lingers.
 */
#include "menus/level_selection_script.h"

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "state/game_constants.h"
#include "state/progress.h"

void LevelSelectionScript::handles(sky::HandleFields& fields) const {
  fields.required("levelCards", levelCards)
      .required("robotSelection", robotSelection, sky::kSceneWide)
      .required("simpleLevels", simpleLevels)
      .required("contractLevels", contractLevels)
      .required("tickImage", tickImage);
}

// With levelsUnlocked() at 3, children 0 to 3 lose their lock icon and child 4 onward show it.
void LevelSelectionScript::onCreate() {
  if (!levelCards) return;
  const int unlocked = Progress(engine().prefs()).levelsUnlocked();
  int n = 0;
  for (sky::GameObject* card : levelCards->children()) {
    const auto& parts = card->children();
    if (parts.empty())
      sky::log::warn("Level card {} has no lock icon", card->name);
    else
      parts.front()->setActive(n > unlocked);
    // Counts cards without a lock icon too, so the later ones still match their level numbers.
    ++n;
  }
}

void LevelSelectionScript::LevelCardClicked(int levelNumber) {
  SoundManager::click();
  const bool open =
      Progress(engine().prefs()).levelsUnlocked() >= levelNumber || levelNumber > GameConstants::TotalLevels;
  if (!open) return;
  // Cleared because an earlier video level may have left it set.
  GameConstants::isWatchVideoLevel = false;
  GameConstants::currentLevel = levelNumber;
  openRobotSelection();
}

void LevelSelectionScript::LockClicked() { SoundManager::click(); }

void LevelSelectionScript::watchVideoToPlay(int value) {
  SoundManager::click();
  requestVideoForReward(scene(), RewardKind::LockedLevel, value);
}

// Checks nothing itself, so call it only once the video has earned the level.
void LevelSelectionScript::startWatchVideoLevel(int level) {
  GameConstants::isWatchVideoLevel = true;
  GameConstants::currentLevel = level;
  openRobotSelection();
}

void LevelSelectionScript::backButtonPressed() {
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
  engine().loadScene("Loading");
}

void LevelSelectionScript::ContractsButtonDown() { sky::setActive(tickImage, true); }

void LevelSelectionScript::ContractsButtonUp() {
  SoundManager::click();
  sky::setActive(simpleLevels, false);
  sky::setActive(contractLevels, true);
  sky::setActive(tickImage, false);
}

void LevelSelectionScript::BackToSimpleLevelsPressed() {
  SoundManager::click();
  sky::setActive(simpleLevels, true);
  sky::setActive(contractLevels, false);
}

// Callers fill in GameConstants first, so the choice is in place when the robot selection switches
// on.
void LevelSelectionScript::openRobotSelection() {
  sky::setActive(robotSelection, true);
  gameObject().setActive(false);
}
