#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace sky {
namespace {

// Counts live coroutine frames of Ticker sequences, so a test can show none leak.
int liveFrames = 0;
struct FrameCounter {
  FrameCounter() { ++liveFrames; }
  ~FrameCounter() { --liveFrames; }
};

class Ticker : public Component {
 public:
  std::vector<std::string> events;

  Sequence waitThenNote(double seconds, std::string label) {
    FrameCounter alive;
    co_await wait(seconds);
    events.push_back(label + "@" + std::to_string(time().frameCount));
  }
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
    events.push_back("end" + std::to_string(time().frameCount) +
                     (sawLateUpdate ? " after late" : " before late"));
  }
  Sequence stopsItself() {
    FrameCounter alive;
    co_await nextFrame();
    events.push_back("before stop");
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
  Sequence throws() {
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
  bool sawLateUpdate = false;

 protected:
  void onUpdate() override { sawLateUpdate = false; }
  void onLateUpdate() override { sawLateUpdate = true; }
};

struct Sequences : testing::Test {
  Engine engine;
  Ticker* ticker = nullptr;
  GameObject* object = nullptr;

  Sequences() {
    engine.registerScene("Test", [this](Scene& s) {
      object = &s.create("ticker");
      ticker = &object->add<Ticker>();
    });
    engine.loadScene("Test");
  }
  ~Sequences() override {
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
  ticker->startSequence(ticker->waitThenNote(-1.0, "negative"));
  EXPECT_TRUE(ticker->events.empty());  // nothing resumes inside the frame that started it
  frames(1);
  EXPECT_EQ(ticker->events, (std::vector<std::string>{"zero@1", "negative@1"}));
  frames(2);
  EXPECT_EQ(ticker->events.size(), 3u);
  EXPECT_EQ(ticker->events.back(), "a@3");  // 0.3 s at 0.1 s a frame: the third frame
}

TEST_F(Sequences, SlowMotionStretchesWaitsAndPauseHoldsThem) {
  engine.setTimeScale(0.00001);
  ticker->startSequence(ticker->waitThenNote(1.0, "w"));
  frames(100);
  EXPECT_TRUE(ticker->events.empty());
  engine.setTimeScale(0.5);
  frames(19);  // 0.95 s of scaled time... plus the paused crumbs
  EXPECT_TRUE(ticker->events.empty());
  frames(2);
  EXPECT_EQ(ticker->events.size(), 1u);
}

TEST_F(Sequences, NextFrameAndEndOfFrameResumeWhereTheFrameSaysTheyDo) {
  ticker->startSequence(ticker->everyFrame(3));
  EXPECT_EQ(ticker->events, (std::vector<std::string>{"tick0"}));  // runs at once up to its first wait
  frames(3);
  EXPECT_EQ(ticker->events, (std::vector<std::string>{"tick0", "tick1", "tick2"}));
  ticker->events.clear();
  frames(1);  // the frame in which the after-frame call runs
  ticker->startSequence(ticker->endOfFrameNote());
  engine.frame(0.1);
  EXPECT_EQ(ticker->events, (std::vector<std::string>{"end5 after late"}));
}

TEST_F(Sequences, StopOneByIdByNameOrAll) {
  const SequenceId first = ticker->startSequence("a", ticker->waitThenNote(0.1, "a1"));
  ticker->startSequence("a", ticker->waitThenNote(0.1, "a2"));
  ticker->startSequence("b", ticker->waitThenNote(0.1, "b"));
  ticker->startSequence("c", ticker->waitThenNote(0.1, "c"));
  EXPECT_EQ(ticker->runningSequences(), 4);
  ticker->stopSequence(first);
  EXPECT_EQ(ticker->runningSequences(), 3);
  ticker->stopSequence("a");
  EXPECT_FALSE(ticker->isSequenceRunning("a"));
  EXPECT_TRUE(ticker->isSequenceRunning("b"));
  frames(2);
  EXPECT_EQ(ticker->events, (std::vector<std::string>{"b@1", "c@1"}));
  ticker->startSequence(ticker->waitThenNote(0.1, "x"));
  ticker->startSequence(ticker->waitThenNote(0.1, "y"));
  ticker->stopAllSequences();
  frames(2);
  EXPECT_EQ(ticker->events.size(), 2u);
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, ASequenceThatStopsItsOwnComponentEndsAtThatPoint) {
  ticker->startSequence(ticker->stopsItself());
  ticker->startSequence(ticker->waitThenNote(0.5, "other"));
  frames(10);
  EXPECT_EQ(ticker->events, (std::vector<std::string>{"before stop"}));
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, SwitchingTheObjectOffStopsThemAndSwitchingOnDoesNotRestart) {
  ticker->startSequence(ticker->switchesObjectOff());
  ticker->startSequence(ticker->waitThenNote(0.5, "other"));
  frames(2);
  EXPECT_FALSE(object->activeInHierarchy());
  EXPECT_EQ(ticker->runningSequences(), 0);
  object->setActive(true);
  frames(10);
  EXPECT_TRUE(ticker->events.empty());
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, DisablingOnlyTheComponentKeepsThemRunning) {
  ticker->startSequence(ticker->waitThenNote(0.1, "kept"));
  ticker->setEnabled(false);
  frames(2);
  EXPECT_EQ(ticker->events.size(), 1u);
}

TEST_F(Sequences, DestroyingTheComponentStopsThemAndFreesTheirFrames) {
  ticker->startSequence(ticker->waitThenNote(0.5, "never"));
  ticker->startSequence(ticker->everyFrame(100));
  engine.scene()->destroy(*object);
  frames(1);
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(Sequences, StartingOnAnInactiveComponentIsRefusedWithAWarning) {
  log::LogCapture log;
  object->setActive(false);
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

}  // namespace
}  // namespace sky
