// The two contract heists as the gameplay scene builds them: the avenue's
// roadblock officers stay in place beside those who come later, the roof
// terrace's first officers make way for the ones waiting below, nobody is shot
// in either opening, and the rescue waits for the last criminal.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/level_table.h"
#include "levels/level_model.h"
#include "missions/hiest_handler.h"
#include "platform/game_object.h"
#include "state/game_constants.h"
#include "state/tags.h"
#include "tests/game/gameplay_fixture.h"

namespace skytest {
namespace {

constexpr double kLevelOn = 9;  // the level handler switches the level object on

struct ContractHeistCase {
  const char* name;
  int level;
  bool stagedOfficersStay;
};

class ContractHeist : public GamePlayFixture, public testing::WithParamInterface<ContractHeistCase> {
 protected:
  int activeEnemies() {
    int n = 0;
    for (sky::GameObject* e : scene().findAllWithTag(tags::kEnemy))
      if (e->activeInHierarchy()) ++n;
    return n;
  }
};

TEST_P(ContractHeist, HandsTheCriminalsOverWithNobodyShotAndKeepsTheRescueShut) {
  const ContractHeistCase& c = GetParam();
  GameConstants::currentLevel = c.level;
  GameConstants::PlayLevel = true;
  load();
  sky::GameObject& level = *scene().find("Levels")->child(static_cast<size_t>(c.level));
  advance(kLevelOn + 0.1);
  auto* heist = level.get<HiestHandler>();
  ASSERT_NE(heist, nullptr);
  EXPECT_TRUE(heist->isDualLevel);
  EXPECT_FALSE(heist->OfficerToDie) << "nobody is shot";
  EXPECT_TRUE(heist->cutSceneCam->activeSelf());
  EXPECT_EQ(activeEnemies(), 0);

  advance(heist->delayTime + 1.5);
  EXPECT_FALSE(heist->cutSceneCam->activeSelf());
  EXPECT_EQ(activeEnemies(), levelTable()[static_cast<size_t>(c.level)].criminals);
  EXPECT_EQ(heist->dummyOfficers->activeSelf(), c.stagedOfficersStay);
  EXPECT_TRUE(heist->realOfficers->activeSelf());
  const PersonSwap& swap = level.get<LevelModel>()->persons;
  ASSERT_EQ(swap.lying.size(), 1u);
  EXPECT_TRUE(swap.lying[0]->activeInHierarchy());
  EXPECT_FALSE(heist->pickingPosition->activeSelf());
  heist->ShowPickingPosition();
  EXPECT_TRUE(heist->pickingPosition->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Levels, ContractHeist,
                         testing::Values(ContractHeistCase{"StreetTerror", 12, true},
                                         ContractHeistCase{"RoofTop", 13, false}),
                         [](const testing::TestParamInfo<ContractHeistCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
