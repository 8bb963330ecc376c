/*
 * Maps keys to lower-case names and back through one table indexed by the numeric value of Key, so
 * the table must keep the enum's order. Text that matches no name gives Key::Unknown.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace sky {
namespace {

// A list shorter than kKeyCount would still compile and leave empty names at its end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "unknown",   "a",    "b",          "c",           "d",         "e",          "f",        "g",
    "h",         "i",    "j",          "k",           "l",         "m",          "n",        "o",
    "p",         "q",    "r",          "s",           "t",         "u",          "v",        "w",
    "x",         "y",    "z",          "0",           "1",         "2",          "3",        "4",
    "5",         "6",    "7",          "8",           "9",         "space",      "enter",    "escape",
    "backspace", "tab",  "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "up",        "down", "left",       "right",       "f1",        "f2",         "f3",       "f4",
    "f5",        "f6",   "f7",         "f8",          "f9",        "f10",        "f11",      "f12",
};

// Only `a` is lowered, so `b` must already be lower case, as the table is. The cast matters
// because tolower is undefined for negative chars.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

std::string_view keyName(Key key) {
  // A negative value wraps to a huge index, so it gets "unknown" as Key::Count does.
  const auto index = static_cast<size_t>(key);
  return index < kKeyCount ? kNames[index] : kNames[0];
}

Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyCount; ++i)
    if (sameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  return Key::Unknown;
}

}  // namespace sky
