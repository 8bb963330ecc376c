#pragma once
// The names over the city's shops, lettered in a small blocky font that reads
// from across the street: capitals of five by seven squares, drawn twice as
// big, centred on the sign.

#include <span>
#include <string_view>

namespace city {

inline constexpr int kShopNameCount = 20;

// Every name a shop sign can carry, in capitals.
std::span<const std::string_view> shopNames();

// Whether the pixel (x, y) of a sign `width` x `height` pixels, x from its
// left and y from its top, is ink of `name` centred on it. Letters the font
// lacks leave a blank.
bool signInk(std::string_view name, int x, int y, int width, int height);

}  // namespace city
