/*
 * Runs the opening scene of a heist in its variants and checks who is on stage before and after
 * the player takes over. Each test calls build, which sets the options, creates the cast and
 * switches the level on. Most tests then call playOpening, which runs the clock to the hand-over
 * and reports when the officer was shot. The parameterized suites derive from the common fixture,
 * so the plain tests can share the same scene without a parameter.
 */
#include "missions/hiest_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/animation/animation.h"
#include "platform/log.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

class Heist : public MissionFixture {
 protected:
  // Can be called more than once in a test. Each call loads the scene again and points the handles
  // at the new objects, so anything read through them belongs to the latest build.
  void build(HeistOpening opening, bool dual, float delayTime,
             HiestHandler::Tune tune = HiestHandler::kUsualTune) {
    // The options are captured by value, so the stored scene builder does not depend on this
    // call's arguments.
    load([=, this](sky::Scene& s, sky::GameObject& level) {
      auto& heist = level.add<HiestHandler>();
      heist.isDualLevel = dual;
      heist.opening = opening;
      heist.cutSceneTune = tune;
      heist.delayTime = delayTime;
      heist.cutSceneCam = camera = &child(s, "HeistCamera", false);
      // The staged gunmen start off and the real ones on, the reverse of what the opening needs.
      // The checks right after build therefore prove that the handler swapped them.
      heist.dummyCriminals = dummyCriminals = &child(s, "StagedGunmen", false);
      heist.realCriminals = realCriminals = &child(s, "Gunmen");
      heist.dummyOfficers = dummyOfficers = &child(s, "StagedOfficers");
      heist.realOfficers = realOfficers = &child(s, "Officers", false);
      heist.pickingPosition = pickUp = &child(s, "PickUpSpot", false);
      heist.exp_1 = blasts[0] = &child(s, "GateBlast", false);
      heist.exp_2 = blasts[1] = &child(s, "StreetBlast", false);
      sky::GameObject& officer = child(s, "ShotOfficer");
      auto clip = std::make_shared<sky::AnimationClip>("GotShot");
      // Keys at 0 and 1 s give the clip a second to run, so the check made while the clock
      // advances can catch it playing.
      clip->positionKey("", 0, glm::vec3(0)).positionKey("", 1, glm::vec3(0, -1, 0));
      shotOfficer = &officer.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
      shotOfficer->addClip(clip);
      heist.OfficerToDie = shotOfficer;
      handler = &heist;
    });
    start();
  }
  // Runs the opening to its hand-over; the time the officer was shot, or -1.
  double playOpening() {
    // The time is read from the engine's clock without subtracting a start, so it equals the time
    // into the opening only when the level came on at zero.
    double shotAt = -1;
    clock.advanceUntil(12, [&] {
      if (shotAt < 0 && shotOfficer->isPlaying("GotShot")) shotAt = engine.time().time;
      // Ends the run at the first hand-over. The 12 s limit leaves room beyond the longest opening
      // in the table, 7.5 s.
      return !listener->heard.empty();
    });
    return shotAt;
  }

  sky::Handle<HiestHandler> handler;
  sky::Handle<sky::GameObject> camera, dummyCriminals, realCriminals, dummyOfficers, realOfficers, pickUp;
  sky::Handle<sky::GameObject> blasts[2];
  sky::Handle<sky::Animation> shotOfficer;
};

struct OpeningCase {
  const char* name;
  HeistOpening opening;
  bool dual;
  float delayTime;
  double shotAt;  // -1: nobody is shot
  const char* handOver;
  // The staged officers begin switched on and the real ones off. A heist that leaves them alone
  // therefore expects true and false here.
  bool stagedOfficersStay, realOfficersCome;
};

class HeistOpenings : public Heist, public testing::WithParamInterface<OpeningCase> {};

TEST_P(HeistOpenings, StageTheRaidThenHandTheCriminalsToThePlayer) {
  const OpeningCase& c = GetParam();
  build(c.opening, c.dual, c.delayTime);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(dummyCriminals->activeSelf());
  EXPECT_FALSE(realCriminals->activeSelf());

  const double shotAt = playOpening();
  // An opening without a shooting must leave the -1 from playOpening untouched, so any time at all
  // is a failure.
  if (c.shotAt < 0)
    EXPECT_LT(shotAt, 0);
  else
    EXPECT_NEAR(shotAt, c.shotAt, 0.02);
  EXPECT_EQ(listener->heard, std::vector<std::string>{c.handOver});
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(dummyCriminals->activeSelf());
  EXPECT_TRUE(realCriminals->activeSelf());
  EXPECT_EQ(dummyOfficers->activeSelf(), c.stagedOfficersStay);
  EXPECT_EQ(realOfficers->activeSelf(), c.realOfficersCome);
  EXPECT_FALSE(pickUp->activeSelf());  // the rescue waits for the last criminal
}

INSTANTIATE_TEST_SUITE_P(
    Heists, HeistOpenings,
    testing::Values(
        // the police station: shot delayTime - 2.5 s in, play 4 s later
        OpeningCase{"PoliceStation", HeistOpening::OfficerShot, true, 5, 2.5, "heist 6.5s", false, true},
        // a heist without a rescue: a plain wait, the officers never touched
        OpeningCase{"OneStage", HeistOpening::OfficerShot, false, 6, -1, "heist 7.5s", true, false},
        // the street terror: nobody shot, the staged officers stay beside the real ones
        OpeningCase{"StreetTerror", HeistOpening::NobodyShotOfficersStay, true, 5, -1, "heist 6.5s", true,
                    true},
        OpeningCase{"RoofTop", HeistOpening::NobodyShot, true, 5, -1, "heist 6.5s", false, true},
        // a first part shorter than the lead-in ends at the next frame: about 4 s in all
        OpeningCase{"ShortFirstPart", HeistOpening::OfficerShot, true, 1, 1.0 / 60, "heist 4s", false, true}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

struct TrackCase {
  // A pointer to a member function of the sound manager, so each row selects the track by the call
  // that starts it.
  HiestHandler::Tune tune;
  const char* track;
};

class HeistTracks : public Heist, public testing::WithParamInterface<TrackCase> {};

TEST_P(HeistTracks, PlayTheLevelsCutSceneTrackUntilTheHandOver) {
  build(HeistOpening::OfficerShot, true, 5, GetParam().tune);
  // A short step lets the opening get going. Comparing the whole list then also rules out a second
  // track playing beside the expected one.
  advance(0.1);
  EXPECT_EQ(playingTracks(), std::vector<std::string>{GetParam().track});
  playOpening();
  EXPECT_TRUE(playingTracks().empty());
}

INSTANTIATE_TEST_SUITE_P(Heists, HeistTracks,
                         testing::Values(TrackCase{&SoundManager::SetCutScene6, "cutScene6"},
                                         TrackCase{&SoundManager::SetCutScene7, "cutScene7"},
                                         TrackCase{&SoundManager::SetCutScene8, "cutScene8"},
                                         TrackCase{HiestHandler::kUsualTune, "cutScene9"}),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                           return std::string(info.param.track);
                         });

// Only an opening that shows the officer shot needs one to shoot.
TEST_F(Heist, AsksForTheOfficerToShootOnlyWhereOneIsShot) {
  // The second value serves twice: as the number of problems checkSetup returns and as the number
  // of error lines that name the empty field.
  for (const auto& [opening, missing] :
       {std::pair{HeistOpening::OfficerShot, 1}, std::pair{HeistOpening::NobodyShot, 0},
        std::pair{HeistOpening::NobodyShotOfficersStay, 0}}) {
    build(opening, true, 5);
    handler->OfficerToDie = nullptr;
    // Capturing begins after the build, so only messages from this setup check are counted.
    const sky::log::LogCapture log;
    EXPECT_EQ(engine.scene()->checkSetup(), missing) << static_cast<int>(opening);
    EXPECT_EQ(log.count("'OfficerToDie' is empty", sky::log::Level::Error), missing);
  }
}

TEST_F(Heist, ThePickUpSpotCanOpenBeforeTheOpeningEnds) {
  build(HeistOpening::OfficerShot, true, 5);
  advance(1);
  handler->ShowPickingPosition();
  EXPECT_TRUE(pickUp->activeSelf());
  // Plays through the hand-over to show that the end of the opening does not hide a spot that was
  // opened early.
  playOpening();
  EXPECT_TRUE(pickUp->activeSelf());
}

TEST_F(Heist, TheEndOfTheGetawayPathSetsOffBothBlasts) {
  build(HeistOpening::OfficerShot, true, 5);
  // Called without advancing the clock, so both blasts have to come on within the call itself.
  handler->LastWaypointEvent();
  EXPECT_TRUE(blasts[0]->activeSelf());
  EXPECT_TRUE(blasts[1]->activeSelf());
}

}  // namespace
}  // namespace skytest
