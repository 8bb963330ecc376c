#pragma once
// The one rule for a clip player's or an animator's playback speed: a speed
// that is not a number plays at 1, a negative one stands still (0), each
// reported once with the owner's name.

#include <cmath>

#include "platform/log.h"

namespace sky {

inline double checkedPlaybackSpeed(const char* owner, double speed) {
  if (!std::isfinite(speed)) {
    log::warn("{}: speed {} is not a number, using 1", owner, speed);
    return 1;
  }
  if (speed < 0) {
    log::warn("{}: speed {} is negative, using 0", owner, speed);
    return 0;
  }
  return speed;
}

}  // namespace sky
