#include "platform/sequence.h"

#include <exception>

#include "platform/log.h"

namespace sky {

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("A timed sequence threw and was ended: {}", e.what());
  } catch (...) {
    log::error("A timed sequence threw and was ended");
  }
}

bool Sequence::promise_type::isDue(Wake phase) const {
  if (phase == Wake::EndOfFrame) return wake == Wake::EndOfFrame;
  if (wake == Wake::EndOfFrame || time->frameCount < notBeforeFrame) return false;
  // A small tolerance so that a wait of exactly N frames of time is not a frame late.
  return wake == Wake::NextFrame || time->time + 1e-9 >= wakeTime;
}

}  // namespace sky
