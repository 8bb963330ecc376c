#pragma once
// Bindings for the engine's input tests, laid out as a game would bind them:
// buttons on keys, pad buttons and triggers, position axes on key pairs and the
// left stick, delta axes on the right stick.

#include <vector>

#include "platform/input/input_map.h"

namespace skytest {

inline sky::InputMap testBindings() {
  using sky::Key;
  using sky::PadAxis;
  using sky::PadButton;
  auto button = [](const char* name, Key key, PadButton pad, std::vector<PadAxis> triggers = {}) {
    return sky::ButtonBinding{.name = name, .keys = {key}, .padButtons = {pad}, .padTriggers = triggers};
  };
  auto axis = [](const char* name, std::vector<sky::KeyPair> keys, PadAxis pad, bool invert) {
    return sky::AxisBinding{.name = name, .keys = keys, .padAxis = pad, .invertPad = invert};
  };
  auto look = [](const char* name, PadAxis pad, bool invert) {
    return sky::AxisBinding{
        .name = name, .keys = {}, .padAxis = pad, .invertPad = invert, .isDelta = true, .padRate = 60};
  };
  sky::InputMap map;
  map.buttons = {
      button("Jump", Key::Space, PadButton::A),
      button("Fire", Key::LeftCtrl, PadButton::X, {PadAxis::TriggerRight}),
      button("Rocket", Key::R, PadButton::Y, {PadAxis::TriggerLeft}),
      button("PickUp", Key::F, PadButton::B),
      button("Pause", Key::P, PadButton::Start),
      button("Back", Key::Escape, PadButton::Back),
  };
  map.axes = {
      axis("Horizontal", {{Key::A, Key::D}, {Key::Left, Key::Right}}, PadAxis::LeftX, false),
      axis("Vertical", {{Key::S, Key::W}, {Key::Down, Key::Up}}, PadAxis::LeftY, true),
      look("Horizontal_Touch", PadAxis::RightX, false),
      look("Vertical_Touch", PadAxis::RightY, true),
  };
  return map;
}

}  // namespace skytest
