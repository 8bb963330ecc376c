/*
 * Runs the brawl's opening once, from onStart, as a single timed sequence. The man's animator is
 * looked up first, because the sequence wakes it in mid-strike. The opening thugs go off in the
 * same step that brings pickingSpot on, and ShowLevelObjective is raised last.
 */
#include "missions/beating_innocent_handler.h"

#include "platform/handle_fields.h"

void BeatingInnocenthandler::handles(sky::HandleFields& fields) const {
  fields.required("man", man)
      .required("terrorist", terrorist)
      .required("terrorist1", terrorist1)
      .required("pickingSpot", pickingSpot)
      .required("cutSceneCam", cutSceneCam)
      .optional("thirdPersonCamera", thirdPersonCamera, sky::kSceneWide);
}

void BeatingInnocenthandler::onStart() {
  reeling = man ? man->get<sky::Animator>() : nullptr;
  startSequence("BeatinPersonHandler", BeatinPersonHandler());
}

sky::Sequence BeatingInnocenthandler::BeatinPersonHandler() {
  auto* clips = terrorist ? terrorist->getInChildren<sky::Animation>(true) : nullptr;
  co_await sky::wait(1);
  sky::setActive(cutSceneCam, true);
  if (fightingLevel) sky::setActive(thirdPersonCamera, false);
  if (clips) clips->play("attack 1");
  // The man starts to reel half a second into the strike, and the thug goes idle half a second
  // after that.
  co_await sky::wait(0.5);
  if (reeling) reeling->setEnabled(true);
  co_await sky::wait(0.5);
  if (clips) clips->play("idle");
  co_await sky::wait(2);
  sky::setActive(terrorist, false);
  sky::setActive(terrorist1, false);
  sky::setActive(pickingSpot, true);
  if (fightingLevel) sky::setActive(thirdPersonCamera, true);
  sky::setActive(cutSceneCam, false);
  ShowLevelObjective.raise();
}
