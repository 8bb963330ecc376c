/*
 * Leaves the pause by one of three ways, each setting the time scale to 1. Restart and Home raise
 * the same channel, so PlayLevel alone tells them apart.
 */
#include "levels/pause_handler.h"

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/input/joystick.h"
#include "platform/scene.h"
#include "state/game_constants.h"

void PauseHandler::ResumeClicked() {
  if (thirdPersonJoystick)
    if (auto* stick = thirdPersonJoystick->get<sky::Joystick>()) stick->setStopMovement(false);
  engine().setTimeScale(1);
  SoundManager::click();
  // The dialog is switched off before the raise, so listeners receive an object that is already
  // inactive.
  gameObject().setActive(false);
  ShowGameControls.raise(gameObject());
}

void PauseHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  engine().setTimeScale(1);
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
  OnRestartPressed.raise();
}

void PauseHandler::HomeClicked() {
  engine().setTimeScale(1);
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  OnRestartPressed.raise();
}
