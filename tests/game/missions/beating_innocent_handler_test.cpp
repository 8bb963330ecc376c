/*
 * Stages a beating in a park and follows it from the first blow to the moment the gang replaces
 * the thugs. The scene is built from the test parameter, then the test switches the level on and
 * walks through the sequence in short steps, checking animations, cameras and objects after each.
 * The parameter decides whether the fighter's camera should be swapped out and back, or be left as
 * it was found.
 */
#include "missions/beating_innocent_handler.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

struct ParkCase {
  const char* name;
  bool fighting;
  bool cameraOn;  // the fighter's camera as the level comes on
};

// A thug with his two clips, the man with his animator asleep, the gang to
// fight switched off, and the fighter's camera outside the level.
class ParkOpening : public MissionFixture, public testing::WithParamInterface<ParkCase> {
 protected:
  // The parameter can be read this early because googletest sets it before it constructs the
  // fixture.
  ParkOpening() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      auto& opening = level.add<BeatingInnocenthandler>();
      opening.fightingLevel = GetParam().fighting;
      sky::GameObject& m = child(s, "Man");
      auto controller = std::make_shared<sky::AnimatorController>("Reel");
      controller->addState("Reel");
      // The animator starts disabled, so finding it enabled later proves that the handler woke it.
      m.add<sky::Animator>(sky::Animator::Settings{.controller = controller}).setEnabled(false);
      opening.man = man = &m;
      sky::GameObject& t = child(s, "Thug");
      auto& clips = t.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
      for (auto clip : {std::make_shared<sky::AnimationClip>("attack 1"),
                        std::make_shared<sky::AnimationClip>("idle", sky::WrapMode::Loop)}) {
        // Both clips are given a length of one second. The idle clip loops, so it goes on playing
        // however late it is checked.
        clip->setLength(1);
        clips.addClip(clip);
      }
      opening.terrorist = thug = &t;
      opening.terrorist1 = thug1 = &child(s, "Thug1");
      opening.pickingSpot = gang = &child(s, "Gang", false);
      opening.cutSceneCam = camera = &child(s, "ParkCamera", false);
      opening.thirdPersonCamera = fighterCamera = &s.create("ThirdPersonCamera");
      fighterCamera->setActive(GetParam().cameraOn);
    });
  }
  sky::Handle<sky::GameObject> man, thug, thug1, gang, camera, fighterCamera;
};

TEST_P(ParkOpening, TheThugsGiveWayToTheGangFourSecondsInAndOnlyAFightSwapsTheCameras) {
  const ParkCase& c = GetParam();
  start();
  advance(1.1);
  EXPECT_TRUE(camera->activeSelf());
  // In a fight the camera goes from on to off here and comes back on at the end. Otherwise it must
  // still match its starting state.
  EXPECT_EQ(fighterCamera->activeSelf(), c.fighting ? false : c.cameraOn);
  EXPECT_TRUE(thug->get<sky::Animation>()->isPlaying("attack 1"));
  EXPECT_FALSE(man->get<sky::Animator>()->enabled());
  // The man must still be at rest at 1.1 s and reeling by 1.6 s, which brackets the moment of the
  // blow.
  advance(0.5);
  EXPECT_TRUE(man->get<sky::Animator>()->enabled()) << "he reels from the blow";
  advance(0.5);
  EXPECT_TRUE(thug->get<sky::Animation>()->isPlaying("idle"));
  // Reaches 3.9 s, just short of the hand-over. The next step ends at 4.1 s, so the change is
  // pinned between the two.
  advance(1.8);
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_FALSE(gang->activeSelf());
  advance(0.2);
  EXPECT_FALSE(thug->activeSelf());
  EXPECT_FALSE(thug1->activeSelf());
  EXPECT_TRUE(gang->activeSelf());
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(fighterCamera->activeSelf(), c.fighting ? true : c.cameraOn);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"beating 4s"});
}

// The level without a fight is run with the camera on and with it off. With one of them alone, a
// handler that forced the camera to that state would still pass.
INSTANTIATE_TEST_SUITE_P(Levels, ParkOpening,
                         testing::Values(ParkCase{"Fighting", true, true},
                                         ParkCase{"OtherWithCameraOn", false, true},
                                         ParkCase{"OtherWithCameraOff", false, false}),
                         [](const testing::TestParamInfo<ParkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace skytest
