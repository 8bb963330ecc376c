#include "content/menus/menu_screens.h"

void buildDailyAward(sky::Scene&, const MenuObjects&) {}
