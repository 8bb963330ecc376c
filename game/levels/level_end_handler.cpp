#include "levels/level_end_handler.h"

#include "audio/sound_manager.h"
#include "hud/ad_requests.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "shell/game_manager.h"
#include "state/game_constants.h"
#include "state/progress.h"

// The fighter is removed by the router, which listens on OnNextPressed.
void LevelEndHandler::NextClicked() {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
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

void LevelEndHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  engine().setTimeScale(1);
  // The fighter stays for the replay; the router just stops pointing at it.
  if (GameManager::instance) GameManager::instance->punchingCharacter = {};
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  OnRestartPressed.raise();
}

void LevelEndHandler::HomeClicked() {
  engine().setTimeScale(1);
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  if (GameManager::instance && GameManager::instance->punchingCharacter)
    scene().destroy(*GameManager::instance->punchingCharacter);
  OnRestartPressed.raise();
}

void LevelEndHandler::VideoCompleted() {
  GameConstants::unlockNextLevel = false;
  Progress(engine().prefs()).unlockAfter(GameConstants::currentLevel);
  NextClicked();
}
