/*
 * Drives the engine by hand with chosen frame lengths and checks what one frame does: how many
 * fixed steps it runs, in what order components and services are called, and what happens when
 * scenes or objects come and go. The fixture registers a scene "Test" whose loader builds a step
 * counter and stores a pointer to it, so each load of that scene replaces the counter the tests
 * read. Components and services write into shared lists of strings, and the order of calls is
 * checked by comparing those lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/recorder.h"

namespace skytest {
namespace {

using namespace sky;

// Counts its calls and writes a letter for each: P for a physics step, U for an update, L for a
// late update. The delta time is read inside the step, where it must be the fixed one.
struct StepCounter : Component {
  int steps = 0;
  int frames = 0;
  std::vector<double> stepDeltas;
  std::vector<std::string> order;
  void onFixedUpdate() override {
    ++steps;
    stepDeltas.push_back(time().deltaTime);
    order.push_back("P");
  }
  void onUpdate() override {
    ++frames;
    order.push_back("U");
  }
  void onLateUpdate() override { order.push_back("L"); }
};

// Writes each of its moments into a shared list, tagged with its own label.
struct Service : EngineService {
  // The list belongs to someone else, here the counter component, and must stay alive for as long
  // as this service is registered.
  std::vector<std::string>* order;
  std::string label;
  Service(std::vector<std::string>& o, std::string l) : order(&o), label(std::move(l)) {}
  void readInput(Engine&) override { order->push_back(label + ".input"); }
  void physicsStep(Engine&, double) override { order->push_back(label + ".step"); }
  void afterPhysicsStep(Engine&) override { order->push_back(label + ".after"); }
  void draw(Engine&) override { order->push_back(label + ".draw"); }
};

struct FrameLoop : testing::Test {
  std::vector<std::string> journal;  // outlives the engine: teardown still writes to it
  Engine engine{Engine::Settings{.maxPhysicsStepsPerFrame = 5}};
  StepCounter* counter = nullptr;
  FrameLoop() {
    // The loader runs again at each load of "Test", so a pointer to an earlier counter must not be
    // kept across a load.
    engine.registerScene("Test", [this](Scene& s) { counter = &s.create("c").add<StepCounter>(); });
    engine.loadScene("Test");
  }
};

TEST_F(FrameLoop, PhysicsStepsFollowScaledTimeInFixedSteps) {
  struct Case {
    double frame;
    double scale;
    int frames;
    int steps;
  };
  for (const Case c : {Case{0.02, 1, 10, 10}, Case{0.01, 1, 10, 5}, Case{0.05, 1, 4, 10},
                       Case{0.02, 0.3, 100, 30}, Case{0.02, 0.00001, 1000, 0}}) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
    engine.loadScene("Test");
    engine.setTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) engine.frame(c.frame);
    // One step either way is allowed, because sums of fractions may land just short of a step
    // boundary.
    EXPECT_NEAR(counter->steps, c.steps, 1);
    for (double dt : counter->stepDeltas) EXPECT_DOUBLE_EQ(dt, Time::fixedDeltaTime);
  }
}

TEST_F(FrameLoop, ALongFrameIsCappedAndDoesNotOweStepsAfterwards) {
  engine.frame(0.02);  // started
  counter->steps = 0;
  engine.frame(1.0);  // owes 50 steps
  // The settings cap a frame at 5 steps. The other 45 are dropped: were they still owed, the next
  // frame would again run 5 steps and end at 10 instead of 6.
  EXPECT_EQ(counter->steps, 5);
  engine.frame(0.02);
  EXPECT_EQ(counter->steps, 6);
}

// At scale 0.3 each 0.1 s frame adds 0.03 s of scaled time and 0.1 s of unscaled time.
TEST_F(FrameLoop, ScaledAndUnscaledTimeAdvanceApart) {
  engine.setTimeScale(0.3);
  for (int i = 0; i < 10; ++i) engine.frame(0.1);
  EXPECT_NEAR(engine.time().time, 0.3, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-9);
  EXPECT_NEAR(engine.time().deltaTime, 0.03, 1e-12);
  EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.1, 1e-12);
  EXPECT_EQ(engine.time().frameCount, 10u);
}

TEST_F(FrameLoop, OneFrameRunsItsPhasesInOrderAndServicesByPhaseThenByAdding) {
  // The services write into the counter's own list, so their calls and the component's show up
  // interleaved in one sequence.
  std::vector<std::string>& order = counter->order;
  // Added out of phase order on purpose.
  Service draw(order, "draw"), sim1(order, "sim1"), input(order, "input"), sim2(order, "sim2");
  engine.addService(draw, ServicePhase::Draw);
  engine.addService(sim1, ServicePhase::Simulation);
  engine.addService(input, ServicePhase::Input);
  engine.addService(sim2, ServicePhase::Simulation);
  engine.frame(0.04);  // two physics steps owed
  const std::vector<std::string> inputs = {"input.input", "sim1.input", "sim2.input", "draw.input"};
  // Within a step the component goes first, then all services step, then all get their after call.
  // The block is expected twice in a row: the first step is finished completely before the second
  // begins.
  const std::vector<std::string> step = {"P",           "input.step", "sim1.step",  "sim2.step", "draw.step",
                                         "input.after", "sim1.after", "sim2.after", "draw.after"};
  std::vector<std::string> expected = inputs;
  expected.insert(expected.end(), step.begin(), step.end());
  expected.insert(expected.end(), step.begin(), step.end());
  for (const char* s : {"U", "L", "input.draw", "sim1.draw", "sim2.draw", "draw.draw"}) expected.push_back(s);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(engine.service<Service>(), &input);  // the first in frame order
  // The services are locals of this test while the engine lives in the fixture, so they must be
  // removed before they go out of scope. The extra frame shows that none is called any more.
  for (Service* s : {&draw, &sim1, &input, &sim2}) engine.removeService(*s);
  order.clear();
  engine.frame(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"P", "U", "L"}));
}

// Per-frame calls go to every class that overrides them, however it does.
struct PublicHooks : Component {
  int calls = 0;
  void onUpdate() override { ++calls; }
  void onLateUpdate() override { ++calls; }
  void onFixedUpdate() override { ++calls; }
};
// Protected overrides cannot be named from outside the class, so finding out whether a class
// overrides a hook must not depend on public access.
class ProtectedHooks : public Component {
 public:
  int calls = 0;

 protected:
  void onUpdate() override { ++calls; }
  void onLateUpdate() override { ++calls; }
  void onFixedUpdate() override { ++calls; }
};
class PrivateHooks final : public Component {
 public:
  int calls = 0;

 private:
  void onUpdate() override { ++calls; }
  void onLateUpdate() override { ++calls; }
  void onFixedUpdate() override { ++calls; }
};
// Declares no hook itself: the ones inherited from its base must still be found.
class InheritedHooks : public ProtectedHooks {};
struct NoHooks : Component {
  int starts = 0;
  void onStart() override { ++starts; }
};

TEST_F(FrameLoop, PerFrameCallsReachEveryOverrideAndComponentsWithoutThemStillStart) {
  GameObject& o = engine.scene()->create("hooks");
  // The elements are evaluated in order, so the fifth pointer belongs to a copy of the object made
  // once all four hook components were on it. It shows that copied components get their per-frame
  // calls too.
  const int* calls[] = {&o.add<PublicHooks>().calls, &o.add<ProtectedHooks>().calls,
                        &o.add<PrivateHooks>().calls, &o.add<InheritedHooks>().calls,
                        &engine.scene()->instantiate(o).get<PrivateHooks>()->calls};
  NoHooks& none = o.add<NoHooks>();
  engine.frame(0.02);  // one step, one update, one late update
  for (const int* c : calls) EXPECT_EQ(*c, 3);
  EXPECT_EQ(none.starts, 1);
}

TEST_F(FrameLoop, PerFrameCallsKeepTheirOrderWhenComponentsComeAndGo) {
  GameObject& a = engine.scene()->create("a");
  a.add<Recorder>(journal, "a");
  a.add<NoHooks>();
  GameObject& b = engine.scene()->create("b");
  b.add<Recorder>(journal, "b");
  // Destroyed before its first frame, the object still lives through that frame, so its place in
  // the call lists is given up only afterwards.
  engine.scene()->destroy(a);
  engine.frame(0.02);  // a starts and runs this frame, then goes
  GameObject& c = engine.scene()->create("c");
  c.add<Recorder>(journal, "c");
  journal.clear();
  engine.frame(0.02);
  // Just the newcomer writes here, as b had its first calls a frame earlier. Its counts of 2 show
  // that it was neither skipped nor called twice when a left and c arrived.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:start", "c:first-fixed", "c:first-update"}));
  EXPECT_EQ(b.get<Recorder>()->updates, 2);
  EXPECT_EQ(b.get<Recorder>()->lateUpdates, 2);
}

TEST_F(FrameLoop, UnloadingLeavesNoSceneAndFramesGoOnWithout) {
  engine.scene()->create("a").add<Recorder>(journal);
  // Drops what the recorder wrote while it was being added, leaving the teardown alone in the
  // list.
  journal.clear();
  engine.unloadScene();  // between frames: at once
  EXPECT_EQ(engine.scene(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:disable", "a:destroy"}));
  engine.frame(0.02);
  EXPECT_TRUE(engine.loadScene("Test"));
  EXPECT_NE(engine.scene(), nullptr);
}

TEST_F(FrameLoop, UnloadingDuringAFrameHappensAtItsEndAndWinsOverALoadAskedBefore) {
  // Asks for a load and then an unload within one update: the later request wins, and neither
  // touches the scene while the frame is still running.
  struct Unloader : Component {
    void onUpdate() override {
      engine().loadScene("Test");
      engine().unloadScene();
    }
  };
  engine.registerScene("Other", [](Scene&) {});
  auto background = engine.loadSceneInBackground("Other");
  engine.scene()->create("u").add<Unloader>();
  engine.frame(0.02);
  EXPECT_EQ(engine.scene(), nullptr);
  // Two more frames give the background load the chance to put its scene in place, had it not been
  // cancelled.
  engine.frame(0.02);
  engine.frame(0.02);
  EXPECT_EQ(engine.scene(), nullptr);  // the background load was dropped too
  EXPECT_FALSE(background->isDone);
}

}  // namespace
}  // namespace skytest
