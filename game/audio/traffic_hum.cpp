/*
 * Keeps one hum on the active car closest to the camera. Each late update scans the cars afresh
 * and passes the winner's position to the sound manager, while a flag carried between frames tells
 * whether the hum still has to be switched off.
 */
#include "audio/traffic_hum.h"

#include <glm/geometric.hpp>

#include "audio/sound_manager.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "state/tags.h"

void TrafficHum::onLateUpdate() {
  if (!SoundManager::instance) return;
  State& s = *state_;
  if (!s.camera) s.camera = scene().findWithTag(tags::kMainCamera);
  if (!s.camera || !s.camera->activeInHierarchy()) return;
  const glm::vec3 ear = s.camera->transform().position();
  const sky::GameObject* nearest = nullptr;
  // Paused, the street stands still and falls silent with it.
  const bool paused = time().timeScale < kStillBelow;
  // Distances are compared squared, which spares a root: a reach of 35 starts the bound at 1225,
  // and a car 20 away (400) tightens it for those after it. A car exactly at the reach is not
  // taken.
  float best = reach * reach;
  for (const sky::Handle<sky::GameObject>& car : cars) {
    if (paused || !car || !car->activeInHierarchy()) continue;
    const glm::vec3 d = car->transform().position() - ear;
    if (const float d2 = glm::dot(d, d); d2 < best) {
      best = d2;
      nearest = car.get();
    }
  }
  if (nearest) {
    SoundManager::instance->SetTrafficHum(true, nearest->transform().position());
  } else if (s.humming) {
    // Sent on the first frame without a car; the flag then drops, so the call is not repeated each
    // silent frame.
    SoundManager::instance->SetTrafficHum(false, ear);
  }
  s.humming = nearest != nullptr;
}

void TrafficHum::onDisable() {
  if (state_->humming && SoundManager::instance)
    SoundManager::instance->SetTrafficHum(false, glm::vec3(0.0f));
  state_->humming = false;
}
