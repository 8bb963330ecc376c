/*
 * Plays the crossing's opening once, as a timed sequence that moves the walker, stops him at the
 * hit and then hands over to the injured man. onStart looks up the walker's path follower and
 * animator before it starts the sequence. The traffic car is off from creation until the
 * sequence's last step.
 */
#include "missions/person_hit_handler.h"

#include "audio/sound_manager.h"

namespace {
constexpr double kAfterTheHit = 6;  // the man on the ground before the camera hands over

SoundManager* sound() { return SoundManager::instance.get(); }
}  // namespace

void PersonHitHandler::handles(sky::HandleFields& fields) const {
  fields.required("walkingPerson", walkingPerson)
      .required("pickingSpot", pickingSpot)
      .required("cutSceneCam", cutSceneCam)
      .required("realInjuredPerson", realInjuredPerson)
      .required("trafficCar", trafficCar)
      .optional("wheelAnims", wheelAnims);
}

// Done at creation rather than in onStart, so the car is already off when the sequence begins.
void PersonHitHandler::onCreate() { sky::setActive(trafficCar, false); }

void PersonHitHandler::onStart() {
  walkingPersonMovement = walkingPerson ? walkingPerson->get<sky::PathFollower>() : nullptr;
  walk = walkingPerson ? walkingPerson->get<sky::Animator>() : nullptr;
  startSequence("PersonHit", PersonHit());
}

sky::Sequence PersonHitHandler::PersonHit() {
  if (SoundManager* s = sound()) s->SetCutScene4(true);
  co_await sky::wait(walkingDelay);
  if (walkingPersonMovement) walkingPersonMovement->startMoving();
  // With the default delays the man sets off at 2 s, is hit at 4 s and the camera hands over at 10
  // s.
  co_await sky::wait(hitDelay);
  // His path ends before the stumble starts, so he doesn't slide on over the crossing.
  if (walkingPersonMovement) walkingPersonMovement->stop();
  if (SoundManager* s = sound()) s->PlayOuchSound();
  if (walk) walk->setBool("Stumble", true);
  for (const auto& wheel : wheelAnims)
    if (wheel) wheel->stop();
  co_await sky::wait(kAfterTheHit);
  sky::setActive(cutSceneCam, false);
  sky::setActive(pickingSpot, true);
  sky::setActive(realInjuredPerson, true);
  sky::setActive(walkingPerson, false);
  if (SoundManager* s = sound()) s->SetCutScene4(false);
  ShowLevelObjective.raise();
  sky::setActive(trafficCar, true);
}
