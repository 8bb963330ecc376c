/*
 * Looks up the two selection components on their existing objects and passes each to its own
 * builder.
 */
#include "content/menus/menu_screens.h"
#include "content/menus/selection_parts.h"
#include "platform/log.h"

void buildSelectionScreens(sky::Scene& scene, const MenuObjects& menus) {
  auto* script = menus.levelSelection ? menus.levelSelection->get<LevelSelectionScript>() : nullptr;
  auto* handler = menus.robotSelection ? menus.robotSelection->get<RobotSelectionHandler>() : nullptr;
  // Both are checked before either builder runs, so one missing component leaves neither screen
  // half made.
  if (!script || !handler) {
    sky::log::error(
        "The selection screens need the level selection and robot selection objects with their "
        "components; they are not built");
    return;
  }
  selection_parts::buildLevelSelection(scene, menus, *script);
  selection_parts::buildRobotSelection(scene, menus, *handler);
}
