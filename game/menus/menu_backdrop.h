#pragma once
// The city behind a menu: while the menu carrying this is on, the city and the
// menu camera that circles over it are on. Nothing switches them off again:
// every way out of the menus loads the scene afresh, and the robot selection,
// which has its own camera, switches the menu camera off itself.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class MenuBackdrop : public sky::Component {
 public:
  sky::Handle<sky::GameObject> environment;  // the city
  sky::Handle<sky::GameObject> menuCamera;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;
};
