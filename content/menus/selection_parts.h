#pragma once
// The pieces of the selection screens, each built in its own file: the level
// selection's cards, the robot showroom's stage and statues, and the robot
// selection's panels and dialogs.

#include <vector>

#include "content/menus/menu_screens.h"
#include "content/scenes/switched_off.h"
#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace selection_parts {

// The level selection on `menus.levelSelection`: its canvas, cards, tabs, back button and coins.
void buildLevelSelection(sky::Scene& scene, const MenuObjects& menus, LevelSelectionScript& script);

// The showroom under `parent`: a lit podium high over the city, its camera and
// light, and one statue per robot paint, each switched off. Returns the statues.
std::vector<sky::GameObject*> buildShowroom(sky::Scene& scene, sky::GameObject& parent);

// The robot selection on `menus.robotSelection`: the showroom, the panels, the
// buttons and the three buy dialogs, all bound to `handler`.
void buildRobotSelection(sky::Scene& scene, const MenuObjects& menus, RobotSelectionHandler& handler);

}  // namespace selection_parts
