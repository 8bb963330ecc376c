#include "content/levels/level_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/sound_manager.h"
#include "content/city/city_map.h"
#include "missions/heist_kind.h"
#include "missions/hiest_handler.h"
#include "state/game_constants.h"

namespace skytest {
namespace {

// The game's plan of levels: what kind each one is, by number.
TEST(LevelTable, HoldsTheGamesTwentyTwoLevelsOfTheirKinds) {
  const auto levels = levelTable();
  ASSERT_EQ(levels.size(), 22u);
  auto kindOf = [](const LevelEntry& e) {
    std::string kind;
    if (e.shooting) kind += "shooting ";
    if (e.rescue) kind += "rescue ";
    if (e.dual) kind += "dual ";
    if (e.fighting) kind += "fighting ";
    if (e.waves) kind += "waves ";
    return kind.empty() ? std::string("none") : kind.substr(0, kind.size() - 1);
  };
  const char* expected[22] = {
      "none",           "shooting",       "rescue",         "rescue", "rescue", "rescue",
      "rescue",         "rescue",         "dual",           "dual",   "dual",   "fighting",
      "dual",           "dual",           "dual",           "dual",   "dual",   "shooting waves",
      "shooting waves", "shooting waves", "shooting waves", "rescue"};
  for (size_t n = 0; n < levels.size(); ++n) EXPECT_EQ(kindOf(levels[n]), expected[n]) << "level " << n;
}

// Each level can be played as its kind says: an objective, someone to bring
// down (unless the waves bring them) or to beat, and a pick-up in the city.
TEST(LevelTable, EveryLevelIsPlayableAsItsKindSays) {
  const auto levels = levelTable();
  const float half = (city_map::kBlocks * city_map::kPitch + city_map::kStreetWidth) / 2;
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE(n);
    const LevelEntry& e = levels[n];
    EXPECT_NE(e.objective[0], '\0');
    if ((e.shooting || e.dual) && !e.waves) {
      EXPECT_GT(e.criminals, 0);
    }
    if (e.fighting) {
      EXPECT_GT(e.enemies, 0);
    }
    EXPECT_LT(glm::max(std::abs(e.start.x), std::abs(e.start.z)), half);
    if (e.rescue || e.dual) {
      EXPECT_LT(glm::max(std::abs(e.pickUp.x), std::abs(e.pickUp.z)), half);
      EXPECT_NE(e.pickUp, e.start);
    }
  }
}

// What the game's code asks of each level, row by row: the heist whose pick-up
// stage the last kill opens and how that heist opens, the tune of its heist
// cut-scene, and who its pick-up lifts. Levels 3 and 4 lift the same man, 8
// and 11 the same officer, the trios 14 to 16 two victims each; the other levels' people come with their
// scenes.
TEST(LevelTable, HoldsEachLevelsHeistTuneAndPeople) {
  using S = SoundManager;
  using H = HeistKind;
  using O = HeistOpening;
  struct Row {
    H rescueStage;
    O opening;
    HiestHandler::Tune tune;
    const char* lying;  // the first lying person, or null
    const char* note;
  };
  constexpr auto usual = HiestHandler::kUsualTune;
  const Row expected[kLevelCount] = {
      /* 0 */ {H::None, O::OfficerShot, usual, nullptr, nullptr},
      /* 1 */ {H::None, O::OfficerShot, usual, nullptr, nullptr},
      /* 2 */ {H::None, O::OfficerShot, usual, "KidnappedMan", "lying 2"},
      /* 3 */ {H::None, O::OfficerShot, &S::SetCutScene6, "TrappedMan", nullptr},
      /* 4 */ {H::None, O::OfficerShot, usual, "InjuredDriver", nullptr},
      /* 5 */ {H::None, O::OfficerShot, &S::SetCutScene8, "HitWalker", "lying 1"},
      /* 6 */ {H::None, O::OfficerShot, usual, "Patient", nullptr},
      /* 7 */ {H::None, O::OfficerShot, &S::SetCutScene7, "PushedMan", nullptr},
      /* 8 */ {H::Police, O::OfficerShot, &S::SetCutScene7, "WoundedOfficer", nullptr},
      /* 9 */ {H::Police, O::OfficerShot, usual, "SecondStationOfficer", nullptr},
      /* 10 */ {H::Museum, O::OfficerShot, usual, "MuseumGuard", nullptr},
      /* 11 */ {H::None, O::OfficerShot, &S::SetCutScene6, "WoundedOfficer", nullptr},
      /* 12 */ {H::StreetTerror, O::NobodyShotOfficersStay, usual, "AvenueOfficer", nullptr},
      /* 13 */ {H::RoofTop, O::NobodyShot, usual, "RoofHostage", nullptr},
      /* 14 */ {H::None, O::OfficerShot, usual, "PlazaVictim", nullptr},
      /* 15 */ {H::None, O::OfficerShot, usual, "RailYardVictim", nullptr},
      /* 16 */ {H::None, O::OfficerShot, usual, "MarketVictim", nullptr},
      /* 17 */ {H::None, O::OfficerShot, usual, nullptr, nullptr},
      /* 18 */ {H::None, O::OfficerShot, usual, nullptr, nullptr},
      /* 19 */ {H::None, O::OfficerShot, usual, nullptr, nullptr},
      /* 20 */ {H::None, O::OfficerShot, usual, nullptr, nullptr},
      /* 21 */ {H::None, O::OfficerShot, usual, "PetrolAttendant", nullptr},
  };
  const auto levels = levelTable();
  auto text = [](const char* s) { return std::string(s ? s : "-"); };
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE(n);
    const LevelEntry& e = levels[n];
    const Row& row = expected[n];
    EXPECT_EQ(e.rescueStage, row.rescueStage);
    EXPECT_EQ(e.heistOpening, row.opening);
    EXPECT_TRUE(e.cutSceneTune == row.tune);
    EXPECT_EQ(text(e.people.lying[0]), text(row.lying));
    EXPECT_EQ(text(e.people.note), text(row.note));
    // Whoever lies at the spot is then held, and the first lying place is filled first.
    EXPECT_EQ(e.people.lying[0] != nullptr, e.people.carried != nullptr);
    EXPECT_TRUE(e.people.lying[0] || !e.people.lying[1]);
    EXPECT_TRUE(e.dual || e.rescueStage == HeistKind::None);
    // A criminal trio lifts two victims, both held as the one person its set-down hides.
    if (e.trio != TrioKind::None) {
      EXPECT_TRUE(e.dual);
      EXPECT_NE(e.people.lying[1], nullptr);
      EXPECT_EQ(text(e.people.carried), text(levels[kHiddenOnLeavingLevel].people.carried));
    }
  }
}

}  // namespace
}  // namespace skytest
