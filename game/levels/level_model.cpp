#include "levels/level_model.h"

#include "levels/level_handler.h"
#include "platform/log.h"

namespace {
constexpr double kCompleteCheckInterval = 1.5;
constexpr double kBodyRemovalDelay = 3.0;
}  // namespace

void LevelModel::handles(sky::HandleFields& fields) const {
  // The people may be made by another level's scenery (level 4's robot holds level 3's man).
  fields.required("startPosition", startPosition)
      .optional("pickingPosition", pickingPosition)
      .optional("persons.lying", persons.lying, sky::kSceneWide)
      .optional("persons.inHand", persons.inHand, sky::kSceneWide);
}

void LevelModel::checkSetup(sky::SetupCheck& check) const {
  if (isRescueLevel || isDualLevel) check.require(pickingPosition, "pickingPosition");
  // A person the level's table names but the scene lacks is left empty here.
  for (const auto& person : persons.lying) check.require(person, "persons.lying[]");
  if (!persons.lying.empty()) check.require(persons.inHand, "persons.inHand");
}

void LevelModel::onStart() {
  const LevelHandler* handler = LevelHandler::instance.get();
  if (!handler || !handler->state().isFightingLevel) return;
  showEnemiesLeft();
  startSequence("LevelCompleteLoop", LevelCompleteLoop());
}

sky::Sequence LevelModel::LevelCompleteLoop() {
  // Runs until the level is left; the level's outcome is decided once, however often this says so.
  for (;;) {
    co_await sky::wait(kCompleteCheckInterval);
    if (state_->enemiesLeft <= 0) LevelCompleteHandler.raise();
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
  if (!ShowEnemiesLeft.hasHandlers()) {
    sky::log::warn("Level '{}': nothing shows the enemies left", gameObject().name);
    return;
  }
  ShowEnemiesLeft.raise(state_->enemiesLeft);
}
