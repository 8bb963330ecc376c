/*
 * Runs the blast, the swap to the wreck and the hand-over as one sequence, which onStart and
 * last_waypoint_event both start. The steps before the wait happen together, so the wreck replaces
 * the car just as the explosion comes on. ShowLevelObjective is raised after the wait.
 */
#include "missions/petrol_pump_blast_handler.h"

#include "missions/opening_sound.h"

namespace {
constexpr double kBlastToHandOver = 5.0;
}  // namespace

void petrolPumpBlastHandler::handles(sky::HandleFields& fields) const {
  fields.required("explosionParticles", explosionParticles)
      .required("repairedCar", repairedCar)
      .required("damagedCar", damagedCar)
      .required("pickingSpot", pickingSpot)
      .required("cutSceneCam", cutSceneCam)
      .required("exp_1", exp_1)
      .required("bomber", bomber);
}

void petrolPumpBlastHandler::onStart() { startSequence("BlastHandler", BlastHandler()); }

void petrolPumpBlastHandler::last_waypoint_event() {
  sky::setActive(exp_1, true);
  sky::setActive(bomber, false);
  // If this comes 3 s into the first run, the objective is raised at 5 s and again at 8 s, so
  // listeners must accept it twice.
  startSequence("BlastHandler", BlastHandler());
}

sky::Sequence petrolPumpBlastHandler::BlastHandler() {
  openingSound(&SoundManager::SetCutScene2, true);
  sky::setActive(explosionParticles, true);
  openingSound(&SoundManager::PlayBlastSound);
  sky::setActive(damagedCar, true);
  sky::setActive(repairedCar, false);
  co_await sky::wait(kBlastToHandOver);
  sky::setActive(pickingSpot, true);
  sky::setActive(cutSceneCam, false);
  openingSound(&SoundManager::SetCutScene2, false);
  ShowLevelObjective.raise();
}
