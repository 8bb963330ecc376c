/*
 * Runs the whole opening as one sequence begun at start, with a single timed wait between the
 * track coming on and the staged objects giving way to the real ones.
 */
#include "missions/roof_top_fire_handler.h"

#include "missions/opening_sound.h"

void RoofTopFireHandler::handles(sky::HandleFields& fields) const {
  fields.required("pickingPoint", pickingPoint)
      .required("cutSceneCam", cutSceneCam)
      .required("dummyAmbulance", dummyAmbulance)
      .required("dummyFireCar", dummyFireCar)
      .required("realAmbulance", realAmbulance)
      .required("realFireCar", realFireCar)
      .required("characters", characters);
}

void RoofTopFireHandler::onStart() { startSequence("BuildingOnFire", BuildingOnFire()); }

sky::Sequence RoofTopFireHandler::BuildingOnFire() {
  openingSound(&SoundManager::SetCutScene3, true);
  co_await sky::wait(delay);
  for (const auto* staged : {&cutSceneCam, &dummyAmbulance, &dummyFireCar}) sky::setActive(*staged, false);
  // No wait separates the two loops, so the swap falls in one step of the sequence, before the
  // objective is raised.
  for (const auto* real : {&characters, &realAmbulance, &realFireCar, &pickingPoint})
    sky::setActive(*real, true);
  openingSound(&SoundManager::SetCutScene3, false);
  ShowLevelObjective.raise();
}
