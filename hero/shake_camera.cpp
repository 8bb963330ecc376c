/*
 * DoShake records the camera's pose and starts a sequence that offsets the camera from that
 * record, not from the last frame, so the jitter does not add up.
 */
#include "hero/shake_camera.h"

#include <random>

#include "platform/engine.h"
#include "platform/transform.h"

void ShakeCamera::DoShake() {
  OriginalPos = transform().position();
  OriginalRot = transform().rotation();
  startSequence("ProcessShake", ProcessShake());
}

sky::Sequence ShakeCamera::ProcessShake() {
  if (isShakeRunning) co_return;
  isShakeRunning = true;
  std::mt19937_64& random = engine().random();
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  float current = shakeIntensity;
  while (current > 0) {
    // Redraws until the point lies inside the unit ball, which keeps the offset no longer than
    // current.
    if (shakePosition) {
      glm::vec3 p;
      do {
        p = {unit(random), unit(random), unit(random)};
      } while (glm::dot(p, p) > 1.0f);
      transform().setPosition(OriginalPos + p * current);
    }
    if (shakeRotation) {
      const float spread = current * 0.2f;
      // Jittered components lose unit length, hence the normalizing; a near-zero result has no
      // usable direction and is skipped.
      const glm::quat jitter{OriginalRot.w + unit(random) * spread, OriginalRot.x + unit(random) * spread,
                             OriginalRot.y + unit(random) * spread, OriginalRot.z + unit(random) * spread};
      if (glm::length(jitter) > 1e-6f) transform().setRotation(glm::normalize(jitter));
    }
    current -= shakeDecay;
    co_await sky::nextFrame();
  }
  isShakeRunning = false;
}
