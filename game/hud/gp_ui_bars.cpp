/*
 * Drives the HUD's bars from the shared state: the clock and stamina advance by frame time, while
 * health, enemy counts and the shield change when called. The isGamePaused flag freezes the two
 * timed bars and also keeps a death from being handled twice. An emptied clock leads to the fail
 * dialog, emptied stamina ends the flight, and health at zero goes through HealthLost.
 */
#include <optional>
#include <string>

#include "audio/sound_manager.h"
#include "fmt/format.h"
#include "hud/gp_ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "state/game_constants.h"
#include "state/hud_names.h"
#include "state/tags.h"

// The HUD's bars: the level clock and stamina run every frame while the
// controls are up; health and the shield move on reports.

void GpUiManager::onUpdate() {
  const float dt = static_cast<float>(engine().time().deltaTime);
  updateTimer(dt);
  updateStamina(dt);
}

void GpUiManager::updateTimer(float dt) {
  State& s = *state_;
  if (s.isGamePaused || !s.clock.runs() || !timerFiller) return;
  const std::optional<FailureReason> ranOut = s.clock.tick(dt);
  timerFiller->setFillAmount(s.clock.share());
  // The text is rebuilt only when the whole second changes; 125 seconds left shows as 2:05.
  if (const std::optional<int> left = s.clock.secondsLeft(); timerText && left && *left != s.timerShown) {
    s.timerShown = *left;
    timerText->setText(fmt::format("{}:{:02}", *left / 60, *left % 60));
  }
  if (ranOut) {
    // Pausing first stops further ticks, and the reason is recorded before the dialog opens.
    s.isGamePaused = true;
    s.outcome.recordReason(*ranOut);
    ShowLevelFailDialogue();
  }
}

void GpUiManager::updateStamina(float dt) {
  State& s = *state_;
  if (s.isGamePaused || !staminaFiller) return;
  if (!s.isFlying) {
    s.stamina.rest(dt);
    staminaFiller->setFillAmount(s.stamina.share());
    return;
  }
  const bool empty = s.stamina.fly(dt);
  staminaFiller->setFillAmount(s.stamina.share());
  if (empty) {
    // Clearing the flag here makes stamina regain from the next frame on.
    s.isFlying = false;
    StopRobotFlying.raise();
  }
}

void GpUiManager::UpdateHealthBar(float healthLeft) {
  if (!player) {
    player = scene().findWithTag(tags::kPlayer);
    sky::log::debug("player deaath");
  }
  float shown = healthLeft;
  // HealthLost pauses the game through endOfLevelControls, so a later report at zero does not
  // repeat the death sound and animation.
  if (healthLeft <= 0 && !state_->isGamePaused) {
    if (SoundManager::instance) SoundManager::instance->PlayRobotDeathSound();
    state_->outcome.recordReason(FailureReason::RobotDestroyed);
    HealthLost();
    if (player)
      if (auto* animator = player->getInChildren<sky::Animator>(true)) animator->play(hud_names::kDeathState);
    // A report below zero still draws an empty bar.
    shown = 0;
  } else if (healthLeft <= kLowHealth) {
    sky::setActive(GlowImage, true);
    ShowWarning.raise();
  } else {
    sky::setActive(GlowImage, false);
    CancelWarning.raise();
  }
  if (healthBarFiller) healthBarFiller->setFillAmount(shown);
}

// Ends play without opening a dialog itself; what follows the death is left to the listeners of
// OnRobotDied.
void GpUiManager::HealthLost() {
  stopWarning();
  if (SoundManager::instance) SoundManager::instance->playerDied = true;
  endOfLevelControls();
  OnRobotDied.raise();
}

void GpUiManager::UpdateEnemyBar(const std::string& enemiesKilledSoFar) {
  if (criminalCount) criminalCount->setText(enemiesKilledSoFar);
}

void GpUiManager::ShowEnemiesLeft(int enemiesLeft) {
  if (criminalCountPunch)
    criminalCountPunch->setText(std::to_string(enemiesLeft));
  else
    sky::log::warn("HUD: no counter for the enemies left");
}

void GpUiManager::shield_button_function() {
  sky::Animator* a = shieldAnimator();
  // The shared flag is flipped first, and the particles, marks and animation all follow its new
  // value.
  const bool raise = !GameConstants::shield_check;
  GameConstants::shield_check = raise;
  sky::setActive(Shield_particals, raise);
  for (const auto& mark : shieldRaisedMarks) sky::setActive(mark, raise);
  if (a) {
    a->setBool(hud_names::kBlockBool, raise);
    a->play(raise ? hud_names::kBlockState : hud_names::kMoveState);
  }
}

void GpUiManager::shield_health_function() {
  // The shot is taken before the share is read, so the bar shows what is left after it.
  const bool empty = state_->shieldCharge.takeShot();
  if (shield_bar_image) shield_bar_image->setFillAmount(state_->shieldCharge.share());
  if (empty) {
    // An emptied shield also loses its button, so the player cannot raise it again from there.
    sky::setActive(robot_shield, false);
    sky::setActive(shield_button, false);
    GameConstants::shield_check = false;
    for (const auto& mark : shieldRaisedMarks) sky::setActive(mark, false);
    if (sky::Animator* a = shieldAnimator()) a->play(hud_names::kMoveState);
  }
}
