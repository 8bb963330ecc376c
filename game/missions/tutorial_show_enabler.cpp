/*
 * Decides at start whether its object stays on, then answers trigger entries by checking the tag
 * of the topmost object above the collider.
 */
#include "missions/tutorial_show_enabler.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "state/my_player_prefs.h"
#include "state/tags.h"

void Tutorial_Show_Enabler::handles(sky::HandleFields& fields) const {
  fields.required("transformButton", transformButton).required("car", car);
}

void Tutorial_Show_Enabler::onStart() {
  // With nothing saved the value reads as 0, so the object stays.
  if (engine().prefs().getInt(MyPlayerPrefs::Tutorial_Done, 0) == 1) gameObject().setActive(false);
}

void Tutorial_Show_Enabler::onTriggerEnter(sky::Collider& other) {
  // The collider may sit on a part of the car, so the climb goes up to the object without a
  // parent, which must carry the tag.
  const sky::GameObject* root = &other.gameObject();
  while (root->parent()) root = root->parent();
  if (root->tag != tags::kPlayerCar) return;
  if (car)
    if (sky::Rigidbody* body = car->get<sky::Rigidbody>()) body->setKinematic(true);
  if (transformButton)
    if (sky::Animator* animator = transformButton->get<sky::Animator>()) animator->setEnabled(true);
}
