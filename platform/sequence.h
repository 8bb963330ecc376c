#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   sky::Sequence LevelHandler::AddDelay() {
//     co_await sky::wait(2.0);   // scaled seconds
//     ...
//   }
//   startSequence("AddDelay", AddDelay());
//
// A started sequence runs at once up to its first wait. Waits count scaled game
// time, so they stretch in slow motion and all but stop while paused; a zero or
// negative wait resumes on a later frame. The owning component keeps the
// coroutine frame and destroys it when the sequence ends or is stopped, when its
// object is switched off and when the component is destroyed.

#include <coroutine>
#include <cstdint>

#include "platform/time.h"

namespace sky {

using SequenceId = uint64_t;

class Sequence {
 public:
  // What a suspended sequence waits for.
  enum class Wake { Time, NextFrame, EndOfFrame };

  struct promise_type {
    Wake wake = Wake::NextFrame;
    double wakeTime = 0;
    uint64_t notBeforeFrame = 0;
    const Time* time = nullptr;  // the owner's engine clock, set when started
    bool running = false;        // inside resume(): stopping must wait until it suspends
    bool cancelled = false;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    bool isDue(Wake phase) const;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to its owner.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {

struct SequenceAwait {
  Sequence::Wake wake;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    Sequence::promise_type& p = h.promise();
    p.wake = wake;
    p.wakeTime = p.time->time + seconds;
    p.notBeforeFrame = p.time->frameCount + 1;
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Suspends for `seconds` of scaled game time (at least until the next frame).
inline detail::SequenceAwait wait(double seconds) { return {Sequence::Wake::Time, seconds}; }
// Suspends until the next frame's sequence phase.
inline detail::SequenceAwait nextFrame() { return {Sequence::Wake::NextFrame, 0}; }
// Suspends until the end of this frame, after drawing.
inline detail::SequenceAwait endOfFrame() { return {Sequence::Wake::EndOfFrame, 0}; }

}  // namespace sky
