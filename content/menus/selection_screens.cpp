#include "content/menus/menu_screens.h"

void buildSelectionScreens(sky::Scene&, const MenuObjects&) {}
