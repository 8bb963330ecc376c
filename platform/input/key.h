#pragma once
// The keyboard keys the game can bind or read, independent of the window
// library. Keys are named by what is printed on them (the layout's letters).

#include <cstddef>
#include <string_view>

namespace sky {

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Up,
  Down,
  Left,
  Right,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// Lower-case name such as "w", "left shift", "escape", "f12"; "unknown" for Key::Unknown.
std::string_view keyName(Key key);
// The key of that name (case ignored), or Key::Unknown.
Key keyFromName(std::string_view name);

}  // namespace sky
