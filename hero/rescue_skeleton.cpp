// Skeleton: the rescue spots and the person swap are filled in with the rescue itself.
#include "hero/person_switching_handler.h"
#include "hero/rescue_triggers.h"

void PickUpHandler::checkSetup(sky::SetupCheck&) const {}
void PickUpHandler::onTriggerEnter(sky::Collider&) {}
void DropPerson::checkSetup(sky::SetupCheck&) const {}
void DropPerson::onTriggerEnter(sky::Collider&) {}
void FinalSpotHandler::onTriggerEnter(sky::Collider&) {}
sky::Sequence FinalSpotHandler::reportCompletion() { co_return; }
void PersonSwitchingHandler::SwitchPersons() {}
void PersonSwitchingHandler::HidePersonInHand() {}
