#pragma once
// One binding's button on the CONTROLS page: a tap tells the page which
// binding to wait for a key for.

#include <cstddef>

#include "menus/controls_settings.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class BindSlotButton : public sky::Component {
 public:
  sky::Handle<ControlsSettings> page;
  size_t slot = 0;  // by controlSlots()

  void Clicked();

  void handles(sky::HandleFields& fields) const override { fields.required("page", page, sky::kSceneWide); }
};
