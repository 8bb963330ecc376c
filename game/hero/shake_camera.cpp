/*
 * Plays a decaying shake as a sequence: DoShake saves the resting pose, ProcessShake offsets from
 * it each frame, and restore puts it back.
 */
#include "hero/shake_camera.h"

#include <random>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/transform.h"

void ShakeCamera::DoShake() {
  // A second start would save a shaken pose as the resting one.
  if (state_->isShakeRunning || isSequenceRunning("ProcessShake")) return;
  state_->OriginalPos = transform().localPosition;
  state_->OriginalRot = transform().localRotation;
  startSequence("ProcessShake", ProcessShake());
}

// Switching the camera off stops the shake: it is left where it rests.
void ShakeCamera::onDisable() {
  // With no shake running, restoring would overwrite the current pose with an old one.
  if (state_->isShakeRunning) restore();
}

void ShakeCamera::restore() {
  transform().localPosition = state_->OriginalPos;
  transform().localRotation = state_->OriginalRot;
  state_->isShakeRunning = false;
}

sky::Sequence ShakeCamera::ProcessShake() {
  state_->isShakeRunning = true;
  std::mt19937_64& random = engine().random();
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const glm::vec3 pos = state_->OriginalPos;
  const glm::quat rot = state_->OriginalRot;
  float current = shakeIntensity;
  // The defaults 0.5 and 0.02 last about 25 frames, whatever the frame rate.
  while (current > 0) {
    if (shakePosition) {
      transform().localPosition = pos + sky::randomInBall(random) * current;
    }
    if (shakeRotation) {
      const float spread = current * 0.2f;
      const glm::quat jitter{rot.w + unit(random) * spread, rot.x + unit(random) * spread,
                             rot.y + unit(random) * spread, rot.z + unit(random) * spread};
      // Noise on all four components breaks unit length, and a near-zero result cannot be
      // normalized, so that frame keeps its previous rotation.
      if (glm::length(jitter) > 1e-6f) transform().localRotation = glm::normalize(jitter);
    }
    current -= shakeDecay;
    co_await sky::nextFrame();
  }
  restore();
}
