/*
 * Holds the shop names and decides, pixel by pixel, whether a sign shows ink there. No bitmap is
 * built or kept: signInk centres the name, turns the pixel into a letter and a font square by
 * integer division, and reads one bit of that letter's glyph. It depends only on its arguments and
 * constant tables, so pixels can be asked for in any order.
 */
#include "content/city/shop_signs.h"

#include <array>
#include <cstdint>

namespace city {
namespace {

// StreetSigns keeps a board's name as an index into this list, so reordering it changes what a
// given seed letters. A new name needs kShopNameCount raised, and a glyph for each of its letters.
constexpr std::array<std::string_view, kShopNameCount> kShopNames{
    "CAFE", "BAKERY", "BOOKS", "PIZZA", "FLOWERS", "PHARMACY", "BARBER", "DINER",  "SHOES",  "DELI",
    "TOYS", "MARKET", "HOTEL", "BANK",  "GIFTS",   "NEWS",     "SALON",  "TAILOR", "BISTRO", "GROCER"};

constexpr int kColumns = 5, kRows = 7, kScale = 2, kSpacing = 1;  // spacing in font squares

// A letter's rows, top first; a row's bits are its columns, the highest the left.
struct Glyph {
  char letter;
  std::array<uint8_t, kRows> rows;
};

// Only capitals the names use are here; J, Q, U, V and X have none and would leave a gap of full
// letter width.
constexpr std::array<Glyph, 21> kGlyphs{{
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01110}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b11011, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
}};

const Glyph* glyphOf(char letter) {
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return &g;
  return nullptr;
}

}  // namespace

std::span<const std::string_view> shopNames() { return kShopNames; }

bool signInk(std::string_view name, int x, int y, int width, int height) {
  if (name.empty()) return false;
  const int advance = (kColumns + kSpacing) * kScale;
  // The last letter's trailing gap is not counted: CAFE is 4 * 12 - 2 = 46 pixels wide.
  const int inkWidth = int(name.size()) * advance - kSpacing * kScale, inkHeight = kRows * kScale;
  // A name wider than the sign makes left negative, so both its ends are cropped.
  const int left = (width - inkWidth) / 2, top = (height - inkHeight) / 2;
  const int dx = x - left, dy = y - top;
  // Must come before the divisions below, which rely on dx and dy being non-negative and inside
  // the name.
  if (dx < 0 || dy < 0 || dx >= inkWidth || dy >= inkHeight) return false;
  const int column = (dx % advance) / kScale;
  if (column >= kColumns) return false;  // the gap between two letters
  const Glyph* glyph = glyphOf(name[size_t(dx / advance)]);
  // Column 0 is bit 4. In CAFE, dx = 25 falls in letter 2, the F, at column (25 % 12) / 2 = 0.
  return glyph && (glyph->rows[size_t(dy / kScale)] >> (kColumns - 1 - column) & 1) != 0;
}

}  // namespace city
