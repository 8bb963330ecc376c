/*
 * Makes a promised clip's samples once, on first demand, under a call_once.
 */
#include "platform/audio/audio_clip.h"

#include "platform/assert.h"

namespace sky {

const std::vector<int16_t>& AudioClip::samples() const {
  if (pending_ && !pending_->done.load(std::memory_order_acquire)) {
    std::call_once(pending_->once, [this] {
      samples_ = pending_->make();
      SKY_ASSERT(samples_.size() == count_, "a promised clip made a different number of samples");
      pending_->make = nullptr;
      // Stored last: a reader that sees done set skips call_once and reads samples_ directly.
      pending_->done.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

}  // namespace sky
