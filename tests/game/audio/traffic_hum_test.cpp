// The street's hum comes from the nearest car in reach of the player's camera,
// follows it, and stops when no car is near.

#include "audio/traffic_hum.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/transform.h"
#include "state/tags.h"
#include "tests/game/audio/mixed_street.h"

namespace skytest {
namespace {

// Builds a street with a tagged camera and three cars, then steps whole frames and reads back
// where the manager's hum source is and whether it plays.
class TrafficHumTest : public MixedStreet {
 protected:
  TrafficHumTest() {
    open([this](sky::Scene& s) {
      s.create("Camera").tag = tags::kMainCamera;
      hum = &s.create("Traffic").add<TrafficHum>();
      // With the camera left at the origin, the cars are 60, 13 and 20 away. The nearest is
      // second, so taking the first entry would fail; the tests rely on these indices.
      for (const glm::vec3 at : {glm::vec3(60, 0, 0), glm::vec3(12, 0, 5), glm::vec3(-20, 0, 0)}) {
        sky::GameObject& car = s.create("Car");
        car.transform().localPosition = at;
        hum->cars.emplace_back(&car);
      }
    });
  }

  sky::AudioSource& voice() const { return *manager->trafficHum; }

  TrafficHum* hum = nullptr;
};

TEST_F(TrafficHumTest, ComesFromTheNearestCarInReachAndFollowsIt) {
  engine.frame(1.0 / 60);
  EXPECT_TRUE(voice().isPlaying());
  EXPECT_EQ(voice().transform().position(), glm::vec3(12, 0, 5));
  // Now about 14.9 away, still nearer than the car at 20, so the choice of car must not change.
  hum->cars[1]->transform().localPosition = {14, 0, 5};
  engine.frame(1.0 / 60);
  EXPECT_EQ(voice().transform().position(), glm::vec3(14, 0, 5)) << "it drove on, and the hum with it";
  // The inactive car stays in the list and has to be passed over.
  hum->cars[1]->setActive(false);
  engine.frame(1.0 / 60);
  EXPECT_EQ(voice().transform().position(), glm::vec3(-20, 0, 0))
      << "the next nearest, once that one is gone";
}

TEST_F(TrafficHumTest, FallsSilentWhileTheGameIsPaused) {
  engine.frame(1.0 / 60);
  ASSERT_TRUE(voice().isPlaying());
  // Tiny but not zero, so a check for a scale of exactly zero would miss this pause.
  engine.setTimeScale(0.00001);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(voice().isPlaying());
  engine.setTimeScale(1);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(voice().isPlaying()) << "and hums again when play goes on";
}

TEST_F(TrafficHumTest, FallsSilentWithNoCarInReach) {
  engine.frame(1.0 / 60);
  ASSERT_TRUE(voice().isPlaying());
  hum->cars[1]->setActive(false);
  // One unit past reach; the car at 60 stays put, so this needs a reach below 60.
  hum->cars[2]->transform().localPosition = {0, 0, hum->reach + 1};
  engine.frame(1.0 / 60);
  EXPECT_FALSE(voice().isPlaying());
}

}  // namespace
}  // namespace skytest
