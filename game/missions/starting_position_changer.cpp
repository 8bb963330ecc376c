/*
 * Finds a marker by the current level's number and copies its position and rotation onto its own
 * object.
 */
#include "missions/starting_position_changer.h"

#include "platform/log.h"
#include "state/game_constants.h"
#include "state/level_numbers.h"

void StartingPositionChanger::onStart() {
  const int level = GameConstants::currentLevel;
  const std::optional<size_t> entry = levelEntryIn(level, Levels->children().size());
  // A missing entry or child carries down as null to the one test below, which leaves the object
  // where it was.
  const sky::GameObject* place = entry ? Levels->child(*entry) : nullptr;
  const sky::GameObject* marker = place ? place->child(0) : nullptr;
  if (!marker) {
    sky::log::error("'{}': '{}' marks no place for level {}", gameObject().name, Levels->name, level);
    return;
  }
  transform().setPosition(marker->transform().position());
  transform().setRotation(marker->transform().rotation());
}
