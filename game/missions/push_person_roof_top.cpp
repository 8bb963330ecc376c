/*
 * Plays the roof fall on each enable, looking up the man's animator and rigid body afresh before
 * the sequence starts.
 */
#include "missions/push_person_roof_top.h"

void PushPerson_RoofTop::handles(sky::HandleFields& fields) const {
  fields.required("man", man)
      .required("cutscene_camera", cutscene_camera)
      .required("pickingSpot", pickingSpot)
      .required("DummyMan", DummyMan);
}

void PushPerson_RoofTop::onEnable() {
  fall = man ? man->get<sky::Animator>() : nullptr;
  body = man ? man->get<sky::Rigidbody>() : nullptr;
  startSequence("PushPerson", PushPerson());
}

sky::Sequence PushPerson_RoofTop::PushPerson() {
  co_await sky::wait(1);
  if (fall) fall->setEnabled(true);
  // Gravity comes on in the same step as the animator, so the drop and its animation begin
  // together.
  if (body) body->setUseGravity(true);
  co_await sky::wait(4);
  sky::setActive(cutscene_camera, false);
  sky::setActive(pickingSpot, true);
  sky::setActive(DummyMan, true);
  ShowLevelObjective.raise();
}
