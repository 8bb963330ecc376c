/*
 * Keeps a running deadline, each one period past the last, and sleeps until it; rateFor picks a
 * rate that setRate can turn into that period.
 */
#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

int FramePacer::rateFor(int frameCap, bool vsync, int refresh) {
  constexpr double kAboveTheRefresh = 1.05;
  // A cap one below the refresh still counts as matching: 59 at 60 Hz gives 63.
  if (frameCap <= 0 || !vsync || refresh <= 0 || frameCap < refresh - 1) return frameCap;
  return static_cast<int>(std::lround(std::max(frameCap, refresh) * kAboveTheRefresh));
}

void FramePacer::setRate(int framesPerSecond) {
  period_ =
      framesPerSecond > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))
          : Clock::duration::zero();
  // The next wait counts from its own now, not an old deadline.
  started_ = false;
}

void FramePacer::wait() {
  if (period_ == Clock::duration::zero()) return;
  const Clock::time_point now = Clock::now();
  next_ = started_ ? next_ + period_ : now + period_;
  started_ = true;
  if (next_ <= now) {
    next_ = now;  // late: the next frame gets a whole share from here
    return;
  }
  std::this_thread::sleep_until(next_);
}
