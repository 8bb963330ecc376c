#pragma once
// The gameplay scene opened on the level selection, as after a level's Next,
// with taps on what the player sees and the two screens' components at hand.

#include <gtest/gtest.h>

#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "platform/ui/text.h"
#include "shell/game_manager.h"
#include "state/game_constants.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/game_run.h"

namespace skytest {

class SelectionFixture : public testing::Test, protected GameRun {
 protected:
  SelectionFixture() { GameConstants::reset(); }
  ~SelectionFixture() override { GameConstants::reset(); }

  sky::Scene& scene() { return *engine.scene(); }
  void open(const char* name) { engine.loadScene(name); }
  // The level selection, with the saved values set beforehand by the test.
  void openLevelSelection() {
    GameConstants::TakeToSs = true;
    open("GamePlay");
    clock.frames(2);
    ASSERT_TRUE(GameManager::instance);
    levels = GameManager::instance->levelSelectionScript.get();
    robots = GameManager::instance->robotSelectionHandler.get();
    ASSERT_TRUE(levels && robots);
  }
  // Past the first-entry walk-through, then on to the robot selection by a contract card.
  void openRobotSelection() {
    prefs->setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
    openLevelSelection();
    tap(menu_names::kContractsButton);
    tap(menu_names::levelCard(GameConstants::TotalLevels + 1).c_str());
    ASSERT_TRUE(shown(menu_names::kRobotSelection));
  }
  // On the screen: it and every parent switched on.
  bool shown(const char* name) {
    const sky::GameObject* o = scene().find(name);
    return o && o->activeInHierarchy();
  }
  // The words of a shown text.
  std::string textOf(const char* name) {
    const sky::GameObject* o = scene().find(name);
    const auto* text = o && o->activeInHierarchy() ? o->get<sky::Text>() : nullptr;
    return text ? text->settings().text : std::string();
  }
  bool shown(const std::string& name) { return shown(name.c_str()); }
  // A finger on a shown element, then a frame for what it did to show.
  void tap(const char* name) {
    clock.frames(1);
    ASSERT_TRUE(shown(name)) << name << " is not on screen";
    skytest::tap(engine, canvases, name);
    clock.frames(1);
  }
  void tap(const std::string& name) { tap(name.c_str()); }
  int saved(const char* key) { return prefs->getInt(key, -1); }

  LevelSelectionScript* levels = nullptr;
  RobotSelectionHandler* robots = nullptr;
};

}  // namespace skytest
