// Skeleton: the opening scenes are filled in with the missions themselves.
#include "missions/atmhack_script.h"
#include "missions/hiest_handler.h"
#include "missions/roof_top_fire_handler.h"

// These are the same members that the mission sources define, so a program can link one set or the
// other, not both.
void atmhack_script::onEnable() {}
// The co_return makes this a coroutine that ends at once; an empty body would return no sequence.
sky::Sequence atmhack_script::atm_handler() { co_return; }

void RoofTopFireHandler::checkSetup(sky::SetupCheck&) const {}
void RoofTopFireHandler::onStart() {}
sky::Sequence RoofTopFireHandler::BuildingOnFire() { co_return; }

void HiestHandler::checkSetup(sky::SetupCheck&) const {}
void HiestHandler::onEnable() {}
sky::Sequence HiestHandler::PoliceStationHandling() { co_return; }
void HiestHandler::SetSound(bool) {}
void HiestHandler::ShowPickingPosition() {
  if (pickingPosition) pickingPosition->setActive(true);
}
void HiestHandler::LastWaypointEvent() {}
