/*
 * Stages a heist's opening on every enable and holds the switches for its later stages.
 * PoliceStationHandling shows the staged criminals, waits, then swaps them for the real ones and
 * raises the objective. In two-phase levels it goes on to bring in the real officers.
 * ShowPickingPosition and LastWaypointEvent are no part of that sequence and wait for a call from
 * outside.
 */
#include "missions/hiest_handler.h"

#include "platform/log.h"

namespace {
constexpr double kLeadIn = 2.5;     // taken off delayTime before the shot
constexpr double kAfterShot = 4.0;  // the shot officer falls, the criminals get away
}  // namespace

void HiestHandler::handles(sky::HandleFields& fields) const {
  fields.required("cutSceneCam", cutSceneCam)
      .required("dummyCriminals", dummyCriminals)
      .required("realCriminals", realCriminals)
      .optional("dummyOfficers", dummyOfficers)
      .optional("realOfficers", realOfficers)
      .optional("OfficerToDie", OfficerToDie)
      .optional("pickingPosition", pickingPosition)
      .optional("exp_1", exp_1)
      .optional("exp_2", exp_2);
}

// The officers and the pick-up belong to two-phase levels only, the officer
// to be shot to the openings that show it.
void HiestHandler::checkSetup(sky::SetupCheck& check) const {
  // Both kinds of level play a tune, so this check comes before the one-phase exit.
  if (!cutSceneTune) check.fail("cutSceneTune", "is empty");
  if (!isDualLevel) return;
  check.require(dummyOfficers, "dummyOfficers");
  check.require(realOfficers, "realOfficers");
  check.require(pickingPosition, "pickingPosition");
  if (opening == HeistOpening::OfficerShot) check.require(OfficerToDie, "OfficerToDie");
}

void HiestHandler::onEnable() { startSequence("PoliceStationHandling", PoliceStationHandling()); }

sky::Sequence HiestHandler::PoliceStationHandling() {
  SetSound(true);
  // Both groups are set outright because a finished run leaves the real criminals on and the
  // staged ones off, and the next enable replays the opening.
  sky::setActive(realCriminals, false);
  sky::setActive(dummyCriminals, true);
  sky::setActive(cutSceneCam, true);
  // With the default delayTime of 4.5 this waits 2 s, and the hand-over follows kAfterShot later,
  // at 6 s.
  co_await sky::wait(delayTime - kLeadIn);  // below the lead-in: the next frame

  if (isDualLevel && opening == HeistOpening::OfficerShot) {
    if (OfficerToDie)
      OfficerToDie->play("GotShot");
    else
      sky::log::warn("Heist '{}': no officer to shoot", gameObject().name);
  }
  co_await sky::wait(kAfterShot);

  sky::setActive(cutSceneCam, false);
  sky::setActive(dummyCriminals, false);
  sky::setActive(realCriminals, true);
  SetSound(false);
  ShowLevelObjective.raise();
  // One-phase levels stop here, as their officer references may be empty.
  if (!isDualLevel) co_return;
  if (opening != HeistOpening::NobodyShotOfficersStay) sky::setActive(dummyOfficers, false);
  sky::setActive(realOfficers, true);
}

void HiestHandler::SetSound(bool check) {
  SoundManager* sound = SoundManager::instance.get();
  // cutSceneTune points to a SoundManager method, so each level can pick its own track without a
  // branch here.
  if (sound && cutSceneTune) (sound->*cutSceneTune)(check);
}

void HiestHandler::ShowPickingPosition() { sky::setActive(pickingPosition, true); }

void HiestHandler::LastWaypointEvent() {
  sky::setActive(exp_1, true);
  sky::setActive(exp_2, true);
}
