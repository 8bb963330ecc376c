#include "platform/render/frames_in_flight.h"

#include "platform/log.h"

namespace sky {
namespace {

// Long enough for any frame; a card that takes longer is stuck, and the run
// goes on rather than freezing.
constexpr GLuint64 kLongestWaitNs = 5'000'000'000ull;

}  // namespace

void FramesInFlight::frameSubmitted() {
  fences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  while (static_cast<int>(fences_.size()) > most_) {
    GLsync oldest = fences_.front();
    fences_.pop_front();
    if (!oldest) continue;
    const GLenum result = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
    if ((result == GL_TIMEOUT_EXPIRED || result == GL_WAIT_FAILED) && !warned_) {
      log::warn("Window: a frame was not drawn within {} s; going on", kLongestWaitNs / 1'000'000'000ull);
      warned_ = true;
    }
    glDeleteSync(oldest);
  }
}

void FramesInFlight::release() {
  for (GLsync f : fences_)
    if (f) glDeleteSync(f);
  fences_.clear();
}

}  // namespace sky
