#pragma once
// Game time of one engine. Scaled time drives play, physics and sequence waits;
// unscaled time keeps running while the game is slowed or paused (real-time
// waits and the pause dialog count it).

#include <cstdint>

namespace sky {

struct Time {
  static constexpr double fixedDeltaTime = 0.02;  // one physics step of scaled time

  double time = 0;       // scaled seconds since the engine started
  double deltaTime = 0;  // scaled length of this frame (of this step, inside a physics step)
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;     // 1 play, 0.3 slow motion, 0.00001 paused
  uint64_t frameCount = 0;  // number of this frame (1 for the first); between frames, of the last one
  bool inPhysicsStep = false;
};

}  // namespace sky
