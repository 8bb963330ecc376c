// Arms and legs swung by how far a person moves: standing still they hang at
// rest, walking and running they swing at their own pace and reach, and a
// person lying down, knocked over by a clip or set down somewhere new keeps
// still.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "world/stride_cycle.h"

namespace skytest {
namespace {

// Passed straight to the engine, so each frame covers a known distance: at 1.4 m/s, about 2.3 cm.
constexpr double kFrame = 1.0 / 60;

// What should keep the limbs still although the person moves: a figure tipped on its back, a clip
// being played, or a jump to a new place on every frame.
enum class Hold { Nothing, Lying, Clip, Placed };

struct Case {
  const char* name;
  float speed;  // metres per second across the ground
  Hold hold;
  StrideCycle::Gait gait;
  float hipReach;  // degrees the legs swing either way, about
};

// The pitch of a limb away from its rest, in degrees (positive: back).
float pitchOf(const sky::GameObject& limb, glm::quat rest) {
  // Taking the rest pose out first leaves the swing alone, which is read as a turn about X. A
  // swing of 26 degrees has x = sin 13° and w = cos 13°, and twice the arctangent gives 26 again.
  const glm::quat q = glm::inverse(rest) * limb.transform().localRotation;
  return glm::degrees(2 * std::atan2(q.x, q.w));
}

// Only the parameterised test calls GetParam; the plain TEST_F on the same fixture has no
// parameter and passes its own values to build and walk.
class StrideCycleTest : public testing::TestWithParam<Case> {
 protected:
  // Called by each test rather than the constructor, because the scene depends on the case. The
  // pointers below, and leg(), are unusable until it has run.
  void build(Hold hold) {
    engine.registerScene("Walk", [&](sky::Scene& s) {
      person = &s.create("Person");
      sky::GameObject& figure = s.create("Figure", person);
      if (hold == Hold::Lying)
        figure.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
      stride = &person->add<StrideCycle>();
      stride->figure = &figure;
      auto limb = [&](const char* name, sky::GameObject& on) -> sky::GameObject& {
        sky::GameObject& l = s.create(name, &on);
        // A tilt of 6 degrees about Z, so rest is not the identity and the swing has to be
        // measured from it.
        l.transform().localRotation = rest;
        return l;
      };
      // Forearms hang from arms and shins from legs, so the lower limb's own rotation is the bend
      // of the elbow or knee. Both sides share their names; the stride finds the limbs through
      // these pointers.
      for (size_t side = 0; side < 2; ++side) {
        sky::GameObject& arm = limb("Arm", figure);
        sky::GameObject& leg = limb("Leg", figure);
        stride->arms[side] = &arm;
        stride->forearms[side] = &limb("Forearm", arm);
        stride->legs[side] = &leg;
        stride->shins[side] = &limb("Shin", leg);
      }
      if (hold == Hold::Clip) {
        // Both keys hold the figure in the same pose, so the clip moves nothing: that it plays is
        // what counts. Its 10 s outlast the 3 s walked.
        auto fall = std::make_shared<sky::AnimationClip>("Fall");
        fall->rotationKey("Figure", 0, glm::quat(1, 0, 0, 0))
            .rotationKey("Figure", 10, glm::quat(1, 0, 0, 0));
        person->add<sky::Animation>().addClip(fall);
      }
    });
    engine.loadScene("Walk");
  }

  // Moves the person along +X for `seconds`, a frame at a time.
  void walk(
      float speed, double seconds, Hold hold, const std::function<void()>& eachFrame = [] {}) {
    for (double t = 0; t < seconds; t += kFrame) {
      // Moved before the frame runs, so the stride sees this step's distance in the same frame.
      person->transform().localPosition.x += speed * float(kFrame);
      // Twenty metres in a sixtieth of a second is 1200 m/s, far beyond any run.
      if (hold == Hold::Placed) person->transform().localPosition.z += 20;
      engine.frame(kFrame);
      eachFrame();
    }
  }

  sky::GameObject& leg(size_t side) const { return *stride->legs[side]; }

  const glm::quat rest = glm::angleAxis(glm::radians(6.0f), glm::vec3(0, 0, 1));
  sky::Engine engine;
  sky::GameObject* person = nullptr;
  StrideCycle* stride = nullptr;
};

TEST_P(StrideCycleTest, SwingsAtThePaceOfTheGround) {
  const Case& c = GetParam();
  build(c.hold);
  // The swing takes time to build up, so the first second is left out of the measurements.
  walk(c.speed, 1.0, c.hold);  // into its stride
  const double phaseBefore = stride->phase();
  float reach = 0, apart = 0;
  walk(c.speed, 2.0, c.hold, [&] {
    reach = std::max(reach, std::abs(pitchOf(leg(0), rest)));
    // Legs in opposite phase have pitches of opposite sign, so their sum stays near 0; legs
    // swinging together would give twice the reach.
    apart = std::max(apart, std::abs(pitchOf(leg(0), rest) + pitchOf(leg(1), rest)));
  });

  EXPECT_EQ(stride->gait(), c.gait);
  EXPECT_NEAR(reach, c.hipReach, 3.0f);
  EXPECT_LT(apart, 1.0f) << "the legs swing against each other";
  // The phase counts whole cycles and must run on without wrapping for this difference to be the
  // number of strides made in the two seconds.
  const double cyclesPerSecond = (stride->phase() - phaseBefore) / 2.0;
  const float stridePerCycle = c.gait == StrideCycle::Gait::Run ? stride->runStride : stride->walkStride;
  EXPECT_NEAR(cyclesPerSecond, c.gait == StrideCycle::Gait::Still ? 0.0 : c.speed / stridePerCycle, 0.03);
  // The reach above covers a still leg; this adds the arms and knees, which the moving cases do
  // not check.
  if (c.gait == StrideCycle::Gait::Still)
    for (size_t side = 0; side < 2; ++side) {
      EXPECT_NEAR(pitchOf(*stride->arms[side], rest), 0, 0.5f) << "an arm hangs at rest";
      EXPECT_NEAR(pitchOf(*stride->shins[side], rest), 0, 0.5f) << "a knee is straight";
    }
}

// The last three move at walking speed, so the hold alone makes them differ from Walking.
INSTANTIATE_TEST_SUITE_P(Strides, StrideCycleTest,
                         testing::Values(Case{"StandingStill", 0, Hold::Nothing, StrideCycle::Gait::Still, 0},
                                         Case{"Walking", 1.4f, Hold::Nothing, StrideCycle::Gait::Walk, 26},
                                         Case{"Running", 4.5f, Hold::Nothing, StrideCycle::Gait::Run, 42},
                                         Case{"LyingDown", 1.4f, Hold::Lying, StrideCycle::Gait::Still, 0},
                                         Case{"PlayingAClip", 1.4f, Hold::Clip, StrideCycle::Gait::Still, 0},
                                         Case{"SetDownEachFrame", 1.4f, Hold::Placed,
                                              StrideCycle::Gait::Still, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stopping, the swing settles instead of freezing mid-step.
TEST_F(StrideCycleTest, SettlesBackToRestWhenThePersonStops) {
  build(Hold::Nothing);
  // Long enough at a run for the swing to be nearly full, so there is something to settle.
  walk(4.5f, 1.0, Hold::Nothing);
  EXPECT_GT(stride->swing(), 0.9f);
  // Frames go on at speed 0, because the swing dies away over time and not at the moment of
  // stopping.
  walk(0, 1.5, Hold::Nothing);
  EXPECT_EQ(stride->gait(), StrideCycle::Gait::Still);
  EXPECT_LT(stride->swing(), 0.01f);
  EXPECT_NEAR(pitchOf(leg(0), rest), 0, 0.5f);
}

}  // namespace
}  // namespace skytest
