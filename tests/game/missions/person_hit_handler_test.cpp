/*
 * Walks a person over a crossing until he is hit, then waits for the hand-over and checks what
 * replaces him. The constructor builds the scene from the parameter, which is the number of wheel
 * clips on the car, and the test switches the level on itself so it can look at the very first
 * state. From there it steps to either side of each change, using the walker's travelled distance
 * as evidence that he stopped.
 */
#include "missions/person_hit_handler.h"

#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

// He sets off at 1.5 s and is hit at 1.5 + 2.5 = 4 s. The hand-over follows 6 s later, at 10 s.
constexpr float kWalkingDelay = 1.5f, kHitDelay = 2.5f;

// A walker on a straight crossing, and a car whose wheels turn (or a car
// without wheel clips).
class PersonHit : public MissionFixture, public testing::WithParamInterface<int> {
 protected:
  PersonHit() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      sky::GameObject& crossing = child(s, "Crossing");
      auto& path = crossing.add<sky::SplinePath>();
      // Ten units of path at speed 1 outlast the 2.5 s walk, so he is stopped by the hit and not
      // by the end of the path.
      for (const float x : {0.0f, 5.0f, 10.0f})
        s.create("Point", &crossing).transform().localPosition = {x, 0, 0};
      sky::GameObject& w = child(s, "Walker");
      auto& follower = w.add<sky::PathFollower>();
      follower.path = &path;
      follower.speed = 1;
      auto controller = std::make_shared<sky::AnimatorController>("Walker");
      controller->addBool("Stumble");
      controller->addState("Walk");
      w.add<sky::Animator>(sky::Animator::Settings{.controller = controller});

      auto& handler = level.add<PersonHitHandler>();
      handler.walkingPerson = walker = &w;
      handler.cutSceneCam = camera = &child(s, "CrossingCamera");
      handler.pickingSpot = spot = &child(s, "PickUpSpot", false);
      handler.realInjuredPerson = injured = &child(s, "HitWalker", false);
      handler.trafficCar = traffic = &child(s, "TrafficCar");
      handler.walkingDelay = kWalkingDelay;
      handler.hitDelay = kHitDelay;
      auto spin = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
      // Both keys hold the same rotation, since only the playing state is checked. The clip loops,
      // so it ends only when something stops it.
      spin->rotationKey("", 0.0, glm::quat(1, 0, 0, 0)).rotationKey("", 1.0, glm::quat(1, 0, 0, 0));
      // With a parameter of 0 the handler's list stays empty, which covers a car that has no clips
      // to stop.
      for (int n = 0; n < GetParam(); ++n) {
        auto& wheel = child(s, "Wheel").add<sky::Animation>();
        wheel.addClip(spin);
        handler.wheelAnims.push_back(&wheel);
      }
    });
  }
  sky::PathFollower& walking() { return *walker->get<sky::PathFollower>(); }
  bool stumbled() { return walker->get<sky::Animator>()->getBool("Stumble"); }

  sky::Handle<sky::GameObject> walker, camera, spot, injured, traffic;
};

TEST_P(PersonHit, TheWalkerIsHitAfterTheWalkingAndHitDelaysAndThePickUpShowsSixSecondsLater) {
  start();
  // The traffic car was created switched on and no time has passed, so the handler must hide it as
  // the level comes on.
  EXPECT_FALSE(traffic->activeSelf()) << "held back from the moment the level is made";
  advance(kWalkingDelay - 0.1);
  EXPECT_FALSE(walking().moving());
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene4"});
  advance(0.2);
  EXPECT_TRUE(walking().moving());
  // Reaches 3.9 s, the last look before the hit at 4 s. The next step goes to 4.1 s.
  advance(kHitDelay - 0.2);
  EXPECT_TRUE(walking().moving());
  EXPECT_FALSE(stumbled());
  // The wheels are looked up by name in the scene. With none there, the loop has nothing to check
  // and the rest of the test still applies.
  for (const auto& wheel : walker->scene().findAll("Wheel"))
    EXPECT_TRUE(wheel->get<sky::Animation>()->isPlaying());

  advance(0.2);
  EXPECT_FALSE(walking().moving());
  EXPECT_TRUE(stumbled());
  EXPECT_TRUE(sound->ouch->isPlaying());
  for (const auto& wheel : walker->scene().findAll("Wheel"))
    EXPECT_FALSE(wheel->get<sky::Animation>()->isPlaying());
  // Kept to compare with the distance at 9.8 s. The expected value is 1 x 2.5 = 2.5, and the
  // tolerance allows for waits that end a frame late.
  const float hitAt = walking().distance();
  EXPECT_NEAR(hitAt, walking().speed * kHitDelay, 0.2f);

  advance(5.7);
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_TRUE(walker->activeSelf());
  EXPECT_FLOAT_EQ(walking().distance(), hitAt) << "he does not walk on";
  EXPECT_FALSE(traffic->activeSelf());
  // Goes from 9.8 s to 10.1 s, across the hand-over.
  advance(0.3);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"person hit 10s"});
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(walker->activeSelf());
  EXPECT_TRUE(spot->activeSelf());
  EXPECT_TRUE(injured->activeSelf());
  EXPECT_TRUE(traffic->activeSelf());
  EXPECT_TRUE(playingTracks().empty());
}

// The car's wheels: two turning clips, or none at all, with the same scene otherwise.
INSTANTIATE_TEST_SUITE_P(Wheels, PersonHit, testing::Values(2, 0),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param ? "TwoWheelClips" : "NoWheelClips";
                         });

}  // namespace
}  // namespace skytest
