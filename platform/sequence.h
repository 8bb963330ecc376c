#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   sky::Sequence LevelHandler::AddDelay() {
//     co_await sky::wait(2.0);             // scaled seconds
//     co_await sky::waitRealtime(1.0);     // real seconds, the same while paused
//     co_await sky::waitUntil([&] { return doorOpen; });
//     co_await FadeOut();                  // a child sequence, to its end
//   }
//   startSequence("AddDelay", AddDelay());
//
// A started sequence runs at once up to its first wait. The waits:
//  - wait(s) counts scaled game time: it stretches in slow motion and all but
//    stops while paused; waitRealtime(s) counts unscaled time. A zero or
//    negative wait of either kind resumes on the next frame.
//  - nextFrame() resumes in the next frame's sequence phase; endOfFrame() at the
//    end of the frame, after drawing (the next frame's end if awaited there).
//  - waitUntil(predicate) goes on at once when the predicate already holds;
//    otherwise it is checked once a frame in the sequence phase, from the next
//    frame on, and resumes in the first one where it holds.
//  - co_await of another Sequence runs it as a child, at once, and resumes the
//    parent when the child ends. Parent and children are one started sequence:
//    stopping it (by id, by name, all, its object switched off, its component
//    destroyed) stops and frees the children too, and an exception in a child
//    ends the child and every parent with one log line.
// Sequences due in the same frame resume in the order they were started.
// Waiting costs nothing per frame: timed waits sit in queues ordered by wake
// time; only waitUntil predicates are checked each frame.
//
// The owning component keeps the coroutine frame and destroys it when the
// sequence ends or is stopped, when its object is switched off and when the
// component is destroyed.

#include <coroutine>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time.h"

namespace sky {

class Component;
using SequenceId = uint64_t;

namespace detail {
struct SequenceRun;
class SequenceScheduler;
struct ChildAwait;
}  // namespace detail

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwait {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::SequenceRun* run = nullptr;    // the started sequence this frame belongs to
    std::coroutine_handle<> continuation;  // the parent awaiting this child, if any

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwait final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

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

  // Awaiting a sequence runs it as a child of the awaiting one.
  detail::ChildAwait operator co_await() && noexcept;

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {

enum class Clock { Scaled, Real };

struct TimeAwait {
  Clock clock;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct FrameAwait {
  bool endOfFrame;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct PollAwaitBase {
  using Test = bool (*)(PollAwaitBase&);
  void suspend(Sequence::Handle h, Test test);
};

template <class Predicate>
struct PollAwait : PollAwaitBase {
  Predicate predicate;
  explicit PollAwait(Predicate p) : predicate(std::move(p)) {}
  bool await_ready() { return static_cast<bool>(predicate()); }
  void await_suspend(Sequence::Handle h) {
    suspend(h,
            [](PollAwaitBase& self) { return static_cast<bool>(static_cast<PollAwait&>(self).predicate()); });
  }
  void await_resume() const noexcept {}
};

struct ChildAwait {
  Sequence::Handle child;  // owned by the Sequence being awaited, which outlives the await
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Sequence::Handle parent) const noexcept;
  void await_resume() const noexcept {}
};

// One started sequence: its root coroutine, the innermost one that waits, and
// its owner. Runs are recycled, never freed while their scheduler lives; the
// serial changes at every wait and when the run ends, so a queued wake-up made
// for an earlier wait is recognised as stale.
struct SequenceRun {
  enum class Queue : uint8_t { None, Scaled, Real, Other };

  // What every wait and resume touches comes first, in one cache line.
  SequenceScheduler* scheduler = nullptr;
  Sequence::Handle leaf;
  Sequence::Handle root;
  uint64_t serial = 0;
  SequenceId id = 0;
  Queue queue = Queue::None;
  bool running = false;    // inside a step: stopping waits until it suspends
  bool cancelled = false;  // stopped while running
  bool failed = false;     // a coroutine of it threw
  Component* owner = nullptr;
  size_t ownerIndex = 0;  // where the owner lists it
  std::string name;
};

// The waits of one engine. The engine calls the two resume phases; components
// start and stop runs; the awaiters register their waits.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(&time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Takes the coroutine and runs it up to its first wait. The run is listed
  // with its owner until it ends.
  SequenceId start(Component& owner, std::string_view name, Sequence::Handle root);
  // Ends a run now, or as soon as its step returns when it is running.
  void stop(SequenceRun& run);
  // Inside the step of some run (a sequence is executing).
  bool stepping() const { return stepping_ > 0; }

  void waitTime(SequenceRun& run, Sequence::Handle leaf, Clock clock, double seconds);
  void waitFrame(SequenceRun& run, Sequence::Handle leaf, bool endOfFrame);
  void waitPoll(SequenceRun& run, Sequence::Handle leaf, PollAwaitBase& awaiter, PollAwaitBase::Test test);

  // The frame's sequence phase: due timers, next-frame waits, predicates that hold.
  void resumeDue();
  // The end of the frame: end-of-frame waits.
  void resumeEndOfFrame();

  // Queued timed wake-ups, stale ones included (they are dropped in batches).
  size_t queuedTimers() const { return scaled_.heap.size() + real_.heap.size(); }

 private:
  struct Due {
    SequenceId id;  // the start order, kept here so that sorting reads no run
    SequenceRun* run;
    uint64_t serial;
  };
  struct Timer {
    double wake;
    uint64_t order;  // ties by the order the waits were made
    SequenceRun* run;
    uint64_t serial;
    SequenceId id;
  };
  struct Waiting {
    SequenceRun* run;
    uint64_t serial;
    SequenceId id;
    uint64_t notBeforeFrame;
  };
  struct Poll : Waiting {
    PollAwaitBase* awaiter;
    PollAwaitBase::Test test;
  };
  struct TimerQueue {
    std::vector<Timer> heap;
    size_t stale = 0;
    void push(const Timer& t);
    void popDue(double now, std::vector<Due>& due);
    void dropStale();
    // The heap's order: the earliest wake on top, ties by the order the waits were made.
    static bool later(const Timer& a, const Timer& b) {
      return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
    }
  };

  void park(SequenceRun& run, Sequence::Handle leaf, SequenceRun::Queue queue);
  void step(SequenceRun& run);
  void end(SequenceRun& run);
  void resumeAll();  // every run in due_, in start order
  void takeNextFrame(std::vector<Due>& due);
  void poll(std::vector<Due>& due);

  const Time* time_;
  std::deque<SequenceRun> runs_;
  std::vector<SequenceRun*> free_;
  SequenceId lastId_ = 0;
  uint64_t lastOrder_ = 0;
  int stepping_ = 0;
  TimerQueue scaled_, real_;
  std::vector<Waiting> nextFrame_, endOfFrame_, endScratch_;  // each in the order the waits were made
  std::vector<Poll> polls_, pollScratch_;
  std::vector<Due> due_;
};

}  // namespace detail

// Suspends for `seconds` of scaled game time (at least until the next frame).
inline detail::TimeAwait wait(double seconds) { return {detail::Clock::Scaled, seconds}; }
// Suspends for `seconds` of real (unscaled) time: a pause does not stretch it.
inline detail::TimeAwait waitRealtime(double seconds) { return {detail::Clock::Real, seconds}; }
// Suspends until the next frame's sequence phase.
inline detail::FrameAwait nextFrame() { return {false}; }
// Suspends until the end of this frame, after drawing.
inline detail::FrameAwait endOfFrame() { return {true}; }
// Goes on when `predicate()` holds: at once, or in the first frame's sequence phase where it does.
template <class Predicate>
detail::PollAwait<Predicate> waitUntil(Predicate predicate) {
  return detail::PollAwait<Predicate>(std::move(predicate));
}

}  // namespace sky
