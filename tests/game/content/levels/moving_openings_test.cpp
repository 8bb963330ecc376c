// The openings of levels 2, 4 and 21 in the real gameplay scene: what moves
// through the street gets where it is going before the player takes over, and
// the person to lift lies by the pick-up spot when it shows.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/level_site.h"
#include "levels/level_model.h"
#include "platform/game_object.h"
#include "platform/motion/path_follower.h"
#include "state/game_constants.h"
#include "tests/game/gameplay_fixture.h"

namespace skytest {
namespace {

constexpr double kLevelOn = 9;  // the level handler switches the level object on

class MovingOpenings : public GamePlayFixture {
 protected:
  void open(int level) {
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    load();
    levelObject = scene().find("Levels")->child(static_cast<size_t>(level));
    advance(kLevelOn + 0.1);
  }
  sky::GameObject& part(const char* name) {
    sky::GameObject* found = levelObject->findChild(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  sky::Handle<sky::GameObject> levelObject;
};

struct Opening {
  int level;
  const char* camera;
  double seconds;  // until the player takes over
};

class HandOver : public MovingOpenings, public testing::WithParamInterface<Opening> {};

TEST_P(HandOver, LeavesThePersonLyingByTheShownPickUpSpot) {
  const Opening& o = GetParam();
  open(o.level);
  sky::GameObject& spot = part("PickUpSpot");
  EXPECT_TRUE(part(o.camera).activeSelf());
  EXPECT_FALSE(spot.activeSelf());
  advance(o.seconds + 0.2);
  EXPECT_FALSE(part(o.camera).activeSelf());
  ASSERT_TRUE(spot.activeSelf());
  const PersonSwap& swap = levelObject->get<LevelModel>()->persons;
  ASSERT_EQ(swap.lying.size(), 1u);
  EXPECT_TRUE(swap.lying[0]->activeInHierarchy()) << swap.lying[0]->name;
  EXPECT_LT(glm::distance(swap.lying[0]->transform().position(), spot.transform().position()), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, HandOver,
                         testing::Values(Opening{2, "SideStreetCamera", 9.9},
                                         Opening{4, "CrossroadsCamera", 5},
                                         Opening{21, "PetrolStationCamera", 5}),
                         [](const testing::TestParamInfo<Opening>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The kidnappers' car has pulled up beside the man before its door opens.
TEST_F(MovingOpenings, TheKidnappersCarStopsBesideTheManBeforeTheDoorOpens) {
  open(2);
  advance(4.8);
  const sky::GameObject& car = part("KidnappersCar");
  EXPECT_FALSE(car.get<sky::PathFollower>()->moving());
  const glm::vec3 lies = levelObject->get<LevelModel>()->persons.lying[0]->transform().position();
  EXPECT_LT(glm::distance(car.transform().position(), lies), 2.5f);
}

// The bomber reaches the pump within the opening, and it goes up behind him.
TEST_F(MovingOpenings, TheBomberReachesThePumpBeforeThePlayerTakesOver) {
  open(21);
  EXPECT_TRUE(part("Bomber").activeSelf());
  advance(4.8);
  EXPECT_FALSE(part("Bomber").activeSelf());
  EXPECT_TRUE(part("PumpBlast").activeSelf());
}

}  // namespace
}  // namespace skytest
