// The selection screens as built: a card for every level, child n of the cards
// being level n's, only the built levels' cards taking a tap, and a showroom that shows one robot, with its
// nameplate, at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/level_table.h"
#include "content/menus/level_cards.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "tests/game/menus/selection_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

// Opens the selection screens through the fixture and checks what they show against the level
// table and the preferences. Cards are searched for by name, depth first, under the level
// selection's root, so they are found however deeply the layout nests them. A test that needs
// preferences writes them before it opens a screen; taps then lead on to the robot selection.
// There the showroom is walked with the right arrow, and the camera that draws the frame is worked
// out from all those in the scene.
sky::GameObject* under(sky::GameObject& root, const std::string& name) {
  for (sky::GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (sky::GameObject* found = under(*child, name)) return found;
  }
  return nullptr;
}

// Appends to the list without clearing it, so calls for several roots gather into one. Whether a
// camera is switched on is left for the caller to ask.
void camerasUnder(sky::GameObject& root, std::vector<const sky::Camera*>& out) {
  for (const sky::Camera* camera : root.getAll<sky::Camera>()) out.push_back(camera);
  for (sky::GameObject* child : root.children()) camerasUnder(*child, out);
}

TEST_F(SelectionFixture, EveryLevelButTheTrainingHasACardWithItsNumberAndTitle) {
  openLevelSelection();
  // Level 0 has no card, so the table is one shorter than the levels and level n has entry n - 1:
  // level 5 is entry 4.
  ASSERT_EQ(levelCardTexts().size(), size_t(kLevelCount - 1));
  const auto& simple = levels->levelCards->children();
  for (int level = 1; level < kLevelCount; ++level) {
    sky::GameObject* card = under(*scene().find(names::kLevelSelection), names::levelCard(level));
    ASSERT_NE(card, nullptr) << "level " << level;
    EXPECT_EQ(card->findChild("Number")->get<sky::Text>()->settings().text, std::to_string(level));
    const LevelCardText& text = levelCardTexts()[size_t(level - 1)];
    EXPECT_EQ(text.level, level);
    EXPECT_EQ(card->findChild("Title")->get<sky::Text>()->settings().text, text.title);
    EXPECT_STRNE(levelKindCaption(level), "") << "level " << level;
    if (level <= GameConstants::TotalLevels) {
      // Here the index is the level itself, not level - 1 as in the table of texts, so something
      // must stand at child 0 before level 1's card.
      EXPECT_EQ(simple[size_t(level)], card) << "child n is level n";
    }
  }
  EXPECT_EQ(under(*scene().find(names::kLevelSelection), names::levelCard(0)), nullptr)
      << "the training has no card";
}

// A card chosen with every simple level open: a built level goes on to the robot selection; the
// card of a level still to come says so and a tap on it changes nothing.
struct CardCase {
  int level;
  // What levelIsBuilt must answer. The test asserts it first, so a case that disagrees with the
  // level table stops before it taps anything.
  bool built;
};
class BuiltAndComingCards : public SelectionFixture, public testing::WithParamInterface<CardCase> {};

TEST_P(BuiltAndComingCards, OnlyABuiltLevelCanBeChosen) {
  const int level = GetParam().level;
  ASSERT_EQ(levelIsBuilt(level), GetParam().built);
  prefs->setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  // With every simple level unlocked, a lock cannot be what stops a simple level's tap.
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, GameConstants::TotalLevels);
  openLevelSelection();
  // Levels above TotalLevels are reached through the contracts button, so its tap has to come
  // before the card's.
  if (level > GameConstants::TotalLevels) tap(names::kContractsButton);
  const sky::GameObject* card = under(*scene().find(names::kLevelSelection), names::levelCard(level));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->findChild("Kind")->get<sky::Text>()->settings().text == "COMING SOON", !GetParam().built);
  tap(names::levelCard(level));
  // A chosen card, say 17, must open the robot selection and set currentLevel to 17; a refused one
  // must leave the screen hidden and the level at 0.
  EXPECT_EQ(shown(names::kRobotSelection), GetParam().built);
  EXPECT_EQ(GameConstants::currentLevel, GetParam().built ? level : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BuiltAndComingCards,
                         testing::Values(CardCase{1, true}, CardCase{2, true}, CardCase{3, true},
                                         CardCase{4, true}, CardCase{5, true}, CardCase{6, true},
                                         CardCase{7, true}, CardCase{8, true}, CardCase{9, true},
                                         CardCase{10, true}, CardCase{11, true}, CardCase{17, true},
                                         CardCase{20, true}, CardCase{21, true}),
                         [](const testing::TestParamInfo<CardCase>& info) {
                           // The number keeps the names apart, as gtest needs within a suite:
                           // level 17 gives Built17.
                           return (info.param.built ? "Built" : "ComingSoon") +
                                  std::to_string(info.param.level);
                         });

TEST_F(SelectionFixture, TheShowroomShowsOneRobotAtATimeThroughItsOwnCamera) {
  prefs->setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  openFirstLevelsCard();
  ASSERT_EQ(robots->robotSprites.size(), size_t(RobotSelectionHandler::kRobots));
  for (int robot = 0; robot < RobotSelectionHandler::kRobots; ++robot) {
    // Robot 0 is expected on show as the screen opens, so the first round taps nothing. The loop
    // ends with the last robot on show, which the camera check below relies on when it takes
    // back().
    if (robot > 0) tap(names::kRightArrow);
    for (int i = 0; i < RobotSelectionHandler::kRobots; ++i) {
      // All robots are checked at each step, so one left on after the arrow moved past it fails as
      // well.
      EXPECT_EQ(robots->robotSprites[size_t(i)]->activeInHierarchy(), i == robot)
          << robot << " on show, " << i;
      EXPECT_EQ(shown(names::robotName(i)), i == robot) << robot << " on show, " << i;
    }
  }
  // The frame is drawn by the switched-on camera of highest depth: the showroom's, and the robot is in its
  // picture.
  const sky::Camera* drawn = nullptr;
  std::vector<const sky::Camera*> cameras;
  for (sky::GameObject* root : scene().roots()) camerasUnder(*root, cameras);
  // Only a strictly greater depth replaces the pick, so of two equal cameras the first one found
  // stays.
  for (const sky::Camera* camera : cameras)
    if (camera->isActiveAndEnabled() && (!drawn || camera->settings().depth > drawn->settings().depth))
      drawn = camera;
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->gameObject().name, names::kShowroomCamera);
  const glm::vec3 seen = drawn->worldToScreen(
      robots->robotSprites.back()->transform().position() + glm::vec3(0, 1, 0), 1280, 720);
  EXPECT_GT(seen.z, 0) << "in front of the camera";
  // The point one unit above the robot's position must fall in the middle half of the 1280 wide
  // picture, 320 to 960, and at least 100 from the top and bottom of its 720.
  EXPECT_GT(seen.x, 320);
  EXPECT_LT(seen.x, 960);
  EXPECT_GT(seen.y, 100);
  EXPECT_LT(seen.y, 620);
}

}  // namespace
}  // namespace skytest
