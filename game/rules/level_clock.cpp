/*
 * Keeps a share that each tick lowers by a drain rate settled at construction.
 */
#include "rules/level_clock.h"

#include <algorithm>
#include <cmath>

LevelClock::LevelClock(const Settings& settings)
    : share_(std::clamp(settings.share, 0.0f, 1.0f)), drain_(settings.drainPerSecond), runs_(settings.runs) {
  if (settings.halvedByLevel) drain_ /= 2;
  // With both halvings the default 0.01 becomes 0.005, then 0.0025.
  if (settings.halvedBySave) drain_ /= 2;
}

std::optional<FailureReason> LevelClock::tick(float dt) {
  if (!runs_) return std::nullopt;
  share_ = std::clamp(share_ - drain_ * dt, 0.0f, 1.0f);
  if (share_ > 0) return std::nullopt;
  return FailureReason::TimeRanOut;
}

std::optional<int> LevelClock::secondsLeft() const {
  // This also keeps the division from a zero drain; a share of 0.5 draining at 0.2 gives 2.5,
  // reported as 3.
  if (!runs_ || drain_ <= 0) return std::nullopt;
  return static_cast<int>(std::ceil(share_ / drain_));
}
