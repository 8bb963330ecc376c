/*
 * Turns each end-of-level choice into GameConstants flags, an ad request and channel raises. The
 * flags are set before the raises, so listeners find them ready. Home raises OnRestartPressed just
 * as Restart does; only Restart sets PlayLevel.
 */
#include "levels/level_end_handler.h"

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "state/game_constants.h"
#include "state/progress.h"

void LevelEndHandler::NextClicked() {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
  engine().setTimeScale(1);
  if (GameConstants::currentLevel != GameConstants::TotalLevels) GameConstants::currentLevel += 1;
  // The watch-video case overrides the flags set above and clears its own mark, so it applies to
  // one Next only.
  if (GameConstants::isWatchVideoLevel) {
    GameConstants::isWatchVideoLevel = false;
    GameConstants::takeToMm = true;
    GameConstants::PlayLevel = false;
    GameConstants::TakeToSs = false;
  }
  OnNextPressed.raise();
  OnFighterDone.raise(FighterAfterLevel::Removed);
}

void LevelEndHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  engine().setTimeScale(1);
  OnFighterDone.raise(FighterAfterLevel::KeptForReplay);
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  OnRestartPressed.raise();
}

void LevelEndHandler::HomeClicked() {
  engine().setTimeScale(1);
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  OnFighterDone.raise(FighterAfterLevel::Removed);
  OnRestartPressed.raise();
}

void LevelEndHandler::VideoCompleted() {
  // NextClicked moves currentLevel on, so the unlock must come first, while it still names the
  // finished level.
  Progress(engine().prefs()).unlockAfter(GameConstants::currentLevel);
  NextClicked();
}
