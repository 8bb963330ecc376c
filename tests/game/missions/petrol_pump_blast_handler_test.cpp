/*
 * Runs the petrol pump's blast in a small scene and checks, at chosen moments, what is switched
 * on, which music plays and what the mission's listener has heard. The fixture wires the handler,
 * keeps a handle to it and starts the level in its constructor, so both tests begin with a first
 * run under way and then just move the clock.
 */
#include "missions/petrol_pump_blast_handler.h"

#include <gtest/gtest.h>

#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

class PetrolPumpBlast : public MissionFixture {
 protected:
  PetrolPumpBlast() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      auto& blast = level.add<petrolPumpBlastHandler>();
      blast.explosionParticles = &child(s, "CarBomb", false);
      blast.repairedCar = &child(s, "ParkedCar");
      blast.damagedCar = &child(s, "BurntOutCar", false);
      blast.pickingSpot = &child(s, "PickUpSpot", false);
      blast.cutSceneCam = &child(s, "Camera");
      blast.exp_1 = &child(s, "PumpBlast", false);
      blast.bomber = &child(s, "Bomber");
      handler = &blast;
    });
    start();
  }
  sky::Handle<petrolPumpBlastHandler> handler;
};

TEST_F(PetrolPumpBlast, TheCarGoesUpAtOnceAndFiveSecondsLaterThePlayerTakesOver) {
  advance(0.1);
  EXPECT_TRUE(handler->explosionParticles->activeSelf());
  EXPECT_TRUE(handler->damagedCar->activeSelf());
  EXPECT_FALSE(handler->repairedCar->activeSelf());
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene2"});
  EXPECT_TRUE(sound->blastSound->isPlaying());
  // The clock now stands at 4.9 s, just short of the hand-over at five; the next 0.2 s carries it
  // past.
  advance(4.8);
  EXPECT_TRUE(handler->cutSceneCam->activeSelf());
  advance(0.2);
  EXPECT_FALSE(handler->cutSceneCam->activeSelf());
  EXPECT_TRUE(handler->pickingSpot->activeSelf());
  EXPECT_TRUE(playingTracks().empty());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"petrol pump 5s"});
  EXPECT_TRUE(handler->bomber->activeSelf()) << "only the end of his path takes the bomber off";
}

// The bomber reaching the pump while the first run is still going starts a
// second run beside it: the track starts again, and each run hands over.
TEST_F(PetrolPumpBlast, TheBomberReachingThePumpMidBlastRunsItAgainAndTheObjectiveOpensTwice) {
  advance(2);
  // The second run begins at 2 s and so hands over at 7 s, two seconds after the first.
  handler->last_waypoint_event();
  EXPECT_TRUE(handler->exp_1->activeSelf());
  EXPECT_FALSE(handler->bomber->activeSelf());
  EXPECT_EQ(handler->runningSequences(), 2);
  // At 5.1 s the first run has ended and the second has about two seconds to go.
  advance(3.1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"petrol pump 5s"});
  EXPECT_EQ(playingTracks(), std::vector<std::string>{}) << "the first run's end pauses the shared track";
  advance(2);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"petrol pump 5s", "petrol pump 7s"}));
  EXPECT_EQ(handler->runningSequences(), 0);
}

}  // namespace
}  // namespace skytest
