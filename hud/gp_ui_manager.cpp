/*
 * Tracks the outcome of one level and the shield's strength. Enabling the HUD copies the level
 * number and clears the end flags, which the win then depends on; shield hits run independently
 * and touch only the fill and the shield flag.
 */
#include "hud/gp_ui_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_constants.h"
#include "state/progress.h"

// Skeleton: the HUD's operations are filled in with the HUD itself.

void GpUiManager::checkSetup(sky::SetupCheck&) const {}

void GpUiManager::onEnable() {
  gpui_instance.replace(*this);
  // Copied so that the win is booked for this level even if currentLevel changes later.
  state_->levelNumber = GameConstants::currentLevel;
  // These flags are global; one left set by the previous level would make
  // ShowLevelCompleteDialogue return at once.
  GameConstants::levelFailed = false;
  GameConstants::levelComplete = false;
}

void GpUiManager::onUpdate() {}

void GpUiManager::SetLevelType(int) {}
void GpUiManager::ShowControls(sky::GameObject&) {}
void GpUiManager::HideControls() {}
void GpUiManager::ManagePickUp() {}
void GpUiManager::HasPickedUp() {}
void GpUiManager::setRocketLauncherButton(bool) {}
void GpUiManager::UpdateHealthBar(float) {}
void GpUiManager::UpdateEnemyBar(const std::string&) {}
void GpUiManager::ShowObjectiveDialogue(const std::string&) {}
void GpUiManager::TutuorialEnd() {}
void GpUiManager::ShowLevelFailDialogue() {}
void GpUiManager::ShowLoading() {}
void GpUiManager::flyButtonPressed() {}
void GpUiManager::fireButtonPressed(bool) {}
void GpUiManager::equipWeaponButtonPressed() {}
void GpUiManager::rocketFireButtonPressed() {}
void GpUiManager::pickUpButtonPressed() {}
void GpUiManager::shield_button_function() {}
void GpUiManager::ShowPauseDialogue() {}
void GpUiManager::watchVideoToUnlockPressed() {}

void GpUiManager::ShowLevelCompleteDialogue() {
  // A failed level cannot be won afterwards, and a repeated call pays nothing.
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  GameConstants::isShowingWarning = false;
  GameConstants::levelComplete = true;
  Progress progress(engine().prefs());
  progress.unlockAfter(state_->levelNumber);
  progress.addCoins(Progress::kLevelWonReward);
  sky::log::info("Level {} complete: +{} coins", state_->levelNumber, Progress::kLevelWonReward);
}

void GpUiManager::shield_health_function() {
  // In float the tenth step from 1 lands just below zero; the clamp makes it exactly 0, which the
  // equality test needs.
  state_->shieldFill = std::max(state_->shieldFill - 0.1f, 0.0f);
  if (state_->shieldFill == 0) GameConstants::shield_check = false;
}

float GpUiManager::shieldStrength() const { return state_->shieldFill; }
