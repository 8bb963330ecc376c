/*
 * Works out the caption anew every update from the last used device and the current binding, but
 * touches the text only when the result differs from what was last set.
 */
#include "hud/key_hint.h"

#include <algorithm>
#include <cctype>

#include "platform/engine.h"
#include "platform/input/input.h"

namespace {

std::string hintFor(const sky::Input& input, const std::string& binding) {
  const sky::ButtonBinding* b = input.map().button(binding);
  // An unknown binding gives an empty caption, as does a missing input service.
  if (!b) return {};
  std::string_view name;
  switch (input.lastDevice()) {
    case sky::InputDevice::Keyboard:
      if (!b->keys.empty()) name = sky::keyName(b->keys.front());
      break;
    case sky::InputDevice::Pad:
      if (!b->padButtons.empty()) name = sky::padButtonName(b->padButtons.front());
      break;
    case sky::InputDevice::Touch: break;
  }
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

}  // namespace

void KeyHint::onEnable() {
  // Clearing this forces one write, even when the hint is empty and equals the stored string.
  state_->fresh = false;
  onUpdate();
}

void KeyHint::onUpdate() {
  const auto* input = engine().service<sky::Input>();
  if (!text) return;
  const std::string hint = input ? hintFor(*input, binding) : std::string();
  State& s = *state_;
  if (s.fresh && hint == s.shown) return;
  s.shown = hint;
  s.fresh = true;
  text->setText(hint);
}
