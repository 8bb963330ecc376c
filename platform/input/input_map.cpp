#include "platform/input/input_map.h"

#include <algorithm>
#include <utility>

namespace sky {
namespace {

template <class V>
auto* findNamed(V& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.name == name; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

ButtonBinding* InputMap::button(std::string_view name) { return findNamed(buttons, name); }
const ButtonBinding* InputMap::button(std::string_view name) const { return findNamed(buttons, name); }
AxisBinding* InputMap::axis(std::string_view name) { return findNamed(axes, name); }
const AxisBinding* InputMap::axis(std::string_view name) const { return findNamed(axes, name); }

InputMap InputMap::defaults() {
  auto button = [](std::string name, Key key, PadButton pad, std::vector<PadAxis> triggers = {}) {
    ButtonBinding b;
    b.name = std::move(name);
    b.keys = {key};
    b.padButtons = {pad};
    b.padTriggers = std::move(triggers);
    return b;
  };
  auto axis = [](std::string name, std::vector<KeyPair> keys, PadAxis pad, bool invert, bool isDelta) {
    AxisBinding a;
    a.name = std::move(name);
    a.keys = std::move(keys);
    a.padAxis = pad;
    a.invertPad = invert;
    a.isDelta = isDelta;
    return a;
  };
  InputMap map;
  map.buttons = {
      button("Jump", Key::Space, PadButton::A),
      button("Fly", Key::T, PadButton::LeftShoulder),
      button("Fire", Key::LeftCtrl, PadButton::X, {PadAxis::TriggerRight}),
      button("Rocket", Key::R, PadButton::Y, {PadAxis::TriggerLeft}),
      button("PickUp", Key::F, PadButton::B),
      button("Pause", Key::P, PadButton::Start),
      button("Back", Key::Escape, PadButton::Back),
  };
  map.axes = {
      axis("Horizontal", {{Key::A, Key::D}, {Key::Left, Key::Right}}, PadAxis::LeftX, false, false),
      axis("Vertical", {{Key::S, Key::W}, {Key::Down, Key::Up}}, PadAxis::LeftY, true, false),
      axis("Horizontal_Touch", {}, PadAxis::RightX, false, true),
      axis("Vertical_Touch", {}, PadAxis::RightY, true, true),
  };
  // Look units: a full right stick turns the view one unit a frame at 60 frames a
  // second, as a finger dragging 10 canvas pixels a frame does on the look pad.
  for (const char* look : {"Horizontal_Touch", "Vertical_Touch"}) map.axis(look)->padRate = 60;
  return map;
}

}  // namespace sky
