// A press is seen by the physics step that follows it, contact moments included:
// the input's step edges roll only once every service has stepped.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "tests/platform/physics/physics_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// Notes, at every moment of a physics step, whether Space went down since the last step.
struct StepReader : Component {
  Input* input = nullptr;
  std::vector<bool> inFixedUpdate, inCollision;
  void onFixedUpdate() override { inFixedUpdate.push_back(input->keyDownForStep(Key::Space)); }
  void onCollisionStay(const Collision&) override {
    inCollision.push_back(input->keyDownForStep(Key::Space));
  }
};

struct StepEdges : test::PhysicsFixture {
  Input input;
  StepEdges() { engine.addService(input, ServicePhase::Input); }
  ~StepEdges() override { engine.removeService(input); }
};

TEST_F(StepEdges, CollisionMomentsSeeAPressMadeSinceTheLastStep) {
  StepReader* reader = nullptr;
  load([&](Scene& s) {
    floor(s);
    reader = &ball(s, "ball", {0, 0.5f, 0}).add<StepReader>();
    reader->input = &input;
  });
  ASSERT_TRUE(stepUntil([&] { return !reader->inCollision.empty(); }, 50))
      << "the ball never rests on the floor";
  reader->inFixedUpdate.clear();
  reader->inCollision.clear();

  input.pressKey(Key::Space);
  steps(2);
  EXPECT_EQ(reader->inFixedUpdate, (std::vector<bool>{true, false}));
  EXPECT_EQ(reader->inCollision, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace skytest
