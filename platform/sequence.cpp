#include "platform/sequence.h"

#include <algorithm>
#include <exception>

#include "platform/assert.h"
#include "platform/component.h"
#include "platform/log.h"

namespace sky {

namespace {

// A small tolerance so that a wait of exactly N frames of time is not a frame late.
constexpr double kEpsilon = 1e-9;

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("A timed sequence threw and was ended: {}", e.what());
  } catch (...) {
    log::error("A timed sequence threw and was ended");
  }
  if (run) run->failed = true;  // its parents end with it, without a line of their own
}

std::coroutine_handle<> Sequence::FinalAwait::await_suspend(Handle h) const noexcept {
  const promise_type& p = h.promise();
  if (p.continuation && !(p.run && p.run->failed)) return p.continuation;
  return std::noop_coroutine();
}

detail::ChildAwait Sequence::operator co_await() && noexcept { return detail::ChildAwait{handle_}; }

namespace detail {

std::coroutine_handle<> ChildAwait::await_suspend(Sequence::Handle parent) const noexcept {
  SKY_ASSERT(child && !child.done(), "awaited an empty or finished sequence");
  Sequence::promise_type& p = child.promise();
  SKY_ASSERT(!p.run, "a sequence was awaited after it was started or awaited elsewhere");
  p.run = parent.promise().run;
  p.continuation = parent;
  return child;
}

namespace {
// The started sequence a waiting coroutine belongs to.
SequenceRun& runOf(Sequence::Handle h) {
  SKY_ASSERT(h.promise().run, "a sequence waited without being started (startSequence or co_await)");
  return *h.promise().run;
}
}  // namespace

void TimeAwait::await_suspend(Sequence::Handle h) const {
  SequenceRun& run = runOf(h);
  run.scheduler->waitTime(run, h, clock, seconds);
}

void FrameAwait::await_suspend(Sequence::Handle h) const {
  SequenceRun& run = runOf(h);
  run.scheduler->waitFrame(run, h, endOfFrame);
}

void PollAwaitBase::suspend(Sequence::Handle h, Test test) {
  SequenceRun& run = runOf(h);
  run.scheduler->waitPoll(run, h, *this, test);
}

// ---- the queues

void SequenceScheduler::TimerQueue::push(const Timer& t) {
  heap.push_back(t);
  std::push_heap(heap.begin(), heap.end(), later);
}

void SequenceScheduler::TimerQueue::popDue(double now, std::vector<Due>& due) {
  while (!heap.empty() && heap.front().wake <= now + kEpsilon) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Timer t = heap.back();
    heap.pop_back();
    if (t.run->serial == t.serial)
      due.push_back({t.id, t.run, t.serial});
    else if (stale > 0)
      --stale;
  }
  // Stopped runs leave their wake-ups behind; drop them once they are most of the queue.
  if (stale > 256 && stale * 2 > heap.size()) dropStale();
}

void SequenceScheduler::TimerQueue::dropStale() {
  std::erase_if(heap, [](const Timer& t) { return t.run->serial != t.serial; });
  std::make_heap(heap.begin(), heap.end(), later);
  stale = 0;
}

SequenceScheduler::~SequenceScheduler() {
  // The engine tears its scenes down first; anything left is freed without running.
  for (SequenceRun& run : runs_)
    if (run.root) {
      run.root.destroy();
      run.root = {};
    }
}

SequenceId SequenceScheduler::start(Component& owner, std::string_view name, Sequence::Handle root) {
  SequenceRun* run = nullptr;
  if (!free_.empty()) {
    run = free_.back();
    free_.pop_back();
  } else {
    run = &runs_.emplace_back();
    run->scheduler = this;
  }
  run->owner = &owner;
  run->root = root;
  run->leaf = root;
  run->id = ++lastId_;
  run->name.assign(name);
  run->queue = SequenceRun::Queue::None;
  run->running = run->cancelled = run->failed = false;
  root.promise().run = run;
  const SequenceId id = run->id;
  owner.listSequence(*run);
  step(*run);
  return id;
}

void SequenceScheduler::step(SequenceRun& run) {
  run.queue = SequenceRun::Queue::None;
  run.running = true;
  ++stepping_;
  run.leaf.resume();
  --stepping_;
  run.running = false;
  if (run.root.done() || run.cancelled || run.failed) end(run);
}

void SequenceScheduler::stop(SequenceRun& run) {
  if (run.running) {
    run.cancelled = true;  // ended as soon as it suspends
    return;
  }
  end(run);
}

void SequenceScheduler::end(SequenceRun& run) {
  ++run.serial;  // whatever is queued for it is stale from now on
  if (run.queue == SequenceRun::Queue::Scaled) ++scaled_.stale;
  if (run.queue == SequenceRun::Queue::Real) ++real_.stale;
  run.queue = SequenceRun::Queue::None;
  if (run.owner) run.owner->unlistSequence(run);
  run.owner = nullptr;
  const Sequence::Handle root = run.root;
  run.root = run.leaf = {};
  free_.push_back(&run);
  root.destroy();  // children go with it; their locals may stop or start other runs
}

void SequenceScheduler::park(SequenceRun& run, Sequence::Handle leaf, SequenceRun::Queue queue) {
  run.leaf = leaf;
  run.queue = queue;
  ++run.serial;
}

void SequenceScheduler::waitTime(SequenceRun& run, Sequence::Handle leaf, Clock clock, double seconds) {
  if (!(seconds > kEpsilon)) {  // zero, negative or not a number: the next frame
    waitFrame(run, leaf, false);
    return;
  }
  const bool real = clock == Clock::Real;
  park(run, leaf, real ? SequenceRun::Queue::Real : SequenceRun::Queue::Scaled);
  const double now = real ? time_->unscaledTime : time_->time;
  (real ? real_ : scaled_).push({now + seconds, ++lastOrder_, &run, run.serial, run.id});
}

void SequenceScheduler::waitFrame(SequenceRun& run, Sequence::Handle leaf, bool atEndOfFrame) {
  park(run, leaf, SequenceRun::Queue::Other);
  (atEndOfFrame ? endOfFrame_ : nextFrame_).push_back({&run, run.serial, run.id, time_->frameCount + 1});
}

void SequenceScheduler::waitPoll(SequenceRun& run, Sequence::Handle leaf, PollAwaitBase& awaiter,
                                 PollAwaitBase::Test test) {
  park(run, leaf, SequenceRun::Queue::Other);
  polls_.push_back({{&run, run.serial, run.id, time_->frameCount + 1}, &awaiter, test});
}

// ---- the phases

// The next-frame waits made before this frame are the front of the list.
void SequenceScheduler::takeNextFrame(std::vector<Due>& due) {
  size_t n = 0;
  for (; n < nextFrame_.size() && nextFrame_[n].notBeforeFrame <= time_->frameCount; ++n) {
    const Waiting& w = nextFrame_[n];
    if (w.run->serial == w.serial) due.push_back({w.id, w.run, w.serial});
  }
  nextFrame_.erase(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(n));
}

void SequenceScheduler::poll(std::vector<Due>& due) {
  pollScratch_.clear();
  std::swap(pollScratch_, polls_);  // predicates may start sequences that wait on new ones
  for (const Poll& w : pollScratch_) {
    if (w.run->serial != w.serial) continue;
    if (w.notBeforeFrame > time_->frameCount) {
      polls_.push_back(w);
      continue;
    }
    bool holds = false;
    try {
      holds = w.test(*w.awaiter);
    } catch (const std::exception& e) {
      log::error("A timed sequence's wait condition threw and the sequence was ended: {}", e.what());
      stop(*w.run);
      continue;
    }
    if (w.run->serial != w.serial) continue;  // the predicate stopped its own sequence
    if (holds)
      due.push_back({w.id, w.run, w.serial});
    else
      polls_.push_back(w);
  }
}

void SequenceScheduler::resumeAll() {
  std::vector<Due> due;
  std::swap(due, due_);  // resuming may reach a phase that refills due_: keep this buffer apart
  const auto byStart = [](const Due& a, const Due& b) { return a.id < b.id; };
  if (!std::is_sorted(due.begin(), due.end(), byStart)) std::sort(due.begin(), due.end(), byStart);
  for (const Due& d : due)  // an earlier one may have stopped a later one
    if (d.run->serial == d.serial && !d.run->running) step(*d.run);
  due.clear();
  std::swap(due, due_);
}

void SequenceScheduler::resumeDue() {
  due_.clear();
  scaled_.popDue(time_->time, due_);
  real_.popDue(time_->unscaledTime, due_);
  takeNextFrame(due_);
  poll(due_);
  if (!due_.empty()) resumeAll();
}

void SequenceScheduler::resumeEndOfFrame() {
  due_.clear();
  endScratch_.clear();
  std::swap(endScratch_, endOfFrame_);  // waits made now are for the next frame's end
  for (const Waiting& w : endScratch_)
    if (w.run->serial == w.serial) due_.push_back({w.id, w.run, w.serial});
  if (!due_.empty()) resumeAll();
}

}  // namespace detail
}  // namespace sky
