/*
 * Handles the pause dialog's buttons: each one restores normal time and clicks, then raises a
 * channel for others to act on. Resume also frees the joystick and hides the dialog.
 */
#include "levels/pause_handler.h"

#include "audio/sound_manager.h"
#include "hud/ad_requests.h"
#include "platform/engine.h"
#include "platform/input/joystick.h"
#include "platform/scene.h"
#include "state/game_constants.h"

namespace {

void click() {
  // Without a sound manager the button still works, silently.
  if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
}

}  // namespace

void PauseHandler::ResumeClicked() {
  if (thirdPersonJoystick)
    if (auto* stick = thirdPersonJoystick->get<sky::Joystick>()) stick->setStopMovement(false);
  engine().setTimeScale(1);
  click();
  gameObject().setActive(false);
  ShowGameControls.raise(gameObject());
}

void PauseHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  engine().setTimeScale(1);
  click();
  requestAd(scene(), AdRequest::Interstitial);
  OnRestartPressed.raise();
}

void PauseHandler::HomeClicked() {
  engine().setTimeScale(1);
  click();
  requestAd(scene(), AdRequest::RewardedVideo);
  // Shares Restart's channel, but leaves PlayLevel as it was.
  OnRestartPressed.raise();
}
