/*
 * Plays the trio's level from its staged opening to the fade that leads to the second rescue, and
 * measures when each step comes. build() wires and starts a scene with a chosen delay and fade
 * amount. ShowCriminals() starts the fade, and FadeEars notes the moment of darkness and the
 * announced pick-up. The fade tests first let three seconds pass, since with a delay of 0 the
 * opening is over by about 2.5 s.
 */
#include "missions/trios_level_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/animation.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

// Hears the trio's fade: when the screen was dark, and where the next pick-up is.
class FadeEars : public sky::Component {
 public:
  // Stays at -1 until the dark is announced, which lets the tests wait for it with darkAt >= 0.
  double darkAt = -1;
  float alphaWhenDark = -1;
  const sky::Transform* pickUp = nullptr;
  sky::Handle<sky::Image> overlay;

 protected:
  void onEnable() override {
    subscriptions.add<&FadeEars::dark>(TriosLevelHandler::OnExitPickingPosition, this);
    subscriptions.add<&FadeEars::next>(TriosLevelHandler::SetPickUpPosition, this);
  }
  void onDisable() override { subscriptions.clear(); }

 private:
  void dark() {
    darkAt = time().time;
    // Read while the event is raised, before the fade out can lower it again.
    alphaWhenDark = overlay->colour().a;
  }
  void next(sky::Transform& at) { pickUp = &at; }
  sky::Subscriptions subscriptions;
};

class Trio : public MissionFixture {
 protected:
  void build(float delayTime, float fadeAmount = 0.1f) {
    load([=, this](sky::Scene& s, sky::GameObject& level) {
      auto& trio = level.add<TriosLevelHandler>();
      trio.delayTime = delayTime;
      trio.fadeAmount = fadeAmount;
      trio.fadeDelay = kFadeDelay;
      trio.cutSceneCam = camera = &child(s, "TrioCamera", false);
      trio.dummyCriminals = stagedGang = &child(s, "StagedGang", false);
      for (auto& runner : runners) {
        // Runners are children of the staged gang, so they go off with it at the hand-over.
        sky::GameObject& who = s.create("Runner", stagedGang.get());
        runner = &follower(s, who);
        runnerClips.push_back(&clipsOn(who, "run"));
      }
      trio.dummyCivilians = stagedCivilians = &child(s, "StagedCivilians");
      shotClips = &clipsOn(s.create("ShotCivilian", stagedCivilians.get()), "GotShot");
      trio.pickingPosition1 = firstSpot = &child(s, "PickUpSpot", false);
      trio.realCivilian = firstVictim = &child(s, "Victim", false);
      // On in the scene, so finding it off after the start shows that the handler switched it off.
      trio.realCriminals = gang = &child(s, "Gang");
      trio.pickingPosition2 = secondSpot = &child(s, "SecondPickUpSpot", false);
      trio.realCivilian2 = secondVictim = &child(s, "SecondVictim", false);
      sky::GameObject& canvas = child(s, "Overlay");
      canvas.add<sky::Canvas>();
      sky::GameObject& black = s.create("Black", &canvas);
      black.setActive(false);
      trio.blackImage = overlay = &black.add<sky::Image>({.colour = {0, 0, 0, 0}});
      ears = &s.create("Ears").add<FadeEars>();
      ears->overlay = overlay;
      handler = &trio;
    });
    start();
  }
  sky::Animation& clipsOn(sky::GameObject& who, const char* name) {
    auto clip = std::make_shared<sky::AnimationClip>(name);
    clip->positionKey("", 0, glm::vec3(0)).positionKey("", 1, glm::vec3(0, -1, 0));
    // Not started by itself, so isPlaying() proves that the handler played the clip.
    auto& clips = who.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
    clips.addClip(clip);
    return clips;
  }
  float alpha() const { return overlay->colour().a; }

  static constexpr float kFadeDelay = 0.05f;
  sky::Handle<TriosLevelHandler> handler;
  sky::Handle<sky::GameObject> camera, stagedGang, stagedCivilians, firstSpot, firstVictim, gang, secondSpot,
      secondVictim;
  sky::Handle<sky::PathFollower> runners[2];
  std::vector<sky::Handle<sky::Animation>> runnerClips;
  sky::Handle<sky::Animation> shotClips;
  sky::Handle<sky::Image> overlay;
  sky::Handle<FadeEars> ears;
};

struct OpeningCase {
  float delayTime;
  double shotAt, runAt, handOver;
};

class TrioOpenings : public Trio, public testing::WithParamInterface<OpeningCase> {};

TEST_P(TrioOpenings, ShootTheCivilianLetTheGangRunThenOpenTheFirstRescue) {
  const OpeningCase& c = GetParam();
  build(c.delayTime);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(stagedGang->activeSelf());
  EXPECT_FALSE(gang->activeSelf());
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene9"});

  double shotAt = -1, runAt = -1;
  clock.advanceUntil(12, [&] {
    if (shotAt < 0 && shotClips->isPlaying("GotShot")) shotAt = engine.time().time;
    if (runAt < 0 && runners[0]->moving()) {
      runAt = engine.time().time;
      EXPECT_TRUE(runners[1]->moving());
      for (const auto& clips : runnerClips) EXPECT_TRUE(clips->isPlaying("run"));
    }
    // The first thing the listener hears is the hand-over, so the clock stops on that frame.
    return !listener->heard.empty();
  });
  EXPECT_NEAR(shotAt, c.shotAt, 0.03);
  EXPECT_NEAR(runAt, c.runAt, 0.03);
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_NEAR(engine.time().time, c.handOver, 0.03);

  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(stagedGang->activeSelf());
  EXPECT_FALSE(stagedCivilians->activeSelf());
  EXPECT_TRUE(firstSpot->activeSelf());
  EXPECT_TRUE(firstVictim->activeSelf());
  EXPECT_FALSE(gang->activeSelf()) << "the fight's gunmen are the scene's own";
  EXPECT_FALSE(secondVictim->activeSelf());
  EXPECT_FALSE(secondSpot->activeSelf());
  EXPECT_TRUE(playingTracks().empty());
}

// With a delay of 5 the shot comes at 5 - 2.5 = 2.5 s, the run one second later and the hand-over
// 1.5 s after that. With 1, the first wait would be -1.5 s, so the shot comes at the first 0.02 s
// frame and the other gaps keep their length: 0.02 + 1 = 1.02, and 1.02 + 1.5 = 2.52.
INSTANTIATE_TEST_SUITE_P(Delays, TrioOpenings,
                         testing::Values(OpeningCase{5, 2.5, 3.5, 5},
                                         // Too short a delay: the first wait ends at the next frame.
                                         OpeningCase{1, 0.02, 1.02, 2.52}));

TEST_F(Trio, TheFadeShowsTheSecondVictimAtOnceAndSetsTheRobotDownInTheDark) {
  build(0, 0.19f);
  clock.advance(3);
  handler->ShowCriminals();
  EXPECT_TRUE(secondVictim->activeSelf());
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_EQ(alpha(), 0);
  const double from = engine.time().time;

  // Five steps: 0.19, 0.38, 0.57, 0.76, 0.95; the last one crosses 0.9.
  clock.advanceUntil(3, [&] { return ears->darkAt >= 0; });
  // Half a second passes first, then each of the five steps is followed by its own wait: 0.5 + 5 *
  // 0.05 = 0.75 s.
  EXPECT_NEAR(ears->darkAt - from, 0.5 + 5 * kFadeDelay, 0.03);
  EXPECT_NEAR(ears->alphaWhenDark, 0.95f, 1e-4f);
  EXPECT_EQ(ears->pickUp, &secondSpot->transform());
  EXPECT_FALSE(secondSpot->activeSelf()) << "the second spot waits for the last kill";

  clock.advanceUntil(4, [&] { return !overlay->gameObject().activeSelf(); });
  // The dark holds for a second, then five steps of 0.19 bring 0.95 back to about 0: 1.25 s in
  // all.
  EXPECT_NEAR(engine.time().time - ears->darkAt, 1 + 5 * kFadeDelay, 0.03);
  EXPECT_LT(handler->fadeColour().a, 0.01f);

  handler->ShowPickingPosition();
  EXPECT_TRUE(secondSpot->activeSelf());
}

// Each step goes on from the colour the overlay shows: an overlay already at
// 0.85 ends the fade in at 0.95, and the fade out runs on below zero.
TEST_F(Trio, AStepPastTheThresholdEndsTheFadeInWhereItLands) {
  build(0, 0.1f);
  clock.advance(3);
  handler->ShowCriminals();
  clock.advance(0.5 + kFadeDelay / 2);  // the first step has taken it to 0.1
  EXPECT_NEAR(alpha(), 0.1f, 1e-4f);
  // From 0.75 the next two steps give 0.85 and 0.95. On the way back, nine steps reach 0.05, still
  // too high to end on, so a tenth takes it to -0.05.
  overlay->setColour({0, 0, 0, 0.75f});
  clock.advanceUntil(1, [&] { return ears->darkAt >= 0; });
  EXPECT_NEAR(ears->alphaWhenDark, 0.95f, 1e-4f);
  clock.advanceUntil(3, [&] { return !overlay->gameObject().activeSelf(); });
  EXPECT_NEAR(handler->fadeColour().a, -0.05f, 1e-4f);
}

TEST_F(Trio, WithNoFadeAmountTheSetUpComplainsAndTheOverlayStaysOn) {
  sky::log::LogCapture log;
  build(0, 0);
  EXPECT_EQ(log.count("'fadeAmount' must be above 0", sky::log::Level::Error), 1);
  clock.advance(3);
  handler->ShowCriminals();
  // Far longer than a working fade needs; with steps of 0 the overlay's alpha does not grow, so
  // neither the dark nor the switching off comes.
  clock.advance(10);
  EXPECT_LT(ears->darkAt, 0);
  EXPECT_EQ(ears->pickUp, nullptr);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(secondVictim->activeSelf());
}

}  // namespace
}  // namespace skytest
