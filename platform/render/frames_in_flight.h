#pragma once
// Holds the CPU back so that at most N frames are queued for the graphics
// card: a fence after each frame's commands, and before going on, a wait for
// the fence of the frame N back. Without it a driver that neither blocks on
// the swap nor throttles (the offscreen driver, a window without vsync, a
// software renderer) queues frames faster than it draws them, and memory
// grows with every frame. Internal to platform/render (it includes GL).

#include <epoxy/gl.h>

#include <deque>

namespace sky {

class FramesInFlight {
 public:
  static constexpr int kMost = 3;

  // 1 waits for every frame before the next starts; 2 lets the CPU build one
  // frame while the card draws the last.
  explicit FramesInFlight(int most) : most_(most) {}
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;
  // The context must still be current.
  ~FramesInFlight() { release(); }

  // After a frame's commands are all given (after the swap).
  void frameSubmitted();
  // Frames given and not known to be drawn.
  int queued() const { return static_cast<int>(fences_.size()); }
  void release();

 private:
  std::deque<GLsync> fences_;
  int most_;
  bool warned_ = false;
};

}  // namespace sky
