// Cost of raising event channels, against the plain list of std::function a
// hand-written event would use, and of subscribing and unsubscribing.

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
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

}  // namespace
