#pragma once
// Holds a run in a window to a frame rate: called once a frame, after the
// frame is shown, it sleeps out what is left of the frame's share of the
// second. It paces on deadlines, so the rate holds on average whatever the
// sleeps overshoot; a frame late by more than a whole share starts the beat
// again instead of rushing the frames after it. This is what keeps a window
// without vsync (or with it switched off) from spinning a processor core.

#include <chrono>

class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 0) { setRate(framesPerSecond); }

  // The rate to pace a window at for a frame cap (0: none). Where vsync holds
  // the frames to the display's refresh at or below the cap, a little faster
  // than that, so vsync sets the beat and pacing never makes a frame miss a
  // refresh, while a driver that accepts vsync but never waits is still held
  // to about the cap. `refresh` 0: the display does not say its rate.
  static int rateFor(int frameCap, bool vsync, int refresh);

  // Frames a second at most; 0 (or less) does not hold the frames back.
  void setRate(int framesPerSecond);
  void wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_{};
  Clock::time_point next_{};
  bool started_ = false;
};
