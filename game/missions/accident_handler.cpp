/*
 * Plays the accident as one timed sequence, started each time the component is enabled. The waits
 * between its steps set the timing, and raising ShowLevelObjective ends the run. Sounds go through
 * openingSound, so a scene with no sound manager runs the same steps in silence.
 */
#include "missions/accident_handler.h"

#include "missions/opening_sound.h"
#include "platform/motion/path_follower.h"

namespace {
constexpr double kCrashHeardEarly = 0.5;  // the crash is heard as the cars meet
constexpr double kImpactShows = 1.0;
}  // namespace

void AccidentHandler::handles(sky::HandleFields& fields) const {
  fields.required("fastCar", fastCar)
      .required("slowCar", slowCar)
      .required("hitParticle", hitParticle)
      .required("dyingPerson", dyingPerson)
      .required("damagedCar", damagedCar)
      .required("cutSceneCam", cutSceneCam)
      .required("dummySpot", dummySpot);
}

void AccidentHandler::onEnable() { startSequence("startSlowCar", startSlowCar()); }

sky::Sequence AccidentHandler::startSlowCar() {
  openingSound(&SoundManager::SetCutScene1, true);
  openingSound(&SoundManager::SetCarEngineSound, true);
  co_await sky::wait(timeDelay);
  if (auto* follower = slowCar ? slowCar->get<sky::PathFollower>() : nullptr) follower->startMoving();
  // The half second taken off here is waited after the crash sound, so hitParticle still comes on
  // timeOfHit seconds after the slow car sets off. With 2, the crash is heard at 1.5 s and the
  // impact shows at 2 s.
  co_await sky::wait(timeOfHit - kCrashHeardEarly);
  openingSound(&SoundManager::SetCarEngineSound, false);
  openingSound(&SoundManager::PlayCarCrashSound);
  co_await sky::wait(kCrashHeardEarly);
  sky::setActive(hitParticle, true);
  co_await sky::wait(kImpactShows);
  sky::setActive(cutSceneCam, false);
  sky::setActive(damagedCar, true);
  sky::setActive(fastCar, false);
  sky::setActive(slowCar, false);
  sky::setActive(dyingPerson, true);
  sky::setActive(hitParticle, false);
  sky::setActive(dummySpot, true);
  openingSound(&SoundManager::SetCutScene1, false);
  ShowLevelObjective.raise();
}
