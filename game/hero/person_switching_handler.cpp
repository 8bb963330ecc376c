/*
 * Carries out a person swap by switching objects on and off, and can hide the carried person
 * separately.
 */
#include "hero/person_switching_handler.h"

#include "platform/log.h"
#include "state/game_constants.h"

void PersonSwitchingHandler::handles(sky::HandleFields& fields) const {
  fields.optional("level14PersonInHand", level14PersonInHand, sky::kSceneWide);
}

void PersonSwitchingHandler::SwitchPersons(const PersonSwap& swap) {
  // Copied at the swap, so currentLevel() keeps reporting that level until the next one.
  state_->currentLevel = GameConstants::currentLevel;
  for (const Person& person : swap.lying) sky::setActive(person, false);
  sky::setActive(swap.inHand, true);
  if (!swap.note.empty()) sky::log::debug("{}", swap.note);
}

void PersonSwitchingHandler::HidePersonInHand() { sky::setActive(level14PersonInHand, false); }
