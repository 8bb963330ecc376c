/*
 * Turns the player's first trigger entry into one of two calls on the tutorial.
 */
#include "missions/tutorial_walk_point.h"

#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/physics/collider.h"
#include "state/tags.h"

void TutorialWalkPoint::handles(sky::HandleFields& fields) const {
  fields.required("tutorialHandler", tutorialHandler, sky::kSceneWide);
}

void TutorialWalkPoint::onTriggerEnter(sky::Collider& other) {
  // The flag is set only after these tests pass, so another object's entry does not use the marker
  // up.
  if (other.gameObject().tag != tags::kPlayer || *once_ || !tutorialHandler) return;
  *once_ = true;
  if (isLevelComplete)
    tutorialHandler->FinalPointReached();
  else
    tutorialHandler->JoyStickTutorialEnd();
}
