/*
 * Switches on the city and the menu camera, both looked up scene-wide, whenever the component is
 * enabled.
 */
#include "menus/menu_backdrop.h"

void MenuBackdrop::handles(sky::HandleFields& fields) const {
  fields.required("environment", environment, sky::kSceneWide)
      .required("menuCamera", menuCamera, sky::kSceneWide);
}

void MenuBackdrop::onEnable() {
  sky::setActive(environment, true);
  sky::setActive(menuCamera, true);
}
