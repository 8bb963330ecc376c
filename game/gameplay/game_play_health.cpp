// The gameplay manager's health, warning and death: enemy damage to the robot,
// the robot's health to the HUD, the low-health beep and blink, and the wreck
// that replaces a destroyed robot before the level-fail dialog.
#include "audio/sound_manager.h"
#include "gameplay/game_play_manager.h"
#include "hero/hero_controller_extension.h"
#include "hud/gp_ui_manager.h"
#include "platform/log.h"
#include "state/game_constants.h"

namespace {

SoundManager* sounds() { return SoundManager::instance.get(); }

}  // namespace

std::shared_ptr<sky::Texture> GamePlayManager::normalTexture() const {
  const int robot = GameConstants::currentRobot;
  if (robot >= 0 && robot < static_cast<int>(robotTextures.size())) return robotTextures[robot];
  if (!robotTextures.empty()) {
    sky::log::warn("GamePlayManager: no paint for robot {}; using the first", robot);
    return robotTextures.front();
  }
  return nullptr;
}

void GamePlayManager::paintRobot(const std::shared_ptr<sky::Texture>& texture) {
  if (robotMaterial && texture) robotMaterial->setMainTexture(texture);
}

void GamePlayManager::ConsumePlayerHealth(float damage) {
  // Shots that land before the player has control (the opening scene, the objective
  // dialog) or while the game is paused cost nothing: the robot cannot be lost unseen.
  if (gpUiManager && gpUiManager->isGamePaused()) return;
  if (HeroControllerExtension* extension = state_->playerControllerExtension.get())
    extension->ApplyDamage(damage);
}

void GamePlayManager::NormalizedHealthLeft(float healthLeft) {
  if (gpUiManager) gpUiManager->UpdateHealthBar(healthLeft);
}

void GamePlayManager::ShowWarning() {
  if (GameConstants::isShowingWarning) return;  // the HUD says so on every low report
  GameConstants::isShowingWarning = true;
  if (SoundManager* s = sounds()) s->PlayWarningBeepSound(true);
  startSequence("DisplayWarning", DisplayWarning());
  startSequence("OffBeepSound", OffBeepSound());
}

void GamePlayManager::CancelWarning() {
  GameConstants::isShowingWarning = false;
  if (SoundManager* s = sounds()) s->PlayWarningBeepSound(false);
  stopSequence("DisplayWarning");
  paintRobot(normalTexture());
}

sky::Sequence GamePlayManager::DisplayWarning() {
  while (GameConstants::isShowingWarning) {
    co_await sky::wait(kWarningBlink);
    paintRobot(robotDeathTexture);
    co_await sky::wait(kWarningBlink);
    paintRobot(normalTexture());
  }
}

sky::Sequence GamePlayManager::OffBeepSound() {
  co_await sky::wait(kWarningBeep);
  if (SoundManager* s = sounds()) s->PlayWarningBeepSound(false);
}

void GamePlayManager::OnRobotDied() {
  if (!isFightingLevel() && myPlayer) {
    if (robotDeathScene) {
      robotDeathScene->transform().setWorldPose(myPlayer->transform());
      robotDeathScene->setActive(true);
    } else {
      sky::log::warn("GamePlayManager: no wreck to show for the destroyed robot");
    }
    myPlayer->setActive(false);
  }
  startSequence("ManageDeathScene", ManageDeathScene());
}

sky::Sequence GamePlayManager::ManageDeathScene() {
  if (SoundManager* s = sounds()) s->PlaySparkSound(true);
  co_await sky::wait(kSparksTime);
  if (SoundManager* s = sounds()) {
    s->PlaySparkSound(false);
    // The robot-off sound is started and stopped in the same moment, as the game always had it.
    s->PlayRobotOffSound(true);
    s->PlayRobotOffSound(false);
  }
  if (flareParticles) flareParticles->setActive(false);
  co_await sky::wait(kFailDialogDelay);
  if (gpUiManager) gpUiManager->ShowLevelFailDialogue();
}
