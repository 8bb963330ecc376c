/*
 * Finds bindings by name in an InputMap and gives the printable names of pad buttons and axes. The
 * four lookups share one linear search, while the two name functions index constant tables by enum
 * value.
 */
#include "platform/input/input_map.h"

#include <algorithm>
#include <array>

namespace sky {
namespace {

// V is deduced as const for a const map, so one body yields both the mutable and the read-only
// pointer. The pointer goes into the vector itself: adding or removing bindings can leave it
// dangling.
template <class V>
auto* findNamed(V& list, std::string_view name) {
  // Exact, case-sensitive match; with duplicate names the first in the list wins.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.name == name; });
  return it == list.end() ? nullptr : &*it;
}

// Indexed by PadButton value, so the order must follow the enum. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames{"a",
                                                                        "b",
                                                                        "x",
                                                                        "y",
                                                                        "back",
                                                                        "guide",
                                                                        "start",
                                                                        "left stick",
                                                                        "right stick",
                                                                        "left shoulder",
                                                                        "right shoulder",
                                                                        "dpad up",
                                                                        "dpad down",
                                                                        "dpad left",
                                                                        "dpad right"};
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames{
    "left x", "left y", "right x", "right y", "left trigger", "right trigger"};

}  // namespace

std::string_view padButtonName(PadButton button) {
  const auto i = static_cast<size_t>(button);
  // Count is 15, equal to the table size, so it yields the empty name.
  return i < kPadButtonNames.size() ? kPadButtonNames[i] : std::string_view{};
}

std::string_view padAxisName(PadAxis axis) {
  const auto i = static_cast<size_t>(axis);
  // None is -1 and becomes a huge index as size_t; Count is 6, just past the last name. Both give
  // an empty view.
  return axis != PadAxis::None && i < kPadAxisNames.size() ? kPadAxisNames[i] : std::string_view{};
}

ButtonBinding* InputMap::button(std::string_view name) { return findNamed(buttons, name); }
const ButtonBinding* InputMap::button(std::string_view name) const { return findNamed(buttons, name); }
AxisBinding* InputMap::axis(std::string_view name) { return findNamed(axes, name); }
const AxisBinding* InputMap::axis(std::string_view name) const { return findNamed(axes, name); }

}  // namespace sky
