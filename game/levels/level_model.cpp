#include "levels/level_model.h"

#include <string>

#include "hud/gp_ui_manager.h"
#include "levels/level_handler.h"
#include "platform/log.h"

namespace {
constexpr double kCompleteCheckInterval = 1.5;
constexpr double kBodyRemovalDelay = 3.0;
}  // namespace

void LevelModel::handles(sky::HandleFields& fields) const {
  fields.required("startPosition", startPosition).optional("pickingPosition", pickingPosition);
}

void LevelModel::checkSetup(sky::SetupCheck& check) const {
  if (isRescueLevel || isDualLevel) check.require(pickingPosition, "pickingPosition");
}

void LevelModel::onStart() {
  const LevelHandler* handler = LevelHandler::instance.get();
  if (!handler || !handler->state().isFightingLevel) return;
  showEnemiesLeft();
  startSequence("LevelCompleteLoop", LevelCompleteLoop());
}

sky::Sequence LevelModel::LevelCompleteLoop() {
  // Runs until the level is left; the HUD's end-of-level latch shows the dialog once.
  for (;;) {
    co_await sky::wait(kCompleteCheckInterval);
    if (state_->enemiesLeft <= 0 && GpUiManager::instance) GpUiManager::instance->ShowLevelCompleteDialogue();
  }
}

void LevelModel::EnemyDied(sky::GameObject& enemy) {
  state_->enemiesLeft -= 1;
  showEnemiesLeft();
  startSequence("DestroyEmeny", DestroyEmeny(&enemy));
}

sky::Sequence LevelModel::DestroyEmeny(sky::Handle<sky::GameObject> enemy) {
  co_await sky::wait(kBodyRemovalDelay);
  if (enemy) enemy->setActive(false);
}

void LevelModel::showEnemiesLeft() {
  GpUiManager* hud = GpUiManager::instance.get();
  if (!hud || !hud->criminalCountPunch) {
    sky::log::warn("Level '{}': no HUD counter for the enemies left", gameObject().name);
    return;
  }
  hud->criminalCountPunch->setText(std::to_string(state_->enemiesLeft));
}
