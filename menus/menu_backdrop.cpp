/*
 * Switches the environment and menu camera on with the menu, skipping a handle that is empty.
 */
#include "menus/menu_backdrop.h"

void MenuBackdrop::checkSetup(sky::SetupCheck& check) const {
  check.require(environment, "environment");
  check.require(menuCamera, "menuCamera");
}

void MenuBackdrop::onEnable() {
  if (environment) environment->setActive(true);
  if (menuCamera) menuCamera->setActive(true);
}
