#include <cmath>
#include <string>

#include "audio/sound_manager.h"
#include "fmt/format.h"
#include "hud/gp_ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "state/game_constants.h"
#include "state/tags.h"

// The HUD's bars: the level timer and the stamina bar move every frame while
// the controls are up; health and the shield move on reports.

void GpUiManager::onUpdate() {
  const float dt = static_cast<float>(engine().time().deltaTime);
  updateTimer(dt);
  updateStamina(dt);
}

void GpUiManager::updateTimer(float dt) {
  State& s = *state_;
  if (s.isGamePaused || s.levelNumber > GameConstants::TotalLevels || !timerFiller) return;
  timerFiller->setFillAmount(timerFiller->fillAmount() - s.timeRate * dt);
  if (timerText && s.timeRate > 0) {
    const int left = static_cast<int>(std::ceil(timerFiller->fillAmount() / s.timeRate));
    if (left != s.timerShown) {
      s.timerShown = left;
      timerText->setText(fmt::format("{}:{:02}", left / 60, left % 60));
    }
  }
  if (timerFiller->fillAmount() <= 0) {
    timerFiller->setFillAmount(0);
    s.isGamePaused = true;
    GameConstants::reasonOfFailure = 0;
    ShowLevelFailDialogue();
  }
}

void GpUiManager::updateStamina(float dt) {
  State& s = *state_;
  if (s.isGamePaused || !staminaFiller) return;
  if (!s.isFlying) {
    if (staminaFiller->fillAmount() >= 0.99f)
      staminaFiller->setFillAmount(1);
    else
      staminaFiller->setFillAmount(staminaFiller->fillAmount() + staminaIncreaseAmount * dt);
    return;
  }
  staminaFiller->setFillAmount(staminaFiller->fillAmount() - s.staminaDrainRate * dt);
  if (staminaFiller->fillAmount() <= 0) {
    staminaFiller->setFillAmount(0);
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
  if (healthLeft <= 0 && !state_->isGamePaused) {
    if (SoundManager::instance) SoundManager::instance->PlayRobotDeathSound();
    GameConstants::reasonOfFailure = 1;
    HealthLost();
    if (player)
      if (auto* animator = player->getInChildren<sky::Animator>(true)) animator->play("pdeath");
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

void GpUiManager::HealthLost() {
  stopWarning();
  if (SoundManager::instance) SoundManager::instance->playerDied = true;
  endOfLevelControls();
  OnRobotDied.raise();
}

void GpUiManager::UpdateEnemyBar(const std::string& enemiesKilledSoFar) {
  if (criminalCount) criminalCount->setText(enemiesKilledSoFar);
}

void GpUiManager::shield_button_function() {
  sky::Animator* a = shieldAnimator();
  const bool raise = !GameConstants::shield_check;
  GameConstants::shield_check = raise;
  sky::setActive(Shield_particals, raise);
  for (const auto& mark : shieldRaisedMarks) sky::setActive(mark, raise);
  if (a) {
    a->setBool("block", raise);
    a->play(raise ? "Block_Animation" : "MoveTree");
  }
}

void GpUiManager::shield_health_function() {
  state_->shieldFill = std::fmax(state_->shieldFill - 0.1f, 0.0f);
  if (shield_bar_image) shield_bar_image->setFillAmount(state_->shieldFill);
  if (state_->shieldFill == 0) {
    sky::setActive(robot_shield, false);
    sky::setActive(shield_button, false);
    GameConstants::shield_check = false;
    for (const auto& mark : shieldRaisedMarks) sky::setActive(mark, false);
    if (sky::Animator* a = shieldAnimator()) a->play("MoveTree");
  }
}

float GpUiManager::shieldStrength() const { return state_->shieldFill; }
