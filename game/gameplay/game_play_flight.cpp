// The gameplay manager's flight, rescue and landing: the fly button, landing
// when stamina runs out or a pick-up spot is reached, the snap onto the spot,
// the pick-up and the person swap, and the landing dust and shake.
#include "gameplay/game_play_manager.h"
#include "hero/hero_ctrl.h"
#include "hero/person_switching_handler.h"
#include "hero/shake_camera.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_model.h"
#include "missions/trios_level_handler.h"
#include "platform/log.h"
#include "state/game_constants.h"

namespace {

// The robot's controller while it can steer: none in fighting levels, none once the wreck replaced it.
HeroCtrl* steering(HeroCtrl* controller) {
  return controller && controller->isActiveAndEnabled() ? controller : nullptr;
}

}  // namespace

void GamePlayManager::reportFlyingState() {
  if (HeroCtrl* controller = state_->playerController.get(); controller && gpUiManager)
    gpUiManager->SetFlying(controller->PlayerState());
}

void GamePlayManager::OnFlyPressed() {
  HeroCtrl* controller = steering(state_->playerController.get());
  if (!controller) return;
  if (controller->PlayerState())
    controller->StopFlying();
  else
    controller->StartFlying();
  reportFlyingState();
}

void GamePlayManager::StopRobotFlying() {
  if (HeroCtrl* controller = steering(state_->playerController.get())) controller->StopFlying();
}

void GamePlayManager::RobotFlyingStopped() { reportFlyingState(); }

void GamePlayManager::DisableJoyStick() {
  if (HeroCtrl* controller = state_->playerController.get()) {
    controller->h = 0;
    controller->v = 0;
  }
}

void GamePlayManager::OnPickUpPressed() {
  HeroCtrl* controller = steering(state_->playerController.get());
  if (!controller) return;
  if (!controller->PlayerState()) {
    controller->PickUpPerson();
    return;
  }
  // The button shows the moment the spot is reached, while the robot still sets
  // down on it: the press holds until the robot stands (once, however often pressed).
  if (!isSequenceRunning("PickUpOnceLanded")) startSequence("PickUpOnceLanded", pickUpOnceLanded());
}

sky::Sequence GamePlayManager::pickUpOnceLanded() {
  co_await sky::waitUntil([this] {
    const HeroCtrl* controller = steering(state_->playerController.get());
    return !controller || !controller->PlayerState();
  });
  if (HeroCtrl* controller = steering(state_->playerController.get())) controller->PickUpPerson();
}

void GamePlayManager::OnPickingPosition() {
  if (gpUiManager) gpUiManager->ManagePickUp();  // comes back as DisableJoyStick and StopRobotFlying
  OnSetPosition();
  reportFlyingState();
}

void GamePlayManager::OnSetPosition() {
  sky::GameObject* character = activeCharacter();
  sky::GameObject* spot = state_->pickingUpPosition.get();
  if (character && spot) character->transform().setWorldPose(spot->transform());
}

void GamePlayManager::HasPickedUpPerson() {
  if (gpUiManager) gpUiManager->HasPickedUp();
}

void GamePlayManager::SwitchPersons() {
  if (!personSwitchingHandler) return;
  const LevelModel* model = currentLevelModel();
  personSwitchingHandler->SwitchPersons(model ? model->persons : PersonSwap{});
}

// A drop spot hands over to the level's criminal trio, which reveals its criminals;
// a level without a trio only notes the drop.
void GamePlayManager::OnDropingPosition() {
  if (TriosLevelHandler* trio = currentTrio())
    trio->ShowCriminals();
  else
    sky::log::info("GamePlayManager: level {} has no criminal trio to reveal", GameConstants::currentLevel);
}

void GamePlayManager::OnExitPickingPosition() {
  if (personSwitchingHandler) personSwitchingHandler->HidePersonInHand();
  if (HeroCtrl* controller = state_->playerController.get()) controller->GotoNormalMode();
  reportFlyingState();
}

void GamePlayManager::OnLandingEffect() {
  if (dustParticles) dustParticles->setActive(true);
  if (ShakeCamera* shake = state_->camObj.get()) {
    shake->shakeIntensity = kLandingShake;
    shake->DoShake();
  }
  startSequence("HideParticles", HideParticles());
}

sky::Sequence GamePlayManager::HideParticles() {
  co_await sky::wait(kDustTime);
  if (dustParticles) dustParticles->setActive(false);
}
