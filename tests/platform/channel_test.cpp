#include "platform/channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/subscriptions.h"

namespace skytest {
namespace {

using sky::Channel;
using sky::ChannelBase;
using sky::Subscriptions;

using Calls = std::vector<std::string>;

struct Listener {
  std::string name;
  Calls* calls;
  void first(int v) { calls->push_back(name + ".first" + std::to_string(v)); }
  void second(int v) { calls->push_back(name + ".second" + std::to_string(v)); }
};

Channel<int> numbers{"test.numbers"};

struct Unsubscribe : testing::Test {
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
  ~Unsubscribe() override {
    for (Listener* l : {&a, &b, &c}) {
      numbers.remove<&Listener::first>(l);
      numbers.remove<&Listener::second>(l);
    }
  }
};

using Channels = Unsubscribe;

TEST_F(Channels, RaisesInRegistrationOrderAndIdentifiesHandlersBySubscriberAndMember) {
  EXPECT_FALSE(numbers.hasHandlers());
  numbers.raise(0);  // no handler: nothing happens
  numbers.add<&Listener::first>(&a);
  numbers.add<&Listener::second>(&a);
  numbers.add<&Listener::first>(&b);
  numbers.add<&Listener::first>(&a);  // already there: kept once
  EXPECT_EQ(numbers.handlerCount(), 3u);
  numbers.raise(1);
  EXPECT_EQ(calls, (Calls{"a.first1", "a.second1", "b.first1"}));
  calls.clear();
  numbers.remove<&Listener::first>(&a);   // a's other member stays
  numbers.remove<&Listener::second>(&b);  // b never added it: no change
  numbers.raise(2);
  EXPECT_EQ(calls, (Calls{"a.second2", "b.first2"}));
}

Channel<> signal{"test.signal"};
int freeCalls = 0;
void countFree() { ++freeCalls; }

TEST(ChannelFree, FreeFunctionsAreHandlersToo) {
  freeCalls = 0;
  signal.add<&countFree>();
  signal.raise();
  signal.remove<&countFree>();
  signal.raise();
  EXPECT_EQ(freeCalls, 1);
  EXPECT_FALSE(signal.hasHandlers());
}

// A handler that changes the list while the channel is being raised.
struct Editor {
  Calls* calls;
  Listener* toRemove;
  Listener* toAdd;
  int raisesNested = 0;
  void edit(int v) {
    calls->push_back("editor" + std::to_string(v));
    numbers.remove<&Listener::first>(toRemove);
    numbers.add<&Listener::first>(toAdd);
    numbers.remove<&Editor::edit>(this);
  }
  void nested(int v) {
    calls->push_back("nested" + std::to_string(v));
    if (raisesNested++ == 0) numbers.raise(v + 10);
  }
};

TEST_F(Channels, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  Editor editor{&calls, &b, &c};
  numbers.add<&Editor::edit>(&editor);
  numbers.add<&Listener::first>(&b);
  numbers.raise(1);
  EXPECT_EQ(calls,
            (Calls{"editor1", "b.first1"}));  // b was removed during the raise but still called; c not yet
  calls.clear();
  numbers.raise(2);
  EXPECT_EQ(calls, (Calls{"c.first2"}));
}

TEST_F(Channels, AHandlerMayRaiseItsOwnChannel) {
  Editor editor{&calls, nullptr, nullptr};
  numbers.add<&Editor::nested>(&editor);
  numbers.add<&Listener::first>(&a);
  numbers.raise(1);
  EXPECT_EQ(calls, (Calls{"nested1", "nested11", "a.first11", "a.first1"}));
  numbers.remove<&Editor::nested>(&editor);
}

// Many edits between two raises, against a plain list kept beside them: holes
// left by removals are squeezed out without losing the order or the identity of
// what stays, and a handler removed and added again goes to the end.
struct Tally {
  int id = 0;
  std::vector<int>* order = nullptr;
  void hit(int) { order->push_back(id); }
};

TEST(ChannelEdits, ManyEditsBetweenRaisesKeepRegistrationOrder) {
  std::vector<int> order;
  std::vector<Tally> tallies(300);
  for (int i = 0; i < 300; ++i) tallies[i] = Tally{i, &order};
  std::vector<int> expected;
  auto removeFromModel = [&](int id) { std::erase(expected, id); };

  for (int round = 0; round < 3; ++round) {
    for (Tally& t : tallies) {
      if (std::find(expected.begin(), expected.end(), t.id) != expected.end()) continue;
      numbers.add<&Tally::hit>(&t);
      expected.push_back(t.id);
    }
    for (int i = round; i < 300; i += 3) {
      numbers.remove<&Tally::hit>(&tallies[i]);
      removeFromModel(i);
    }
    for (int i = 0; i < 300; i += 7) {  // out and in again: to the end
      numbers.remove<&Tally::hit>(&tallies[i]);
      removeFromModel(i);
      numbers.add<&Tally::hit>(&tallies[i]);
      expected.push_back(i);
    }
    numbers.add<&Tally::hit>(&tallies[7]);  // already there: no change
    EXPECT_EQ(numbers.handlerCount(), expected.size());
    order.clear();
    numbers.raise(round);
    EXPECT_EQ(order, expected) << "round " << round;
  }
  for (Tally& t : tallies) numbers.remove<&Tally::hit>(&t);
  EXPECT_FALSE(numbers.hasHandlers());
  order.clear();
  numbers.raise(9);
  EXPECT_TRUE(order.empty());
  ChannelBase::collectAll();
}

TEST(ChannelRegistry, EveryChannelIsListedByName) {
  bool found = false;
  for (const ChannelBase* c : ChannelBase::all()) found = found || c->name() == "test.numbers";
  EXPECT_TRUE(found);
}

// Several threads add and remove handlers while one thread raises. No handler may be
// lost or doubled, and no raise that began after a removal returned may call it.
Channel<int> hammered{"test.hammered"};

struct Subscriber {
  // Even: removed and the removal has returned; odd: an add has begun.
  std::atomic<int> ops{0};
  std::atomic<int> lastRaise{-1};
  std::atomic<int> snapshot{0};
  std::atomic<int> duplicates{0};
  std::atomic<int> lateCalls{0};
  std::atomic<int> calls{0};
  void hit(int raise) {
    calls.fetch_add(1);
    if (lastRaise.exchange(raise) == raise) duplicates.fetch_add(1);
    const int before = snapshot.load();
    if (before % 2 == 0 && ops.load() == before) lateCalls.fetch_add(1);
  }
};

TEST(ChannelConcurrency, AddAndRemoveFromSeveralThreadsWhileRaising) {
  constexpr int kWriters = 4;
  constexpr int kPerWriter = 6;
  constexpr int kRounds = 4000;
  std::vector<Subscriber> subs(kWriters * kPerWriter);
  std::atomic<int> writersLeft{kWriters};

  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < kPerWriter; ++k) {
          Subscriber& s = subs[w * kPerWriter + k];
          s.ops.fetch_add(1);  // odd: adding
          hammered.add<&Subscriber::hit>(&s);
          if (round == kRounds - 1 && k % 2 == 0) continue;  // the last round leaves the even ones in
          hammered.remove<&Subscriber::hit>(&s);
          s.ops.fetch_add(1);  // even: removed
        }
      }
      writersLeft.fetch_sub(1);
    });
  }

  int raiseId = 0;
  while (writersLeft.load() > 0) {
    for (Subscriber& s : subs) s.snapshot.store(s.ops.load());
    hammered.raise(raiseId++);
  }
  for (std::thread& t : writers) t.join();

  int late = 0, doubled = 0;
  for (Subscriber& s : subs) {
    late += s.lateCalls.load();
    doubled += s.duplicates.load();
  }
  EXPECT_EQ(late, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_GT(raiseId, 0);

  // Exactly the even subscribers of every writer are left, each once.
  EXPECT_EQ(hammered.handlerCount(), static_cast<size_t>(kWriters * kPerWriter / 2));
  for (Subscriber& s : subs) s.calls.store(0);
  hammered.raise(raiseId);
  for (size_t i = 0; i < subs.size(); ++i)
    EXPECT_EQ(subs[i].calls.load(), (i % kPerWriter) % 2 == 0 ? 1 : 0) << i;

  for (Subscriber& s : subs) hammered.remove<&Subscriber::hit>(&s);
  ChannelBase::collectAll();
}

TEST_F(Channels, SubscriptionsUndoEveryHandlerTheyAddedAtOnce) {
  Subscriptions subscriptions;
  subscriptions.add<&Listener::first>(numbers, &a);
  subscriptions.add<&Listener::second>(numbers, &a);
  numbers.add<&Listener::first>(&b);  // not through the list: stays
  EXPECT_EQ(numbers.handlerCount(), 3u);
  const Subscriptions copy = subscriptions;  // a copied component's: none of them are its own
  EXPECT_TRUE(copy.empty());
  subscriptions.clear();
  EXPECT_EQ(numbers.handlerCount(), 1u);
  EXPECT_TRUE(subscriptions.empty());
}

}  // namespace
}  // namespace skytest
