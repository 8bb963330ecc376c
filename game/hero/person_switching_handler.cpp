#include "hero/person_switching_handler.h"

#include <initializer_list>

#include "platform/log.h"
#include "state/game_constants.h"

namespace {

using Person = PersonSwitchingHandler::Person;

void swap(std::initializer_list<const Person*> lying, const Person& inHand) {
  for (const Person* person : lying)
    if (*person) (*person)->setActive(false);
  if (inHand) inHand->setActive(true);
}

}  // namespace

void PersonSwitchingHandler::SwitchPersons() {
  const int level = GameConstants::currentLevel;
  state_->currentLevel = level;
  // Which pair a level lifts; the numbers in the field names are the scenes', not the levels'.
  switch (level) {
    case 2:
      swap({&level22LyingPerson}, level22PersonInHand);
      sky::log::debug("lying 2");
      break;
    case 3:
    case 4: swap({&level3LyingPerson}, level3PersonInHand); break;
    case 5:
      swap({&level1LyingPerson}, level1PersonInHand);
      sky::log::debug("lying 1");
      break;
    case 6:
    case 7: swap({&level6LyingPerson}, level6PersonInHand); break;
    case 8:
    case 11: swap({&level8LyingPerson}, level8PersonInHand); break;
    case 9:
    case 12: swap({&level9LyingPerson}, level9PersonInHand); break;
    case 10: swap({&level10LyingPerson}, level10PersonInHand); break;
    case 13: swap({&level13LyingPerson}, level13PersonInHand); break;
    case 14: swap({&level14LyingPerson1, &level14LyingPerson2}, level14PersonInHand); break;
    case 15: swap({&level15LyingPerson1, &level15LyingPerson2}, level15PersonInHand); break;
    case 16: swap({&level16LyingPerson1, &level16LyingPerson2}, level16PersonInHand); break;
    default: break;
  }
}

void PersonSwitchingHandler::HidePersonInHand() {
  if (level14PersonInHand) level14PersonInHand->setActive(false);
}
