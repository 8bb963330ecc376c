/*
 * Drives an ambulance along a road until it breaks down, and samples its movement and engine sound
 * at chosen moments up to the hand-over. The constructor builds the scene and also switches the
 * level on, so the sequence is already under way when the test body begins. The fixture keeps its
 * own handles to what it gives the handler, and the test reads the results through those.
 */
#include "missions/ambulance_handler.h"

#include <gtest/gtest.h>

#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

// At this speed the 5.4 s of driving cover 54 units of the 200 unit road, so a halt comes from the
// handler and not from reaching the end.
constexpr float kSpeed = 10;

// The ambulance on a long straight road, set going as the scene starts.
class AmbulanceBreakdown : public MissionFixture {
 protected:
  AmbulanceBreakdown() {
    load([this](sky::Scene& s, sky::GameObject& level) {
      sky::GameObject& road = child(s, "Road");
      auto& path = road.add<sky::SplinePath>();
      for (const float z : {0.0f, 100.0f, 200.0f})
        s.create("Point", &road).transform().localPosition = {0, 0, z};
      sky::GameObject& moving = child(s, "MovingAmbulance");
      auto& follower = moving.add<sky::PathFollower>();
      follower.path = &path;
      follower.speed = kSpeed;
      follower.startOnAwake = true;

      auto& handler = level.add<AmbulanceHandler>();
      handler.ambulance = drive = &follower;
      handler.cutSceneCam = camera = &child(s, "AmbulanceCamera");
      handler.patient = shown[0] = &child(s, "Patient", false);
      handler.ambulanceDriver = shown[1] = &child(s, "AmbulanceDriver", false);
      handler.pickingSpot = shown[2] = &child(s, "PickUpSpot", false);
      handler.dummyAmbulance = shown[3] = &child(s, "Ambulance", false);
    });
    start();
  }
  bool coughing() const { return sound->ignitionFailure->isPlaying(); }

  sky::Handle<sky::PathFollower> drive;
  // The objects in shown start switched off and must come on together at the hand-over, while the
  // camera goes off.
  sky::Handle<sky::GameObject> camera, shown[4];
};

// Each moment: whether the ambulance is on the move and its engine coughing.
TEST_F(AmbulanceBreakdown, StuttersTwiceThenStopsForGoodAndHandsOverAtEightPointEight) {
  struct Moment {
    double at;
    bool moving, coughing;
  };
  // The changes fall at 5.0, 5.2, 5.4, 5.6 and 5.8 s. Each sample lies about 0.1 s or more from a
  // change, so a wait that ends a frame late does not alter the result. The cough still sounds at
  // 5.3 s with the ambulance moving, and is silent only after the final stop.
  const Moment moments[] = {{4.9, true, false}, {5.1, false, true},  {5.3, true, true},  {5.5, false, true},
                            {5.7, true, true},  {5.9, false, false}, {8.7, false, false}};
  double now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // The moments are absolute but the clock takes steps, so only the difference is played: 5.1 -
    // 4.9 = 0.2 s for the second row. The rows must therefore stay in rising order.
    advance(m.at - now);
    now = m.at;
    EXPECT_EQ(drive->moving(), m.moving);
    EXPECT_EQ(coughing(), m.coughing);
    EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene3"});
  }
  // On the move for 5 s, then 0.2 s between the coughs and 0.2 s after them.
  EXPECT_NEAR(drive->distance(), kSpeed * 5.4f, kSpeed * 0.05f);
  EXPECT_TRUE(listener->heard.empty());
  for (auto& o : shown) EXPECT_FALSE(o->activeSelf()) << o->name;

  // Moves from 8.7 s to 8.9 s, across the hand-over due 3 s after the final stop at 5.8 s.
  advance(0.2);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"ambulance 8.8s"});
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(drive->gameObject().activeSelf()) << "the staged ambulance stands in for it";
  for (auto& o : shown) EXPECT_TRUE(o->activeSelf()) << o->name;
  EXPECT_TRUE(playingTracks().empty());
}

}  // namespace
}  // namespace skytest
