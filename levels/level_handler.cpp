/*
 * Reads the current level's definition from a child object and announces it in timed steps.
 * Enabling starts two independent sequences: one raises the level's kind and targets, the other
 * runs through SetGame and spawn, each step starting the next so that their waits add up. Both
 * work from the fields copied on enabling; without a definition neither starts.
 */
#include "levels/level_handler.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "shell/game_constants.h"

namespace {
constexpr double kAnnounceDelay = 2.0;       // level kind, pick-up, kill target
constexpr double kGamePlayDelay = 7.0;       // then SetGame
constexpr double kLevelObjectDelay = 2.0;    // weapons and the level object, 9 s in
constexpr double kStartPositionDelay = 2.0;  // the hero is placed, 11 s in
}  // namespace

LevelModel* LevelHandler::definitionOf(const sky::GameObject& container, int level) {
  // Tested before the cast, which would turn a negative level into a huge index.
  if (level < 0) return nullptr;
  // The level number is the child index as it stands: level 3 takes child(3).
  const sky::GameObject* child = container.child(static_cast<size_t>(level));
  return child ? child->get<LevelModel>() : nullptr;
}

void LevelHandler::onEnable() {
  currentLevel = GameConstants::currentLevel;
  levelModel = definitionOf(gameObject(), currentLevel);
  if (!levelModel) {
    sky::log::error("Level {} has no definition under '{}'; nothing is set up", currentLevel,
                    gameObject().name);
    return;
  }
  startPosition = levelModel->startPosition;
  isShootingLevel = levelModel->isShootingLevel;
  isRescueLevel = levelModel->isRescueLevel;
  isDualLevel = levelModel->isDualLevel;
  isFightingLevel = levelModel->isFightingLevel;
  objectiveText = levelModel->objectiveText;
  startSequence("AddDelay", AddDelay());
  startSequence("StartGamePlay", StartGamePlay());
}

sky::Sequence LevelHandler::AddDelay() {
  co_await sky::wait(kAnnounceDelay);
  if (SetLevelType.hasHandlers()) {
    // The kinds are tested separately, so a level with two flags set raises both.
    if (isShootingLevel) SetLevelType.raise(Shooting);
    if (isRescueLevel) SetLevelType.raise(Rescue);
    if (isDualLevel) SetLevelType.raise(Dual);
    if (isFightingLevel) SetLevelType.raise(Fighting);
  }
  // Contract levels get their targets in waves from their own scenario.
  if (currentLevel > GameConstants::TotalLevels || !levelModel) co_return;
  // Rescue is tested first: a level also marked as shooting gets a pick-up but no kill target.
  if (isRescueLevel) {
    announcePickUp();
  } else if (isShootingLevel || isDualLevel) {
    criminalsToKill = levelModel->criminalCount;
    if (isDualLevel) announcePickUp();
    SetEnemiesToKill.raise(criminalsToKill);
  } else if (isFightingLevel) {
    // Fighting levels only store the count; SetEnemiesToKill is not raised for them.
    criminalsToKill = levelModel->criminalCount;
  }
}

void LevelHandler::announcePickUp() {
  pickUpPosition = levelModel->pickingPosition;
  if (pickUpPosition)
    SetPickUpPosition.raise(pickUpPosition->transform());
  else
    sky::log::error("Level {} has no pick-up position", currentLevel);
}

sky::Sequence LevelHandler::StartGamePlay() {
  co_await sky::wait(kGamePlayDelay);
  startSequence("SetGame", SetGame());
}

sky::Sequence LevelHandler::SetGame() {
  co_await sky::wait(kLevelObjectDelay);
  if (isShootingLevel || isDualLevel) ShowWeaponary.raise();
  // Looked up again, so this step does not rely on the result from 9 s earlier.
  levelModel = definitionOf(gameObject(), currentLevel);
  if (levelModel) levelModel->gameObject().setActive(true);
  startSequence("spawn", spawn());
}

sky::Sequence LevelHandler::spawn() {
  co_await sky::wait(kStartPositionDelay);
  if (startPosition)
    SetStartPosition.raise(startPosition->transform());
  else
    sky::log::error("Level {} has no start position", currentLevel);
}

// Outside the timed steps: sends the text copied on enabling whenever it is called.
void LevelHandler::SetObjectiveText() { SetLevelObjectiveText.raise(objectiveText); }
