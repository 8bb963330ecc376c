#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"

namespace sky {
namespace {

struct StepCounter : Component {
  int steps = 0;
  int frames = 0;
  std::vector<double> stepDeltas;
  std::vector<char> order;
  void onFixedUpdate() override {
    ++steps;
    stepDeltas.push_back(time().deltaTime);
    order.push_back('P');
  }
  void onUpdate() override {
    ++frames;
    order.push_back('U');
  }
  void onLateUpdate() override { order.push_back('L'); }
};

struct Service : EngineService {
  std::vector<char>* order;
  void readInput(Engine&) override { order->push_back('I'); }
  void physicsStep(Engine&, double) override { order->push_back('S'); }
  void draw(Engine&) override { order->push_back('D'); }
};

struct FrameLoop : testing::Test {
  Engine engine{Engine::Settings{.maxPhysicsStepsPerFrame = 5}};
  StepCounter* counter = nullptr;
  FrameLoop() {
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
    EXPECT_NEAR(counter->steps, c.steps, 1);
    for (double dt : counter->stepDeltas) EXPECT_DOUBLE_EQ(dt, Time::fixedDeltaTime);
  }
}

TEST_F(FrameLoop, ALongFrameIsCappedAndDoesNotOweStepsAfterwards) {
  engine.frame(0.02);  // started
  counter->steps = 0;
  engine.frame(1.0);  // owes 50 steps
  EXPECT_EQ(counter->steps, 5);
  engine.frame(0.02);
  EXPECT_EQ(counter->steps, 6);
}

TEST_F(FrameLoop, ScaledAndUnscaledTimeAdvanceApart) {
  engine.setTimeScale(0.3);
  for (int i = 0; i < 10; ++i) engine.frame(0.1);
  EXPECT_NEAR(engine.time().time, 0.3, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-9);
  EXPECT_NEAR(engine.time().deltaTime, 0.03, 1e-12);
  EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.1, 1e-12);
  EXPECT_EQ(engine.time().frameCount, 10u);
}

TEST_F(FrameLoop, OneFrameRunsItsPhasesInOrder) {
  Service service;
  service.order = &counter->order;
  engine.addService(service);
  engine.frame(0.04);  // two physics steps owed
  EXPECT_EQ(counter->order, (std::vector<char>{'I', 'P', 'S', 'P', 'S', 'U', 'L', 'D'}));
  engine.removeService(service);
}

}  // namespace
}  // namespace sky
