#include "content/menus/menu_screens.h"

void buildMainMenu(sky::Scene&, const MenuObjects&) {}
