#pragma once
// Puts its object where the level being played wants it: `Levels` has a child
// for every level number (child n for level n), and that child's first child
// marks the place. Done once, before the first frame, so that an object several
// levels share lies in the right street for each.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class StartingPositionChanger : public sky::Component {
 public:
  sky::Handle<sky::GameObject> Levels;

  void handles(sky::HandleFields& fields) const override {
    fields.required("Levels", Levels, sky::kSceneWide);
  }

 protected:
  void onStart() override;
};
