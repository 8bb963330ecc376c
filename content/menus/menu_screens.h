#pragma once
// The menus of the gameplay scene, built into the objects the router switches
// between. Every object here starts switched off; the router switches on one.
// Canvas sort orders keep the layers apart: the screens, then their dialogs,
// then the daily award, then the advert stand-in on top of everything.

#include "platform/game_object.h"
#include "platform/scene.h"

struct MenuObjects {
  sky::GameObject* mainMenu = nullptr;
  sky::GameObject* levelSelection = nullptr;  // carries the LevelSelectionScript
  sky::GameObject* levelSelectionBackground = nullptr;
  sky::GameObject* robotSelection = nullptr;  // carries the RobotSelectionHandler
  sky::GameObject* dailyAwardDialogue = nullptr;
  sky::GameObject* environment = nullptr;  // the city, seen behind the menus
  sky::GameObject* menuCamera = nullptr;  // the view of the city behind the main menu and the level selection
};

namespace menu_layers {
inline constexpr int kScreen = 10;
inline constexpr int kDialog = 20;
inline constexpr int kDailyAward = 30;
inline constexpr int kAdvert = 100;
}  // namespace menu_layers

// The game's canvas on `root`, drawn at `sortOrder` (one of menu_layers).
void addMenuCanvas(sky::GameObject& root, int sortOrder);

// The main menu with its exit dialog, the settings, rate-us and about screens,
// and the view of the city behind the menus.
void buildMainMenu(sky::Scene& scene, const MenuObjects& menus);
// The level selection's cards and the robot selection's showroom.
void buildSelectionScreens(sky::Scene& scene, const MenuObjects& menus);
// The daily award: the manager that keeps the time and the dialog that pays it.
void buildDailyAward(sky::Scene& scene, const MenuObjects& menus);
