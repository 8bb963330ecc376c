/*
 * Answers robot entries at the rescue spots. Each handler first passes the shared firstRobotEntry
 * gate, then changes the scene, and raises its channel last, so listeners find the markers and
 * figures already updated. The final spot reports through a sequence instead of at once.
 */
#include "hero/rescue_triggers.h"

#include "hero/hero_ctrl.h"
#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "state/tags.h"

namespace {

void hideAll(sky::GameObject& object) {
  // Only the renderers are switched off, down the whole subtree; the objects themselves stay
  // active.
  for (sky::MeshRenderer* renderer : object.getAll<sky::MeshRenderer>()) renderer->setEnabled(false);
  for (sky::GameObject* child : object.children()) hideAll(*child);
}

// The figure standing or lying at a spot is drawn by the spot's second child.
void hideFigure(const sky::GameObject& spot) {
  if (sky::GameObject* figure = spot.child(1))
    hideAll(*figure);
  else
    sky::log::warn("Spot '{}' has no figure (second child) to hide", spot.name);
}

}  // namespace

bool RescueSpot::firstRobotEntry(const sky::Collider& other) {
  // The tag is tested before the mark is set, so another object passing through does not use up
  // the robot's entry.
  if (state_->once || other.gameObject().tag != tags::kPlayer) return false;
  state_->once = true;
  return true;
}

void PickUpHandler::handles(sky::HandleFields& fields) const {
  fields.required("finalSpot", finalSpot, sky::kSceneWide).required("mapPoint", mapPoint);
}

void PickUpHandler::onTriggerEnter(sky::Collider& other) {
  if (!firstRobotEntry(other)) return;
  if (finalSpot) finalSpot->setActive(true);
  hideFigure(gameObject());
  sky::setActive(mapPoint, false);
  OnPickingPosition.raise();
}

void DropPerson::handles(sky::HandleFields& fields) const { fields.required("mapPoint", mapPoint); }

void DropPerson::onTriggerEnter(sky::Collider& other) {
  if (!firstRobotEntry(other)) return;
  hideFigure(gameObject());
  sky::setActive(mapPoint, false);
  OnDropingPosition.raise();
}

void FinalSpotHandler::onTriggerEnter(sky::Collider& other) {
  if (!firstRobotEntry(other)) return;
  // The robot stops taking input and steering at once; its body still falls and settles.
  for (sky::GameObject* object = &other.gameObject(); object; object = object->parent()) {
    // The collider may sit below the object with the controller, so the search climbs the parents
    // and stops at the first one found.
    if (HeroCtrl* controller = object->get<HeroCtrl>()) {
      controller->setEnabled(false);
      break;
    }
  }
  startSequence("reportCompletion", reportCompletion());
}

sky::Sequence FinalSpotHandler::reportCompletion() {
  co_await sky::wait(kReportDelay);
  LevelCompleteHandler.raise();
  hideFigure(gameObject());
}
