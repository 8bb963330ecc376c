/*
 * Plays the kidnapping's opening once, as a timed sequence started from onStart. The car's clip
 * player and the thrown man's animator are looked up beforehand, and the sequence drives both. It
 * ends by swapping the staged car and man for the pick-up scene and raising ShowLevelObjective.
 */
#include "missions/kidnaped_scene_handler.h"

#include "missions/opening_sound.h"

namespace {
constexpr double kCarWaits = 5.0;
constexpr double kDoorOpens = 0.4;
constexpr double kManFalls = 0.5;
constexpr double kCarDrivesOff = 4.0;
}  // namespace

void KidnapedSceneHandler::handles(sky::HandleFields& fields) const {
  fields.required("man", man)
      .required("DummyMan", DummyMan)
      .required("cutSceneCam", cutSceneCam)
      .required("pickingSpot", pickingSpot)
      .required("JokerCar", JokerCar);
}

void KidnapedSceneHandler::onStart() {
  Anim = JokerCar->gameObject().get<sky::Animation>();
  stableAnim = man->get<sky::Animator>();
  startSequence("StartAmbulanceScene", StartAmbulanceScene());
}

sky::Sequence KidnapedSceneHandler::StartAmbulanceScene() {
  openingSound(&SoundManager::SetCutScene1, true);
  co_await sky::wait(kCarWaits);
  if (Anim) Anim->setEnabled(true);
  co_await sky::wait(kDoorOpens);
  sky::setActive(man, true);
  if (stableAnim) stableAnim->setBool("isStable", true);
  openingSound(&SoundManager::PlayDeathSound);
  co_await sky::wait(kManFalls);
  if (Anim) Anim->play("CarDoorClos");
  // Counted from the start, the man is out at 5.4 s, the door clip plays at 5.9 s and the
  // hand-over comes at 9.9 s.
  co_await sky::wait(kCarDrivesOff);
  sky::setActive(cutSceneCam, false);
  sky::setActive(pickingSpot, true);
  // The thrown man and DummyMan change places in one step, so the two are not seen together.
  sky::setActive(man, false);
  sky::setActive(DummyMan, true);
  if (JokerCar) JokerCar->gameObject().setActive(false);
  openingSound(&SoundManager::SetCutScene1, false);
  ShowLevelObjective.raise();
}
