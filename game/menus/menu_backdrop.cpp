#include "menus/menu_backdrop.h"

void MenuBackdrop::checkSetup(sky::SetupCheck& check) const {
  check.require(environment, "environment");
  check.require(menuCamera, "menuCamera");
}

void MenuBackdrop::onEnable() {
  sky::setActive(environment, true);
  sky::setActive(menuCamera, true);
}
