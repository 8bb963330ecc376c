/*
 * Copies the chosen level's definition into its own state on enabling, then plays two timed
 * sequences from that copy. AddDelay announces what the level is and what it asks for;
 * StartGamePlay leads through SetGame to spawn, each starting the next after its own wait. Other
 * objects learn of the level through the static channels. A missing definition stops everything
 * before either sequence starts.
 */
#include "levels/level_handler.h"

#include <array>

#include "platform/game_object.h"
#include "platform/log.h"
#include "state/game_constants.h"
#include "state/level_numbers.h"

namespace {
constexpr double kAnnounceDelay = 2.0;       // level kind, pick-up, kill target
constexpr double kGamePlayDelay = 7.0;       // then SetGame
constexpr double kLevelObjectDelay = 2.0;    // weapons and the level object, 9 s in
constexpr double kStartPositionDelay = 2.0;  // the hero is placed, 11 s in

using State = LevelHandler::State;
// One row ties a kind to its flag in the definition and in the state. A kind without a row would
// be neither copied in onEnable nor announced in AddDelay.
constexpr std::array<LevelHandler::KindFlag, 4> kLevelKinds{{
    {LevelKind::Shooting, "shooting", &LevelModel::isShootingLevel, &State::isShootingLevel},
    {LevelKind::Rescue, "rescue", &LevelModel::isRescueLevel, &State::isRescueLevel},
    {LevelKind::Dual, "dual", &LevelModel::isDualLevel, &State::isDualLevel},
    {LevelKind::Fighting, "fighting", &LevelModel::isFightingLevel, &State::isFightingLevel},
}};
}  // namespace

// A number that is no kind gives an empty optional, which equals no row: 2 gives "rescue", 9 gives
// "unknown".
const char* LevelHandler::kindName(int code) {
  for (const KindFlag& flag : kLevelKinds)
    if (levelKindOf(code) == flag.kind) return flag.name;
  return "unknown";
}

LevelModel* LevelHandler::definitionOf(const sky::GameObject& container, int level) {
  // The container's children are the levels: a number outside them has no definition.
  const std::optional<size_t> entry = levelEntryIn(level, container.children().size());
  const sky::GameObject* child = entry ? container.child(*entry) : nullptr;
  // Null means either no such child or a child without a LevelModel; callers must check for it.
  return child ? child->get<LevelModel>() : nullptr;
}

void LevelHandler::onEnable() {
  State& s = *state_;
  s.currentLevel = GameConstants::currentLevel;
  LevelModel* model = definitionOf(gameObject(), s.currentLevel);
  s.levelModel = model;
  if (!model) {
    sky::log::error("Level {} has no definition under '{}'; nothing is set up", s.currentLevel,
                    gameObject().name);
    return;
  }
  s.startPosition = model->startPosition;
  for (const KindFlag& flag : kLevelKinds) s.*flag.held = model->*flag.defined;
  s.objectiveText = model->objectiveText;
  s.countsInWaves = model->countsInWaves;
  // The two sequences run side by side, so the wait in AddDelay does not push back the 7 + 2 + 2
  // seconds of the other.
  startSequence("AddDelay", AddDelay());
  startSequence("StartGamePlay", StartGamePlay());
}

sky::Sequence LevelHandler::AddDelay() {
  co_await sky::wait(kAnnounceDelay);
  State& s = *state_;
  // A level may carry several flags and raises once for each: shooting and rescue together send 1,
  // then 2.
  if (SetLevelType.hasHandlers())
    for (const KindFlag& flag : kLevelKinds)
      if (s.*flag.held) SetLevelType.raise(levelKindCode(flag.kind));
  // A level whose kills come in waves hears each wave's size from its own scenario.
  if (s.countsInWaves || !s.levelModel) co_return;
  // Unlike the kinds above, only the first matching branch runs, so a level flagged both rescue
  // and shooting announces its pick-up but no kill target.
  if (s.isRescueLevel) {
    announcePickUp();
  } else if (s.isShootingLevel || s.isDualLevel) {
    s.criminalsToKill = s.levelModel->criminalCount;
    if (s.isDualLevel) announcePickUp();
    SetEnemiesToKill.raise(s.criminalsToKill);
  } else if (s.isFightingLevel) {
    // Only stored, not raised: a fighting level's LevelModel keeps its own count, from
    // enemiesCount.
    s.criminalsToKill = s.levelModel->criminalCount;
  }
}

void LevelHandler::announcePickUp() {
  State& s = *state_;
  s.pickUpPosition = s.levelModel->pickingPosition;
  if (s.pickUpPosition)
    SetPickUpPosition.raise(s.pickUpPosition->transform());
  else
    sky::log::error("Level {} has no pick-up position", s.currentLevel);
}

sky::Sequence LevelHandler::StartGamePlay() {
  co_await sky::wait(kGamePlayDelay);
  startSequence("SetGame", SetGame());
}

sky::Sequence LevelHandler::SetGame() {
  co_await sky::wait(kLevelObjectDelay);
  State& s = *state_;
  if (s.isShootingLevel || s.isDualLevel) ShowWeaponary.raise();
  // Looked up by the number stored at enabling, so a later change of GameConstants::currentLevel
  // does not switch levels midway.
  s.levelModel = definitionOf(gameObject(), s.currentLevel);
  // LevelModel::onStart reads isFightingLevel from the handler's state, so the flags must be
  // copied before the level starts.
  if (s.levelModel) s.levelModel->gameObject().setActive(true);
  startSequence("spawn", spawn());
}

sky::Sequence LevelHandler::spawn() {
  co_await sky::wait(kStartPositionDelay);
  const State& s = *state_;
  if (s.startPosition)
    SetStartPosition.raise(s.startPosition->transform());
  else
    sky::log::error("Level {} has no start position", s.currentLevel);
}

void LevelHandler::SetObjectiveText() { SetLevelObjectiveText.raise(state_->objectiveText); }
