#pragma once
// The player's own controls, saved: each button and axis the game names has a
// keyboard place and a pad place ("slots") the CONTROLS page rebinds, and the
// look has a sensitivity for the mouse, the pad and touch, and a vertical
// invert. A slot is the first key (or pad button, or stick axis) of its
// binding; the further defaults (the arrows beside W A S D, left ctrl beside F)
// stay while no slot of the same group takes their key. A damaged stored value
// reads as the default with one warning.

#include <span>
#include <string>
#include <string_view>

#include "platform/input/input_map.h"
#include "platform/input/look_pad.h"
#include "platform/prefs.h"

enum class SlotPlace { Key, KeyNegative, KeyPositive, PadButton, PadStick };

struct ControlSlot {
  std::string_view id;       // "Jump.key", "Horizontal.key-", "Vertical_Touch.pad"
  std::string_view binding;  // the named button or axis
  SlotPlace place;
  int group;                 // slots of one group and device never share an input (flight, dialogs, sticks)
  std::string_view caption;  // what the player calls it: "MOVE LEFT", "PICK UP"
};

std::span<const ControlSlot> controlSlots();
const ControlSlot* findSlot(std::string_view id);

// What the slot holds, by name ("space", "left shoulder", "right y"); empty for nothing.
std::string boundTo(const sky::InputMap& map, const ControlSlot& slot);
// Puts the input named `value` in the slot; false (and nothing changed) for a
// name the slot cannot take.
bool bindSlot(sky::InputMap& map, const ControlSlot& slot, std::string_view value);
// The other slot of the same group and device that holds `value`, or null.
const ControlSlot* slotHolding(const sky::InputMap& map, const ControlSlot& slot, std::string_view value);
// The name a stick slot stores for an axis, "left x" .. "right y"; empty for
// the triggers, which stay with the buttons they fire.
std::string_view stickName(sky::PadAxis axis);
// The player-facing name of a slot's value: "SPACE", "LEFT SHOULDER".
std::string shownName(std::string_view value);

struct LookSettings {
  float mouse = 1, pad = 1, touch = 1;  // scales of the default look speed
  bool invert = false;                  // pushing or dragging up looks down
};
LookSettings readLook(const sky::Prefs& prefs);
void saveLook(sky::Prefs& prefs, const LookSettings& look);
// The look pad's settings for `look`, from the scene's own `base`.
sky::LookPad::Settings lookPadSettings(const LookSettings& look, sky::LookPad::Settings base);

void saveBinding(sky::Prefs& prefs, const ControlSlot& slot, std::string_view value);
// The bindings in use: `defaults` with the saved bindings and the pad's look on top.
sky::InputMap controlsInUse(const sky::Prefs& prefs, const sky::InputMap& defaults);
// Writes the defaults over every saved binding and look setting.
void saveDefaults(sky::Prefs& prefs, const sky::InputMap& defaults);
