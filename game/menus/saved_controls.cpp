/*
 * Turns saved input names into a working input map, and back. The table kSlots drives it: saving,
 * reading, conflict checks and defaults all walk the same slots, and a slot's id forms its
 * preference key. controlsInUse starts from a copy of the defaults, places each saved name with
 * bindSlot, then removes extra keys that other slots have claimed, and finally applies the pad's
 * look settings. Mouse and touch look settings take a separate path through lookPadSettings.
 */
#include "menus/saved_controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/log.h"
#include "state/controls_keys.h"
#include "state/input_names.h"

namespace {

namespace in = input_names;
namespace keys = controls_keys;

// Conflicts are looked for within one group, so a key may serve a flight action and a dialog
// action at once.
constexpr int kFlight = 0, kDialogs = 1, kSticks = 2;

// The order matters to slotHolding, which returns the first match. An axis has two key slots,
// negative and positive, that share one binding name and one KeyPair.
constexpr std::array kSlots{
    ControlSlot{"Vertical.key+", in::kVertical, SlotPlace::KeyPositive, kFlight, "MOVE FORWARD"},
    ControlSlot{"Vertical.key-", in::kVertical, SlotPlace::KeyNegative, kFlight, "MOVE BACK"},
    ControlSlot{"Horizontal.key-", in::kHorizontal, SlotPlace::KeyNegative, kFlight, "MOVE LEFT"},
    ControlSlot{"Horizontal.key+", in::kHorizontal, SlotPlace::KeyPositive, kFlight, "MOVE RIGHT"},
    ControlSlot{"Vertical.pad", in::kVertical, SlotPlace::PadStick, kSticks, "MOVE FORWARD / BACK"},
    ControlSlot{"Horizontal.pad", in::kHorizontal, SlotPlace::PadStick, kSticks, "MOVE LEFT / RIGHT"},
    ControlSlot{"Vertical_Touch.pad", in::kVerticalTouch, SlotPlace::PadStick, kSticks, "LOOK UP / DOWN"},
    ControlSlot{"Horizontal_Touch.pad", in::kHorizontalTouch, SlotPlace::PadStick, kSticks,
                "LOOK LEFT / RIGHT"},
    ControlSlot{"Jump.key", in::kJump, SlotPlace::Key, kFlight, "JUMP"},
    ControlSlot{"Jump.pad", in::kJump, SlotPlace::PadButton, kFlight, "JUMP"},
    ControlSlot{"Fly.key", in::kFly, SlotPlace::Key, kFlight, "FLY"},
    ControlSlot{"Fly.pad", in::kFly, SlotPlace::PadButton, kFlight, "FLY"},
    ControlSlot{"Fire.key", in::kFire, SlotPlace::Key, kFlight, "FIRE"},
    ControlSlot{"Fire.pad", in::kFire, SlotPlace::PadButton, kFlight, "FIRE"},
    ControlSlot{"Rocket.key", in::kRocket, SlotPlace::Key, kFlight, "ROCKET"},
    ControlSlot{"Rocket.pad", in::kRocket, SlotPlace::PadButton, kFlight, "ROCKET"},
    ControlSlot{"Shield.key", in::kShield, SlotPlace::Key, kFlight, "SHIELD"},
    ControlSlot{"Shield.pad", in::kShield, SlotPlace::PadButton, kFlight, "SHIELD"},
    ControlSlot{"PickUp.key", in::kPickUp, SlotPlace::Key, kFlight, "PICK UP"},
    ControlSlot{"PickUp.pad", in::kPickUp, SlotPlace::PadButton, kFlight, "PICK UP"},
    ControlSlot{"Pause.key", in::kPause, SlotPlace::Key, kFlight, "PAUSE"},
    ControlSlot{"Pause.pad", in::kPause, SlotPlace::PadButton, kFlight, "PAUSE"},
    ControlSlot{"Confirm.key", in::kConfirm, SlotPlace::Key, kDialogs, "CONFIRM"},
    ControlSlot{"Confirm.pad", in::kConfirm, SlotPlace::PadButton, kDialogs, "CONFIRM"},
    ControlSlot{"Back.key", in::kBack, SlotPlace::Key, kDialogs, "BACK"},
    ControlSlot{"Back.pad", in::kBack, SlotPlace::PadButton, kDialogs, "BACK"},
};

// The sticks' axes, the ones a stick binding takes; the triggers stay with the buttons they fire.
constexpr int kStickAxes = 4;

bool isKeyPlace(SlotPlace p) {
  return p == SlotPlace::Key || p == SlotPlace::KeyNegative || p == SlotPlace::KeyPositive;
}
// The three key places count as one device, so a Key slot can clash with a KeyNegative one. Other
// places must be equal: PadButton and PadStick do not clash.
bool sameDevice(SlotPlace a, SlotPlace b) { return isKeyPlace(a) ? isKeyPlace(b) : a == b; }

// Anything but KeyNegative yields the positive side, so callers test isKeyPlace first. The
// reference lets bindSlot write one side and leave the other alone.
sky::Key& keyIn(sky::KeyPair& pair, SlotPlace place) {
  return place == SlotPlace::KeyNegative ? pair.negative : pair.positive;
}

// The id is part of the stored key; renaming one in kSlots would leave the player's saved choice
// unread.
std::string savedKey(const ControlSlot& slot) {
  return std::string(keys::kBindPrefix) + std::string(slot.id);
}

// A further default key or pad button that a slot of the group now holds acts for that slot only.
void dropTakenExtras(sky::InputMap& map) {
  // Slots of the owner's own binding are skipped, so the two halves of an axis do not count as
  // rivals. boundTo reads first entries, which the erasing below leaves in place, so the order of
  // the slots does not change the result.
  auto taken = [&](const ControlSlot& owner, std::string_view value) {
    return std::any_of(kSlots.begin(), kSlots.end(), [&](const ControlSlot& s) {
      return s.binding != owner.binding && s.group == owner.group && sameDevice(s.place, owner.place) &&
             boundTo(map, s) == value;
    });
  };
  for (const ControlSlot& slot : kSlots) {
    // The size test makes begin() + 1 valid, and starting there protects the slot's own key. If
    // JUMP is bound to an extra key of FIRE, FIRE loses that extra and keeps its first key.
    if (sky::ButtonBinding* b = map.button(slot.binding);
        b && slot.place == SlotPlace::Key && b->keys.size() > 1)
      b->keys.erase(std::remove_if(b->keys.begin() + 1, b->keys.end(),
                                   [&](sky::Key k) { return taken(slot, sky::keyName(k)); }),
                    b->keys.end());
    if (sky::AxisBinding* a = map.axis(slot.binding); a && isKeyPlace(slot.place) && a->keys.size() > 1)
      a->keys.erase(std::remove_if(a->keys.begin() + 1, a->keys.end(),
                                   [&](const sky::KeyPair& p) {
                                     // A pair goes as a whole when either side is claimed: if JUMP
                                     // takes the left arrow from a left/right pair, the right
                                     // arrow stops moving the player too.
                                     return taken(slot, sky::keyName(p.negative)) ||
                                            taken(slot, sky::keyName(p.positive));
                                   }),
                    a->keys.end());
  }
}

float readScale(const sky::Prefs& prefs, const char* key) {
  const float stored = prefs.getFloat(key, keys::kLookDefault);
  // The finite test is needed for NaN, which compares false against both bounds and would
  // otherwise pass as in range.
  if (!std::isfinite(stored) || stored < keys::kLookLowest || stored > keys::kLookHighest) {
    sky::log::warn("Saved \"{}\" is {}, outside {} to {}; using {}", key, stored, keys::kLookLowest,
                   keys::kLookHighest, keys::kLookDefault);
    return keys::kLookDefault;
  }
  return stored;
}

}  // namespace

std::span<const ControlSlot> controlSlots() { return kSlots; }

// The pointer leads into the static table, so it stays valid and is not to be freed; an unknown id
// gives null.
const ControlSlot* findSlot(std::string_view id) {
  const auto at =
      std::find_if(kSlots.begin(), kSlots.end(), [&](const ControlSlot& s) { return s.id == id; });
  return at == kSlots.end() ? nullptr : &*at;
}

std::string_view stickName(sky::PadAxis axis) {
  return static_cast<int>(axis) < kStickAxes ? sky::padAxisName(axis) : std::string_view{};
}

// Tries the name as a button, then as an axis. Empty lists fall through to the empty string, so a
// slot with nothing in it needs no special care from callers.
std::string boundTo(const sky::InputMap& map, const ControlSlot& slot) {
  if (const sky::ButtonBinding* b = map.button(slot.binding)) {
    if (slot.place == SlotPlace::Key && !b->keys.empty()) return std::string(sky::keyName(b->keys.front()));
    if (slot.place == SlotPlace::PadButton && !b->padButtons.empty())
      return std::string(sky::padButtonName(b->padButtons.front()));
  }
  if (const sky::AxisBinding* a = map.axis(slot.binding)) {
    if (isKeyPlace(slot.place) && !a->keys.empty()) {
      // Copied because keyIn needs a mutable pair and the map is const here.
      sky::KeyPair pair = a->keys.front();
      return std::string(sky::keyName(keyIn(pair, slot.place)));
    }
    if (slot.place == SlotPlace::PadStick) return std::string(stickName(a->padAxis));
  }
  return {};
}

// Replaces the first entry and leaves further ones alone. It does not look for clashes;
// slotHolding answers that before a binding is made.
bool bindSlot(sky::InputMap& map, const ControlSlot& slot, std::string_view value) {
  if (isKeyPlace(slot.place)) {
    const sky::Key key = sky::keyFromName(value);
    // An unrecognised name is refused before the map is touched, which lets controlsInUse keep the
    // default.
    if (key == sky::Key::Unknown) return false;
    if (sky::ButtonBinding* b = map.button(slot.binding)) {
      if (b->keys.empty()) b->keys.push_back(key);
      b->keys.front() = key;
      return true;
    }
    if (sky::AxisBinding* a = map.axis(slot.binding)) {
      // An axis without keys gets a new pair, of which this slot fills one side.
      if (a->keys.empty()) a->keys.emplace_back();
      keyIn(a->keys.front(), slot.place) = key;
      return true;
    }
    return false;
  }
  if (slot.place == SlotPlace::PadButton) {
    sky::ButtonBinding* b = map.button(slot.binding);
    // A missing binding makes the condition false at once, so the loop is skipped and false is
    // returned.
    for (int i = 0; b && i < sky::kPadButtonCount; ++i) {
      const auto button = static_cast<sky::PadButton>(i);
      if (sky::padButtonName(button) != value) continue;
      if (b->padButtons.empty()) b->padButtons.emplace_back();
      b->padButtons.front() = button;
      return true;
    }
    return false;
  }
  sky::AxisBinding* a = map.axis(slot.binding);
  // Searching the first four axes alone means a trigger's name cannot be bound to a stick slot.
  for (int i = 0; a && i < kStickAxes; ++i) {
    if (stickName(static_cast<sky::PadAxis>(i)) != value) continue;
    a->padAxis = static_cast<sky::PadAxis>(i);
    return true;
  }
  return false;
}

// Excludes just the slot itself, not its whole binding: giving MOVE LEFT the key of MOVE RIGHT
// reports MOVE RIGHT, though both belong to one axis. Extra keys are not seen here;
// dropTakenExtras deals with those.
const ControlSlot* slotHolding(const sky::InputMap& map, const ControlSlot& slot, std::string_view value) {
  for (const ControlSlot& other : kSlots)
    if (other.id != slot.id && other.group == slot.group && sameDevice(other.place, slot.place) &&
        boundTo(map, other) == value)
      return &other;
  return nullptr;
}

std::string shownName(std::string_view value) {
  std::string out(value);
  // The unsigned char parameter matters, since toupper is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

LookSettings readLook(const sky::Prefs& prefs) {
  const int invert = prefs.getInt(keys::kInvertLook, 0);
  if (invert != 0 && invert != 1)
    sky::log::warn("Saved \"{}\" is {}, not 0 or 1; using 0", keys::kInvertLook, invert);
  // A stored 2 has been warned about and compares unequal to 1, so it reads as not inverted.
  return {.mouse = readScale(prefs, keys::kLookMouse),
          .pad = readScale(prefs, keys::kLookPad),
          .touch = readScale(prefs, keys::kLookTouch),
          .invert = invert == 1};
}

// A finite value out of range is pulled to the nearest bound here, whereas readScale replaces one
// with the default.
void saveLook(sky::Prefs& prefs, const LookSettings& look) {
  prefs.setFloat(keys::kLookMouse, std::clamp(look.mouse, keys::kLookLowest, keys::kLookHighest));
  prefs.setFloat(keys::kLookPad, std::clamp(look.pad, keys::kLookLowest, keys::kLookHighest));
  prefs.setFloat(keys::kLookTouch, std::clamp(look.touch, keys::kLookLowest, keys::kLookHighest));
  prefs.setInt(keys::kInvertLook, look.invert ? 1 : 0);
}

sky::LookPad::Settings lookPadSettings(const LookSettings& look, sky::LookPad::Settings base) {
  base.unitsPerPixel *= look.touch;
  base.mouseUnitsPerPixel *= look.mouse;
  base.invertVertical = look.invert;
  return base;
}

// Stores the name unchecked; controlsInUse tests it on reading. An empty name counts there as
// nothing saved.
void saveBinding(sky::Prefs& prefs, const ControlSlot& slot, std::string_view value) {
  prefs.setString(savedKey(slot), value);
}

sky::InputMap controlsInUse(const sky::Prefs& prefs, const sky::InputMap& defaults) {
  sky::InputMap map = defaults;
  for (const ControlSlot& slot : kSlots) {
    const std::string key = savedKey(slot);
    const std::string stored = prefs.getString(key, "");
    if (stored.empty()) continue;
    if (!bindSlot(map, slot, stored))
      sky::log::warn("Saved \"{}\" is \"{}\", which it cannot be; using {}", key, stored,
                     boundTo(defaults, slot));
  }
  // Has to wait until all slots are placed, because a later slot may claim a key that an earlier
  // one holds as an extra.
  dropTakenExtras(map);
  const LookSettings look = readLook(prefs);
  for (sky::AxisBinding& a : map.axes) {
    if (!a.isDelta) continue;
    // Multiplies the default rate, so a rate of 100 at scale 1.5 gives 150. Build from the
    // untouched defaults each time, or the scale would be applied twice.
    a.padRate *= look.pad;
    // Flips the flag instead of setting it, so an axis inverted by default turns back to normal.
    if (look.invert && a.name == in::kVerticalTouch) a.invertPad = !a.invertPad;
  }
  return map;
}

// The defaults are written out as saved values, so they take precedence if the defaults passed in
// later differ.
void saveDefaults(sky::Prefs& prefs, const sky::InputMap& defaults) {
  for (const ControlSlot& slot : kSlots) saveBinding(prefs, slot, boundTo(defaults, slot));
  saveLook(prefs, LookSettings{});
}
