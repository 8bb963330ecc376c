/*
 * Follows a kidnapping from the car's arrival to the hand-over, checking just before and just
 * after the main events. The constructor builds the cast and switches the level on, so the clock
 * of the sequence is already at its start when the test begins. The test reads most objects
 * through the handler's own fields and keeps a separate handle for the car's clips.
 */
#include "missions/kidnaped_scene_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

class Kidnapping : public MissionFixture {
 protected:
  Kidnapping() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      auto& kidnap = level.add<KidnapedSceneHandler>();
      sky::GameObject& car = child(s, "KidnappersCar");
      auto& clips = car.add<sky::Animation>();
      clips.addClip(std::make_shared<sky::AnimationClip>("CarDoorOpen"));
      auto close = std::make_shared<sky::AnimationClip>("CarDoorClos");
      // The last key at 3 s makes the closing clip long enough to be found playing at 5.95 s.
      close->positionKey("Chassis", 0, glm::vec3(0.0f)).positionKey("Chassis", 3, {0, 0, 30});
      clips.addClip(close);
      // Disabled here, so the enabled state seen later shows the moment the handler opens the
      // door.
      clips.setEnabled(false);
      kidnap.JokerCar = &follower(s, car);
      auto controller = std::make_shared<sky::AnimatorController>("Thrown");
      // The parameter is declared on the controller so that the handler has something to set and
      // the test can read it back.
      controller->addBool("isStable");
      controller->addState("Thrown");
      kidnap.man = &child(s, "ThrownMan", false);
      kidnap.man->add<sky::Animator>({.controller = controller});
      kidnap.DummyMan = &child(s, "LyingMan", false);
      kidnap.cutSceneCam = &child(s, "Camera");
      kidnap.pickingSpot = &child(s, "PickUpSpot", false);
      handler = &kidnap;
      carClips = &clips;
    });
    start();
  }
  sky::Handle<KidnapedSceneHandler> handler;
  sky::Handle<sky::Animation> carClips;
};

TEST_F(Kidnapping, TheDoorOpensTheManIsThrownOutAndTheCarIsGoneWhenThePlayerTakesOver) {
  // The steps add up to 4.95, 5.05, 5.45, 5.95, 9.75 and 10.05 s. The door event at 5 s and the
  // throw at 5.4 s each fall about 0.05 s before a check.
  advance(4.95);
  EXPECT_FALSE(carClips->enabled());
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene1"});
  advance(0.1);
  EXPECT_TRUE(carClips->enabled()) << "the door opens";
  EXPECT_FALSE(handler->man->activeSelf());
  advance(0.4);
  // An assertion that ends the test, since the checks on the man's animator mean little if he has
  // not appeared.
  ASSERT_TRUE(handler->man->activeSelf()) << "thrown out 5.4 s in";
  EXPECT_TRUE(handler->man->get<sky::Animator>()->getBool("isStable"));
  EXPECT_TRUE(sound->DeathSound->isPlaying());
  advance(0.5);
  EXPECT_TRUE(carClips->isPlaying("CarDoorClos"));
  advance(3.8);
  EXPECT_TRUE(listener->heard.empty());
  // The car must last until the hand-over: it is still there at 9.75 s and gone at the next check.
  EXPECT_TRUE(handler->JokerCar->gameObject().activeSelf());
  advance(0.3);  // 9.9 s in, give or take the frames each wait ends on
  EXPECT_EQ(listener->heard, std::vector<std::string>{"kidnapping 9.9s"});
  EXPECT_FALSE(handler->cutSceneCam->activeSelf());
  EXPECT_FALSE(handler->man->activeSelf());
  // The lying man takes the place of the thrown one, so exactly one of the two is on after the
  // hand-over.
  EXPECT_TRUE(handler->DummyMan->activeSelf());
  EXPECT_TRUE(handler->pickingSpot->activeSelf());
  EXPECT_FALSE(handler->JokerCar->gameObject().activeSelf());
  EXPECT_TRUE(playingTracks().empty());
}

}  // namespace
}  // namespace skytest
