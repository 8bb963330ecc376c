/*
 * Filters trigger contacts by tag and turns them into a hold or a drive-on that covers the car and
 * its wheels together.
 */
#include "world/traffic_controller.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "state/tags.h"

namespace {
// The tag is read from the collider's own object, so one set only on a parent does not count.
bool inTheWay(const sky::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  return tag == tags::kPlayer || tag == tags::kEnemy;
}
}  // namespace

void TrafficController::onTriggerEnter(sky::Collider& other) {
  if (inTheWay(other)) hold();
}

void TrafficController::onTriggerStay(sky::Collider& other) {
  if (inTheWay(other)) hold();
}

void TrafficController::onTriggerExit(sky::Collider& other) {
  if (inTheWay(other)) driveOn();
}

void TrafficController::hold() {
  if (car) car->pause(0);
  for (const sky::Handle<sky::Animation>& wheels : wheelAnims)
    if (wheels) wheels->stop();
}

void TrafficController::driveOn() {
  if (car) car->resume();
  for (const sky::Handle<sky::Animation>& wheels : wheelAnims)
    if (wheels) wheels->play();
}
