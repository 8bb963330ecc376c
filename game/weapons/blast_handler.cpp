/*
 * Each enable is one pass: find the shake, test its distance from this object, start it, then
 * schedule the removal. The shake that `camera()` finds is kept in `cam`, so later enables skip
 * the tag search while that handle still resolves.
 */
#include "weapons/blast_handler.h"

#include <glm/glm.hpp>

#include "hero/shake_camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "state/tags.h"

void BlastHandler::handles(sky::HandleFields& fields) const { fields.optional("cam", cam, sky::kSceneWide); }

ShakeCamera* BlastHandler::camera() {
  if (!cam)
    if (sky::GameObject* rig = scene().findWithTag(tags::kMainCamera))
      cam = rig->getInChildren<ShakeCamera>();
  return cam.get();
}

void BlastHandler::onEnable() {
  ShakeCamera* shake = camera();
  // A shake already running keeps its own intensity, so a second blast close behind the first adds
  // nothing to it.
  if (shake && shake->isActiveAndEnabled() && !shake->isShaking() &&
      glm::distance(shake->transform().position(), transform().position()) <= shakeRange) {
    shake->shakeIntensity = shakeIntensity;
    shake->DoShake();
  }
  if (lifetime > 0) startSequence("removeAfterLifetime", removeAfterLifetime());
}

sky::Sequence BlastHandler::removeAfterLifetime() {
  co_await sky::wait(lifetime);
  scene().destroy(gameObject());
}
