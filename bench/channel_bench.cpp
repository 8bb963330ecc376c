// Cost of raising event channels, against the plain list of std::function a
// hand-written event would use, and of subscribing and unsubscribing: one at a
// time, and a whole wave of listeners starting in one frame.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/channel.h"

namespace {

// A subscriber that does a little real work with the value.
struct Counter {
  long total = 0;
  void onValue(int v) { total += v; }
  void onOther(int v) { total -= v; }
};

constexpr int kMaxHandlers = 10;

void BM_ChannelRaise(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  std::array<Counter, kMaxHandlers> counters{};
  sky::Channel<int> channel{"Bench.Raise"};
  for (int i = 0; i < handlers; ++i) channel.add<&Counter::onValue>(&counters[i]);

  int value = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    channel.raise(value);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters);
  for (int i = 0; i < handlers; ++i) channel.remove<&Counter::onValue>(&counters[i]);
  state.counters["handlers"] = handlers;
}
BENCHMARK(BM_ChannelRaise)->Arg(1)->Arg(10);

// The same handlers doing the same work, called from a vector of std::function.
void BM_FunctionListRaise(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  std::array<Counter, kMaxHandlers> counters{};
  std::vector<std::function<void(int)>> list;
  for (int i = 0; i < handlers; ++i) {
    Counter* c = &counters[i];
    list.emplace_back([c](int v) { c->onValue(v); });
  }

  int value = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    for (const auto& f : list) f(value);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters);
  state.counters["handlers"] = handlers;
}
BENCHMARK(BM_FunctionListRaise)->Arg(1)->Arg(10);

// A raise with nobody listening: the common case for many game events.
void BM_ChannelRaiseNoHandlers(benchmark::State& state) {
  sky::Channel<int> channel{"Bench.Empty"};
  int value = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    channel.raise(value);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChannelRaiseNoHandlers);

// Subscribing and unsubscribing one handler while four others stay. Each edit
// builds a new list and retires the old one; the retired lists are freed here
// as the engine does at the end of every frame, so that cost is counted too.
void BM_ChannelAddRemove(benchmark::State& state) {
  std::array<Counter, 5> counters{};
  sky::Channel<int> channel{"Bench.AddRemove"};
  for (int i = 0; i < 4; ++i) channel.add<&Counter::onValue>(&counters[i]);

  Counter& extra = counters[4];
  for (auto _ : state) {
    channel.add<&Counter::onOther>(&extra);
    channel.remove<&Counter::onOther>(&extra);
    sky::ChannelBase::collectAll();
  }
  if (channel.handlerCount() != 4) state.SkipWithError("the extra handler was not removed");
  for (int i = 0; i < 4; ++i) channel.remove<&Counter::onValue>(&counters[i]);
  sky::ChannelBase::collectAll();
}
BENCHMARK(BM_ChannelAddRemove);

// The copy-on-write list channels used before: every edit copies the whole list
// under a compare-and-swap, and the replaced lists wait for the end of the frame.
// Kept here so the wave below can be compared with it in one run.
class CopyOnWriteChannel {
 public:
  ~CopyOnWriteChannel() {
    delete list_.load();
    collect();
  }
  template <auto Member, class C>
  void add(C* subscriber) {
    edit(Handler{subscriber, &callMember<Member, C>}, true);
  }
  template <auto Member, class C>
  void remove(C* subscriber) {
    edit(Handler{subscriber, &callMember<Member, C>}, false);
  }
  void raise(int v) const {
    if (const List* l = list_.load(std::memory_order_acquire))
      for (const Handler& h : *l) h.call(h.target, v);
  }
  void collect() {
    std::lock_guard lock(mutex_);
    for (const List* l : retired_) delete l;
    retired_.clear();
  }

 private:
  struct Handler {
    void* target;
    void (*call)(void*, int);
    bool operator==(const Handler&) const = default;
  };
  using List = std::vector<Handler>;
  template <auto Member, class C>
  static void callMember(void* target, int v) {
    (static_cast<C*>(target)->*Member)(v);
  }
  void edit(const Handler& handler, bool adding) {
    const List* current = list_.load();
    for (;;) {
      bool present = false;
      if (current)
        for (const Handler& h : *current) present = present || h == handler;
      if (present == adding) return;
      List* next = nullptr;
      if (adding) {
        next = current ? new List(*current) : new List;
        next->push_back(handler);
      } else if (current->size() > 1) {
        next = new List;
        next->reserve(current->size() - 1);
        for (const Handler& h : *current)
          if (!(h == handler)) next->push_back(h);
      }
      if (list_.compare_exchange_weak(current, next)) {
        if (current) {
          std::lock_guard lock(mutex_);
          retired_.push_back(current);
        }
        return;
      }
      delete next;
    }
  }
  std::atomic<const List*> list_{nullptr};
  std::mutex mutex_;
  std::vector<const List*> retired_;
};

struct EngineChannel {
  sky::Channel<int> channel{"Bench.Wave"};
  template <auto Member, class C>
  void add(C* s) {
    channel.add<Member>(s);
  }
  template <auto Member, class C>
  void remove(C* s) {
    channel.remove<Member>(s);
  }
  void raise(int v) const { channel.raise(v); }
  void collect() { sky::ChannelBase::collectAll(); }
};

std::size_t heapInUse() { return mallinfo2().uordblks; }

// A wave of N listeners subscribing one by one in one frame, one raise, then all
// of them leaving and the frame ending. "held_MB" is the heap the channel holds
// once the wave has subscribed, before the end of the frame could free anything.
template <class C>
void BM_ChannelWave(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<Counter> counters(n);
  double held = 0;
  for (auto _ : state) {
    C channel;
    const std::size_t before = heapInUse();
    for (Counter& c : counters) channel.template add<&Counter::onValue>(&c);
    held = static_cast<double>(heapInUse() - before);
    channel.raise(1);
    for (Counter& c : counters) channel.template remove<&Counter::onValue>(&c);
    channel.raise(1);
    channel.collect();
  }
  benchmark::DoNotOptimize(counters.data());
  state.counters["held_MB"] = held / 1e6;
}
BENCHMARK_TEMPLATE(BM_ChannelWave, EngineChannel)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ChannelWave, CopyOnWriteChannel)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
