/*
 * Runs coroutine sequences on a real engine with a fixed time step and checks in which frame, and
 * in what order, they resume. Ticker's sequences write labelled events with the frame number, and
 * the tests start them, advance frames and compare the event list. The fixture points `ticker` and
 * `object` at the newest scene, so both change with every load. A global count of live coroutine
 * bodies backs the leak checks, and the fixture's destructor repeats that check after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace skytest {
namespace {

using namespace sky;

// Counts live coroutine frames of Ticker sequences, so a test can show none leak.
int liveFrames = 0;
// Declared as the first local of a sequence, it counts from the moment the body starts until the
// body returns, throws or is destroyed while suspended.
struct FrameCounter {
  FrameCounter() { ++liveFrames; }
  ~FrameCounter() { --liveFrames; }
};

class Ticker : public Component {
 public:
  std::vector<std::string> events;
  bool flag = false;
  // How often untilFlag's condition has been evaluated.
  int checks = 0;
  bool sawLateUpdate = false;

  // Gives "a@3" for label "a" in frame 3. Events recorded before the first frame carry @0.
  void note(const std::string& label) { events.push_back(label + "@" + std::to_string(time().frameCount)); }

  // The label is taken by value because the coroutine outlives the call that creates it; a
  // reference to a temporary string would dangle after the first wait.
  Sequence waitThenNote(double seconds, std::string label) {
    FrameCounter alive;
    co_await wait(seconds);
    note(label);
  }
  Sequence realtimeThenNote(double seconds, std::string label) {
    FrameCounter alive;
    co_await waitRealtime(seconds);
    note(label);
  }
  // The wait follows each tick, so the sequence needs one more frame after its last tick to leave
  // the loop and end.
  Sequence everyFrame(int frames) {
    FrameCounter alive;
    for (int i = 0; i < frames; ++i) {
      events.push_back("tick" + std::to_string(time().frameCount));
      co_await nextFrame();
    }
  }
  Sequence endOfFrameNote() {
    FrameCounter alive;
    co_await endOfFrame();
    // sawLateUpdate is cleared in onUpdate and set in onLateUpdate, so it tells whether this
    // frame's late update came before the resume.
    events.push_back("end" + std::to_string(time().frameCount) +
                     (sawLateUpdate ? " after late" : " before late"));
  }
  Sequence untilFlag(std::string label) {
    FrameCounter alive;
    co_await waitUntil([this] {
      ++checks;
      return flag;
    });
    note(label);
  }
  Sequence stopsItself() {
    FrameCounter alive;
    co_await nextFrame();
    events.push_back("before stop");
    // The call comes from inside a sequence it stops. The body still runs on to its next wait, and
    // there it ends.
    stopAllSequences();
    co_await nextFrame();
    events.push_back("after stop");  // never reached
  }
  Sequence switchesObjectOff() {
    FrameCounter alive;
    co_await nextFrame();
    gameObject().setActive(false);
    co_await nextFrame();
    events.push_back("still running");
  }
  Sequence loadsTheSceneAgain() {
    FrameCounter alive;
    // The old scene, and this component with it, is still there after the call, so the next line
    // can safely write its event.
    engine().loadScene("Test");
    note("after load");
    // Keeps the sequence suspended, so that the scene's replacement has a live coroutine to
    // destroy.
    co_await wait(10.0);
  }
  Sequence throws() {
    co_await nextFrame();
    throw std::runtime_error("boom");
  }

  // Composition: a parent that runs children to their end.
  Sequence child(double seconds, std::string label) {
    FrameCounter alive;
    note(label + " begins");
    co_await wait(seconds);
    note(label + " ends");
  }
  Sequence instantChild() {
    FrameCounter alive;
    note("instant");
    // With no wait in the body, co_return is what makes this function a coroutine.
    co_return;
  }
  Sequence grandparent() {
    FrameCounter alive;
    // Three levels deep: this awaits parent(), which awaits its children one after another.
    co_await parent();
    note("grandparent goes on");
  }
  Sequence parent() {
    FrameCounter alive;
    co_await child(0.2, "first");
    co_await instantChild();
    co_await child(0.1, "second");
    note("parent goes on");
  }
  Sequence parentOfThrower() {
    FrameCounter alive;
    co_await throwingChild();
    // Must not appear among the events: the child's exception ends this sequence too.
    note("parent resumed after the throw");
  }
  Sequence throwingChild() {
    FrameCounter alive;
    co_await nextFrame();
    throw std::runtime_error("child boom");
  }

 protected:
  void onUpdate() override { sawLateUpdate = false; }
  void onLateUpdate() override { sawLateUpdate = true; }
};

using Events = std::vector<std::string>;

struct Sequences : testing::Test {
  Engine engine;
  Ticker* ticker = nullptr;
  GameObject* object = nullptr;

  Sequences() {
    // The builder runs on every load of "Test" and sets both pointers anew. A pointer copied
    // before a load is stale after it.
    engine.registerScene("Test", [this](Scene& s) {
      object = &s.create("ticker");
      ticker = &object->add<Ticker>();
    });
    engine.loadScene("Test");
  }
  ~Sequences() override {
    // A load between frames and outside a sequence takes effect at once, so the count can be read
    // on the next line.
    engine.loadScene("Test");  // tears the old scene down; its sequences must go with it
    EXPECT_EQ(liveFrames, 0) << "coroutine frames leaked";
  }
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
};

TEST_F(Sequences, WaitsCountScaledTimeAndZeroWaitsResumeOnALaterFrame) {
  ticker->startSequence(ticker->waitThenNote(0.3, "a"));
  ticker->startSequence(ticker->waitThenNote(0.0, "zero"));
  // A negative wait behaves like a zero one: it resumes in the next frame, not immediately.
  ticker->startSequence(ticker->waitThenNote(-1.0, "negative"));
  ticker->startSequence(ticker->realtimeThenNote(0.0, "real zero"));
  EXPECT_TRUE(ticker->events.empty());  // nothing resumes inside the frame that started it
  frames(1);
  EXPECT_EQ(ticker->events, (Events{"zero@1", "negative@1", "real zero@1"}));
  frames(2);
  EXPECT_EQ(ticker->events.size(), 4u);
  EXPECT_EQ(ticker->events.back(), "a@3");  // 0.3 s at 0.1 s a frame: the third frame
}

// At 0.1 s a frame, 0.25 s and 0.21 s both fall due in the third frame. The one due earlier was
// started later and still resumes second.
TEST_F(Sequences, DueInTheSameFrameTheyResumeInTheOrderTheyWereStarted) {
  ticker->startSequence(ticker->waitThenNote(0.25, "first started"));
  ticker->startSequence(ticker->waitThenNote(0.21, "second started"));
  ticker->startSequence(ticker->waitThenNote(0.0, "third started"));
  frames(1);
  EXPECT_EQ(ticker->events, (Events{"third started@1"}));
  frames(2);
  EXPECT_EQ(ticker->events, (Events{"third started@1", "first started@3", "second started@3"}));
}

TEST_F(Sequences, SlowMotionStretchesWaitsAndPauseHoldsThem) {
  // Nearly paused: 100 frames of 0.1 s add up to just 0.0001 s of scaled time.
  engine.setTimeScale(0.00001);
  ticker->startSequence(ticker->waitThenNote(1.0, "w"));
  frames(100);
  EXPECT_TRUE(ticker->events.empty());
  engine.setTimeScale(0.5);
  frames(19);  // 0.95 s of scaled time... plus the paused crumbs
  EXPECT_TRUE(ticker->events.empty());
  // At half speed a frame adds 0.05 s, so 21 frames make 1.05 s, past the 1 s wait that 19 frames
  // fell short of.
  frames(2);
  EXPECT_EQ(ticker->events.size(), 1u);
}

TEST_F(Sequences, ARealTimeWaitTakesItsSecondInThePauseAndInSlowMotion) {
  for (const double scale : {0.00001, 0.3, 1.0}) {
    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    ticker->events.clear();
    engine.setTimeScale(scale);
    ticker->startSequence(ticker->realtimeThenNote(1.0, "real"));
    ticker->startSequence(ticker->waitThenNote(1.0, "scaled"));
    frames(9);
    EXPECT_TRUE(ticker->events.empty());
    frames(1);  // ten frames of 0.1 s of real time
    ASSERT_FALSE(ticker->events.empty());
    // The frame number is cut off, since frames keep counting from one scale to the next.
    EXPECT_EQ(ticker->events[0].substr(0, 5), "real@");
    EXPECT_EQ(ticker->events.size(), scale == 1.0 ? 2u : 1u);  // a scaled second is longer unless at 1
    // At the slower scales the scaled wait is still pending and would otherwise write its event
    // during a later round.
    ticker->stopAllSequences();
  }
}

TEST_F(Sequences, NextFrameAndEndOfFrameResumeWhereTheFrameSaysTheyDo) {
  ticker->startSequence(ticker->everyFrame(3));
  EXPECT_EQ(ticker->events, (Events{"tick0"}));  // runs at once up to its first wait
  frames(3);
  // The third frame only finishes the loop, so it adds no tick.
  EXPECT_EQ(ticker->events, (Events{"tick0", "tick1", "tick2"}));
  ticker->events.clear();
  frames(1);  // the frame in which the after-frame call runs
  ticker->startSequence(ticker->endOfFrameNote());
  engine.frame(0.1);
  EXPECT_EQ(ticker->events, (Events{"end5 after late"}));
}

TEST_F(Sequences, WaitUntilGoesOnAtOnceWhenItAlreadyHolds) {
  ticker->flag = true;
  ticker->startSequence(ticker->untilFlag("held"));
  // The condition is tested when the wait is reached. As it holds, the sequence does not suspend
  // and has ended before startSequence returns.
  EXPECT_EQ(ticker->events, (Events{"held@0"}));
  EXPECT_EQ(ticker->checks, 1);
  EXPECT_EQ(ticker->runningSequences(), 0);
}

TEST_F(Sequences, WaitUntilIsCheckedOnceAFrameAndResumesInTheFirstFrameItHolds) {
  ticker->startSequence(ticker->untilFlag("flag"));
  EXPECT_EQ(ticker->checks, 1);
  frames(5);
  EXPECT_TRUE(ticker->events.empty());
  // One check at the start and one in each of five frames. The frame in which the flag holds makes
  // the seventh and last.
  EXPECT_EQ(ticker->checks, 6);
  ticker->flag = true;
  frames(1);
  EXPECT_EQ(ticker->events, (Events{"flag@6"}));
  frames(3);
  EXPECT_EQ(ticker->checks, 7);  // not checked again once it held
}

TEST_F(Sequences, AChildRunsAtOnceAndItsParentResumesWhenItEnds) {
  ticker->startSequence(ticker->grandparent());
  // One start runs down through grandparent and parent into the first child, up to that child's
  // wait.
  EXPECT_EQ(ticker->events, (Events{"first begins@0"}));
  frames(2);  // 0.2 s: the first child ends, the instant one runs, the second begins
  EXPECT_EQ(ticker->events, (Events{"first begins@0", "first ends@2", "instant@2", "second begins@2"}));
  // The second child began in frame 2 and waits 0.1 s, so it ends in frame 3, and both ancestors
  // go on within that same frame.
  frames(1);
  EXPECT_EQ(ticker->events.back(), "grandparent goes on@3");
  EXPECT_EQ(ticker->events[ticker->events.size() - 2], "parent goes on@3");
  EXPECT_EQ(ticker->runningSequences(), 0);
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, StoppingTheParentInAnyWayStopsAndFreesItsChildren) {
  struct Case {
    const char* how;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*stop)(Ticker&, SequenceId);
  };
  const Case cases[] = {
      {"by id", [](Ticker& t, SequenceId id) { t.stopSequence(id); }},
      {"by name", [](Ticker& t, SequenceId) { t.stopSequence("family"); }},
      {"all", [](Ticker& t, SequenceId) { t.stopAllSequences(); }},
      {"object off", [](Ticker& t, SequenceId) { t.gameObject().setActive(false); }},
      {"component destroyed", [](Ticker& t, SequenceId) { t.scene().destroy(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case starts from a fresh object and Ticker, as the last one destroys the component.
    engine.loadScene("Test");
    const SequenceId id = ticker->startSequence("family", ticker->grandparent());
    frames(1);
    EXPECT_EQ(liveFrames, 3);  // grandparent, parent, first child
    c.stop(*ticker, id);
    frames(1);  // a destroyed component goes at the end of the frame
    EXPECT_EQ(liveFrames, 0);
    // Null once the component is destroyed, when `ticker` must not be used any more. In the other
    // cases, five more frames show that nothing resumes, even with the object switched on again.
    if (Ticker* t = object->get<Ticker>()) {
      object->setActive(true);
      frames(5);
      ASSERT_EQ(t->events.size(), 1u);
      // rfind with position 0 tests for a prefix, which leaves the frame number out of the
      // comparison.
      EXPECT_EQ(t->events[0].rfind("first begins@", 0), 0u);
    }
  }
}

TEST_F(Sequences, StopOneByIdByNameOrAll) {
  const SequenceId first = ticker->startSequence("a", ticker->waitThenNote(0.1, "a1"));
  ticker->startSequence("a", ticker->waitThenNote(0.1, "a2"));
  ticker->startSequence("b", ticker->waitThenNote(0.1, "b"));
  ticker->startSequence("c", ticker->waitThenNote(0.1, "c"));
  EXPECT_EQ(ticker->runningSequences(), 4);
  // Two sequences share the name "a". The id removes just this one, and the name then takes the
  // other.
  ticker->stopSequence(first);
  EXPECT_EQ(ticker->runningSequences(), 3);
  ticker->stopSequence("a");
  EXPECT_FALSE(ticker->isSequenceRunning("a"));
  EXPECT_TRUE(ticker->isSequenceRunning("b"));
  frames(2);
  EXPECT_EQ(ticker->events, (Events{"b@1", "c@1"}));
  ticker->startSequence(ticker->waitThenNote(0.1, "x"));
  ticker->startSequence(ticker->waitThenNote(0.1, "y"));
  ticker->stopAllSequences();
  frames(2);
  EXPECT_EQ(ticker->events.size(), 2u);
  EXPECT_EQ(liveFrames, 0);
}

// Twenty rounds start 20,000 timers that would not fall due for a million seconds. Fewer than
// 2,000 may remain queued, so stopped ones have to be cleared out long before their time.
TEST_F(Sequences, StoppedLongWaitsDoNotPileUpInTheQueue) {
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 1000; ++i) ticker->startSequence(ticker->waitThenNote(1e6, "long"));
    ticker->stopAllSequences();
    frames(1);
  }
  EXPECT_LT(engine.sequences().queuedTimers(), 2000u);
}

TEST_F(Sequences, ASequenceThatStopsItsOwnComponentEndsAtThatPoint) {
  ticker->startSequence(ticker->stopsItself());
  ticker->startSequence(ticker->waitThenNote(0.5, "other"));
  frames(10);
  // "other" is missing too: stopping all covers every sequence of the component, and ten frames go
  // well past its 0.5 s.
  EXPECT_EQ(ticker->events, (Events{"before stop"}));
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, ALoadFromASequenceBetweenFramesWaitsForTheFrameEndInsteadOfDestroyingItMidStep) {
  // The handle turns false when its component is destroyed, whereas `ticker` is moved on to the
  // new scene's component by the load.
  const Handle<Ticker> old = ticker;
  ticker->startSequence(ticker->loadsTheSceneAgain());
  EXPECT_TRUE(old);
  EXPECT_EQ(old->events, (Events{"after load@0"}));
  frames(1);
  EXPECT_FALSE(old);  // replaced at the end of the frame, with its sequence
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, SwitchingTheObjectOffStopsThemAndSwitchingOnDoesNotRestart) {
  ticker->startSequence(ticker->switchesObjectOff());
  ticker->startSequence(ticker->waitThenNote(0.5, "other"));
  frames(2);
  EXPECT_FALSE(object->activeInHierarchy());
  // Frame 1 switches the object off from within a sequence, so by frame 2 neither that one nor the
  // pending wait is left.
  EXPECT_EQ(ticker->runningSequences(), 0);
  object->setActive(true);
  frames(10);
  EXPECT_TRUE(ticker->events.empty());
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, DisablingOnlyTheComponentKeepsThemRunning) {
  ticker->startSequence(ticker->waitThenNote(0.1, "kept"));
  // Unlike switching the object off, disabling the component leaves its waits counting.
  ticker->setEnabled(false);
  frames(2);
  EXPECT_EQ(ticker->events.size(), 1u);
}

TEST_F(Sequences, StartingOnAnInactiveComponentIsRefusedWithAWarning) {
  log::LogCapture log;
  object->setActive(false);
  // Id 0 means the sequence was refused. The coroutine passed in is given up without writing its
  // event.
  EXPECT_EQ(ticker->startSequence("late", ticker->waitThenNote(0.1, "x")), 0u);
  EXPECT_EQ(liveFrames, 0);
  EXPECT_TRUE(log.contains("sequence 'late' not started", log::Level::Warn));
}

TEST_F(Sequences, AThrowingSequenceIsLoggedAndEndedWhileOthersGoOn) {
  log::LogCapture log;
  ticker->startSequence(ticker->throws());
  ticker->startSequence(ticker->waitThenNote(0.2, "fine"));
  frames(3);
  EXPECT_TRUE(log.contains("boom", log::Level::Error));
  EXPECT_EQ(ticker->events.size(), 1u);
  EXPECT_EQ(ticker->runningSequences(), 0);
}

TEST_F(Sequences, AThrowingChildEndsItsParentsWithOneLine) {
  log::LogCapture log;
  ticker->startSequence(ticker->parentOfThrower());
  ticker->startSequence(ticker->waitThenNote(0.2, "fine"));
  frames(3);
  // The exception passes through child and parent but is logged once, not once per level.
  EXPECT_EQ(log.count("threw", log::Level::Error), 1);
  EXPECT_TRUE(log.contains("child boom", log::Level::Error));
  EXPECT_EQ(ticker->events, (Events{"fine@2"}));
  EXPECT_EQ(ticker->runningSequences(), 0);
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, AThrowingWaitConditionEndsItsSequenceWithOneLine) {
  struct Thrower : Component {
    Sequence run() {
      co_await waitUntil([this]() -> bool {
        // In frame 0 the condition returns false, so the sequence suspends first and the throw
        // comes from a per-frame check instead of from startSequence.
        if (time().frameCount > 0) throw std::runtime_error("bad condition");
        return false;
      });
    }
  };
  Thrower& thrower = object->add<Thrower>();
  thrower.startSequence(thrower.run());
  log::LogCapture log;
  frames(2);
  // Two frames ran but one line was logged, so the condition is not tried again after it throws.
  EXPECT_EQ(log.count("bad condition", log::Level::Error), 1);
  EXPECT_EQ(thrower.runningSequences(), 0);
}

}  // namespace
}  // namespace skytest
