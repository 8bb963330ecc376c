/*
 * Checks agents that walk over the navigation mesh of a small yard, where a wall with a gap
 * separates the two sides. A test loads the yard with its walkers, sets destinations, advances the
 * engine in physics steps and then reads positions and agent state. An agent takes its place in
 * the crowd during a step, not when it is made, so tests step before they count or rely on it.
 * Leaving the crowd by being switched off needs no step.
 */
#include "platform/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log.h"
#include "platform/physics/capsule_collider.h"
#include "tests/platform/navigation/nav_fixture.h"

namespace skytest {
namespace {

using NavAgentTest = NavFixture;
// At 0.02 s a step. The long walks below allow four times this and end as soon as they arrive.
constexpr int kTenSeconds = 500;  // physics steps

TEST_F(NavAgentTest, WalksThroughTheGapAndReportsReached) {
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
  });
  const glm::vec3 goal{-10, 0, 5};
  ASSERT_TRUE(agent->setDestination(goal));
  glm::vec3 last = agent->transform().position();
  bool moving = false;
  const bool reached = stepUntil(
      [&] {
        const glm::vec3 now = agent->transform().position();
        expectThroughGap(last, now);
        // Remembered from any step, since the agent may have slowed down by the time it arrives.
        moving = moving || glm::length(agent->velocity()) > 1.0f;
        last = now;
        return agent->reached();
      },
      4 * kTenSeconds);
  ASSERT_TRUE(reached);
  EXPECT_TRUE(moving);
  const glm::vec3 at = agent->transform().position();
  // The stopping distance is measured on the ground plane; height is checked separately with a
  // looser tolerance.
  EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(goal.x, goal.z)),
            agent->settings().stoppingDistance);
  EXPECT_NEAR(at.y, goal.y, 0.25f);
  // Arriving clears the destination, which leaves a remaining distance of exactly zero, while
  // reached() stays true.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_FALSE(agent->hasDestination());
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathAndShrinks) {
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
  });
  agent->setDestination({-10, 0, 5});
  steps(2);
  // Round the wall's end at the gap: longer than the 10 m straight line.
  const float first = agent->remainingDistance();
  EXPECT_GT(first, 20.0f);
  steps(50);
  EXPECT_LT(agent->remainingDistance(), first - 1.0f);
}

TEST_F(NavAgentTest, StopHaltsAtOnce) {
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
  });
  // The goal is on the same side of the wall and 20 m away, so the agent is still walking when it
  // is stopped a second later.
  agent->setDestination({10, 0, -5});
  steps(50);
  ASSERT_GT(glm::length(agent->velocity()), 1.0f);
  agent->stop();
  // One step lets the stop take effect; in the two seconds after it the agent may not drift by
  // more than a millimetre.
  steps(1);
  const glm::vec3 stoppedAt = agent->transform().position();
  steps(100);
  EXPECT_LT(glm::distance(agent->transform().position(), stoppedAt), 1e-3f);
  EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
  EXPECT_FALSE(agent->hasDestination());
  // Stopping drops the destination but does not count as arriving.
  EXPECT_FALSE(agent->reached());
}

TEST_F(NavAgentTest, TwoAgentsPassingHeadOnKeepApart) {
  sky::NavAgent *a = nullptr, *b = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    a = &walker(s, "a", {-8, 0, -6});
    b = &walker(s, "b", {8, 0, -6});
  });
  // Both walk along the same line in opposite directions and would meet near x = 0 if neither gave
  // way.
  a->setDestination({8, 0, -6});
  b->setDestination({-8, 0, -6});
  float closest = 1e9f;
  const bool both = stepUntil(
      [&] {
        closest = std::min(closest, glm::distance(a->transform().position(), b->transform().position()));
        return a->reached() && b->reached();
      },
      4 * kTenSeconds);
  EXPECT_TRUE(both);
  // Allows a tenth of overlap: two agents of radius 0.5 may come as close as 0.9 between centres.
  EXPECT_GE(closest, 0.9f * (a->settings().radius + b->settings().radius));
}

TEST_F(NavAgentTest, SwitchedOffOrDestroyedAgentsLeaveTheCrowd) {
  sky::NavAgent* agent = nullptr;
  sky::NavAgent* other = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
    other = &walker(s, "other", {-5, 0, -5});
  });
  steps(1);
  EXPECT_EQ(navigation.crowdCount(), 2u);
  agent->setDestination({10, 0, -5});
  steps(10);
  agent->gameObject().setActive(false);
  // Both counts drop as soon as the object is switched off, without a step in between.
  EXPECT_EQ(navigation.agentCount(), 1u);
  EXPECT_EQ(navigation.crowdCount(), 1u);
  const glm::vec3 offAt = agent->transform().position();
  steps(50);
  EXPECT_EQ(agent->transform().position(), offAt);

  // The destination survives being switched off, so no new setDestination is needed.
  agent->gameObject().setActive(true);  // back where it was, and on with its walk
  steps(50);
  EXPECT_EQ(navigation.crowdCount(), 2u);
  EXPECT_GT(agent->transform().position().x, offAt.x + 1.0f);

  scene().destroy(other->gameObject());
  // Destruction waits for the end of a frame, so unlike switching off it needs a step before the
  // counts fall.
  steps(1);
  EXPECT_EQ(navigation.agentCount(), 1u);
  EXPECT_EQ(navigation.crowdCount(), 1u);
}

TEST_F(NavAgentTest, AKinematicBodyIsMovedThroughPhysics) {
  sky::Rigidbody* body = nullptr;
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
    body = &agent->gameObject().add<sky::Rigidbody>({.isKinematic = true});
    agent->gameObject().add<sky::CapsuleCollider>();
  });
  agent->setDestination({10, 0, -5});
  steps(60);
  EXPECT_GT(body->position().x, -8.0f);
  // A kinematic body gets a velocity only when it is moved through physics; writing the transform
  // alone would leave it at zero.
  EXPECT_GT(body->velocity().x, 1.0f) << "physics sees it walk";
  EXPECT_LT(glm::distance(body->position(), agent->transform().position()), 1e-3f);
}

TEST_F(NavAgentTest, ACopyTakesTheSettingsAndWalksOnItsOwn) {
  sky::NavAgent* original = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    original = &walker(s, "template", {-10, 0, -5}, {.speed = 2.0f, .stoppingDistance = 0.5f});
  });
  original->setDestination({10, 0, -5});
  steps(10);
  // Copied in the middle of a walk: the settings come along, but the destination stays with the
  // original.
  sky::GameObject& copyObject = scene().instantiate(original->gameObject());
  sky::NavAgent& copy = *copyObject.get<sky::NavAgent>();
  EXPECT_EQ(copy.settings().speed, 2.0f);
  EXPECT_EQ(copy.settings().stoppingDistance, 0.5f);
  EXPECT_FALSE(copy.hasDestination());
  steps(1);
  EXPECT_TRUE(copy.onMesh());
  EXPECT_EQ(navigation.crowdCount(), 2u);
}

// A rebuild in the middle of a walk puts the agents back on the new mesh, still walking.
TEST_F(NavAgentTest, AWalkGoesOnAcrossARebuild) {
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
  });
  agent->setDestination({-10, 0, 5});
  steps(50);
  const glm::vec3 before = agent->transform().position();
  navigation.rebuild();
  // The rebuild empties the crowd at once, and the agent is put back in the next step with its
  // destination kept.
  EXPECT_EQ(navigation.crowdCount(), 0u);
  steps(1);
  EXPECT_EQ(navigation.crowdCount(), 1u);
  EXPECT_LT(glm::distance(agent->transform().position(), before), 0.5f);
  EXPECT_TRUE(stepUntil([&] { return agent->reached(); }, 4 * kTenSeconds));
}

TEST_F(NavAgentTest, ADestinationOffTheMeshIsRefused) {
  sky::log::LogCapture capture;
  sky::NavAgent* agent = nullptr;
  load([&](sky::Scene& s) {
    buildYard(s);
    agent = &walker(s, "walker", {-10, 0, -5});
  });
  // Puts the agent on the mesh first, so the refusal can only be about the destination.
  steps(1);
  EXPECT_FALSE(agent->setDestination({100, 0, 100}));
  EXPECT_FALSE(agent->hasDestination());
  EXPECT_TRUE(capture.contains("no navigation mesh near its destination", sky::log::Level::Warn));
}

// The same scene and destinations give the same walk, step for step.
TEST(NavAgentDeterminism, SameSceneSameDestinationsSamePositions) {
  // Each run has its own worlds and engine, so nothing carries over. The worlds are declared
  // before the engine so that they outlive it.
  auto run = [] {
    sky::NavigationWorld navigation;
    sky::PhysicsWorld physics;
    sky::Engine engine;
    engine.addService(navigation, sky::ServicePhase::Simulation);
    engine.addService(physics, sky::ServicePhase::Simulation);
    std::vector<sky::NavAgent*> agents;
    engine.registerScene("Yard", [&](sky::Scene& s) {
      buildYard(s);
      for (int i = 0; i < 4; ++i) agents.push_back(&NavFixture::walker(s, "w", {-8.0f + 2.5f * i, 0, -6}));
    });
    engine.loadScene("Yard");
    // The starts run from x = -8 to -0.5 and the goals from 6 down to -1.5, so the order is
    // reversed on the far side. The paths cross, which brings avoidance between agents into the
    // comparison.
    for (size_t i = 0; i < agents.size(); ++i)
      agents[i]->setDestination({6.0f - 2.5f * static_cast<float>(i), 0, 6});
    std::vector<glm::vec3> trace;
    for (int step = 0; step < 300; ++step) {
      engine.frame(sky::Time::fixedDeltaTime);
      for (const sky::NavAgent* a : agents) trace.push_back(a->transform().position());
    }
    // The trace holds copies of the positions, so it stays valid after the scene and its agents
    // are gone.
    engine.unloadScene();
    return trace;
  };
  const std::vector<glm::vec3> first = run();
  const std::vector<glm::vec3> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Compared exactly, without a tolerance, because any small difference would grow over the
  // following steps. With four agents, sample i belongs to agent i % 4 at step i / 4.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace skytest
