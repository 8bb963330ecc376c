#include "missions/starting_position_changer.h"

#include "platform/log.h"
#include "state/game_constants.h"

void StartingPositionChanger::onStart() {
  const int level = GameConstants::currentLevel;
  const sky::GameObject* place = level >= 0 ? Levels->child(static_cast<size_t>(level)) : nullptr;
  const sky::GameObject* marker = place ? place->child(0) : nullptr;
  if (!marker) {
    sky::log::error("'{}': '{}' marks no place for level {}", gameObject().name, Levels->name, level);
    return;
  }
  transform().setPosition(marker->transform().position());
  transform().setRotation(marker->transform().rotation());
}
