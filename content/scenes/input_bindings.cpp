/*
 * Builds the table that ties the game's input names to keys, pad buttons and pad axes. Buttons,
 * held axes and look axes each have a small helper that fills in one binding, and
 * gameInputBindings collects the results in one map.
 */
#include "content/scenes/input_bindings.h"

#include <string>
#include <utility>
#include <vector>

#include "state/input_names.h"

namespace {

// Look units: a full right stick turns the view one unit a frame at 60 frames a
// second, as a finger dragging 10 canvas pixels a frame does on the look pad.
constexpr float kLookStickRate = 60;

// Takes a single pad button; a second one has to be appended to the finished binding, as is done
// for Back.
sky::ButtonBinding button(std::string name, std::vector<sky::Key> keys, sky::PadButton pad,
                          std::vector<sky::PadAxis> triggers = {}) {
  sky::ButtonBinding b;
  b.name = std::move(name);
  b.keys = std::move(keys);
  b.padButtons = {pad};
  b.padTriggers = std::move(triggers);
  return b;
}

// In each key pair the first key is left or down and the second is right or up.
sky::AxisBinding position(std::string name, std::vector<sky::KeyPair> keys, sky::PadAxis pad, bool invert) {
  sky::AxisBinding a;
  a.name = std::move(name);
  a.keys = std::move(keys);
  a.padAxis = pad;
  a.invertPad = invert;
  return a;
}

sky::AxisBinding look(std::string name, sky::PadAxis pad, bool invert) {
  sky::AxisBinding a;
  a.name = std::move(name);
  a.padAxis = pad;
  a.invertPad = invert;
  // Marks the value as movement and not a held position, so the stick needs a rate to turn its
  // tilt into movement.
  a.isDelta = true;
  a.padRate = kLookStickRate;
  return a;
}

}  // namespace

sky::InputMap gameInputBindings() {
  using sky::Key;
  using sky::PadAxis;
  using sky::PadButton;
  namespace in = input_names;
  sky::InputMap map;
  // Some inputs serve two names: Escape is Pause and Back, pad A is Jump and Confirm, pad B is
  // PickUp and Back. Whoever reads them has to go by what is open at the time.
  map.buttons = {
      button(in::kJump, {Key::Space}, PadButton::A),
      button(in::kFly, {Key::T}, PadButton::LeftShoulder),
      button(in::kFire, {Key::F, Key::LeftCtrl}, PadButton::X, {PadAxis::TriggerRight}),
      button(in::kRocket, {Key::R}, PadButton::Y, {PadAxis::TriggerLeft}),
      button(in::kShield, {Key::Q}, PadButton::RightShoulder),
      button(in::kPickUp, {Key::E}, PadButton::B),
      button(in::kPause, {Key::P, Key::Escape}, PadButton::Start),
      button(in::kConfirm, {Key::Enter}, PadButton::A),
      button(in::kBack, {Key::Escape}, PadButton::Back),
  };
  // Relies on Back being the last entry above; a binding added after it would receive this button
  // instead.
  map.buttons.back().padButtons.push_back(PadButton::B);  // a pad's B backs out too, as on a console
  map.axes = {
      position(in::kHorizontal, {{Key::A, Key::D}, {Key::Left, Key::Right}}, PadAxis::LeftX, false),
      position(in::kVertical, {{Key::S, Key::W}, {Key::Down, Key::Up}}, PadAxis::LeftY, true),
      look(in::kHorizontalTouch, PadAxis::RightX, false),
      look(in::kVerticalTouch, PadAxis::RightY, true),
  };
  return map;
}
