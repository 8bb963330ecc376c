/*
 * Finds a binding by exact name in list order, for const and mutable maps alike; the first of two
 * equal names wins.
 */
#include "platform/input/input_map.h"

#include <algorithm>

namespace sky {
namespace {

template <class V>
auto* findNamed(V& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.name == name; });
  // Points into the vector itself, so adding or removing bindings can leave it dangling.
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

ButtonBinding* InputMap::button(std::string_view name) { return findNamed(buttons, name); }
const ButtonBinding* InputMap::button(std::string_view name) const { return findNamed(buttons, name); }
AxisBinding* InputMap::axis(std::string_view name) { return findNamed(axes, name); }
const AxisBinding* InputMap::axis(std::string_view name) const { return findNamed(axes, name); }

}  // namespace sky
