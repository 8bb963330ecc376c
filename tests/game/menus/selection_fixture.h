#pragma once
// The menus opened on the level selection, as after a level's Next, with the
// level and robot selections' components at hand.

#include <gtest/gtest.h>

#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "shell/game_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace skytest {

class SelectionFixture : public MenuFixture {
 protected:
  // The level selection, with the saved values set beforehand by the test.
  void openLevelSelection() {
    GameConstants::TakeToSs = true;
    openMenu();
    ASSERT_TRUE(GameManager::instance);
    levels = GameManager::instance->levelSelectionScript.get();
    robots = GameManager::instance->robotSelectionHandler.get();
    ASSERT_TRUE(levels && robots);
  }
  // The level selection with the first level open, as the main menu leaves it, and its card tapped.
  void openFirstLevelsCard() {
    if (prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0) < 1) prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 1);
    openLevelSelection();
    tap(menu_names::levelCard(1));
  }
  // Past the first-entry walk-through, then on to the robot selection by the first level's card.
  void openRobotSelection() {
    prefs->setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
    openFirstLevelsCard();
    ASSERT_TRUE(shown(menu_names::kRobotSelection));
  }

  LevelSelectionScript* levels = nullptr;
  RobotSelectionHandler* robots = nullptr;
};

}  // namespace skytest
