#include "content/city/city_textures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "content/city/shop_signs.h"

namespace city {

namespace {

using glm::vec3;

// A repeatable 0..1 value for a pixel (or any pair of integers) and a salt.
float hash(int x, int y, int salt) {
  // Unsigned arithmetic wraps without harm, so negative inputs and large products are fine.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits divided by 65535 reach both 0 and 1, ends included.
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

struct Image {
  int width, height;
  std::vector<uint8_t> pixels;
  Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 255) {}
  void put(int x, int y, vec3 c) {
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    // 256 even steps over 0..1, without a call per channel to round: such
    // calls cost more than the rest of a whole atlas.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k] * 256.0f, 0.0f, 255.0f));
  }
  std::shared_ptr<sky::Texture> texture() {
    return sky::Texture::fromPixels(width, height, std::move(pixels));
  }
};

// ---- Facades ---------------------------------------------------------------

constexpr int kAtlasWidth = 512, kAtlasHeight = 4096;
constexpr int kBayPixels = kAtlasWidth / kBaysPerRepeat;  // 128
constexpr int kPlainRows = 16, kGroundRows = 144, kUpperRows = 128;
constexpr int kBandRows = kPlainRows + kGroundRows + kUpperRows;
constexpr int kBoardLow = 110, kBoardHigh = 130;  // the sign board's rows in a ground storey
// Every sign is lettered once below the facades, four to a row of the atlas,
// each as high as the board it covers.
constexpr int kBoardRows = kBoardHigh - kBoardLow;
constexpr int kSignsBase = kFacadeBands * kBandRows;
static_assert(kSignsBase +
                  (kShopNameCount * kSignColours + kBaysPerRepeat - 1) / kBaysPerRepeat * kBoardRows <=
              kAtlasHeight);

enum class Wall { Smooth, Brick, Panels };

// The colours of a facade: the wall, the window frames, sills and shutters.
struct Colours {
  vec3 wall, frame, trim;
};

// Window edges count from the bay's left and the storey's bottom row; `left` and `bottom` belong
// to the window, `right` and `top` are just past it.
struct Look {
  vec3 wall, frame;
  Wall pattern;
  int left, right, bottom, top;  // the window in its bay, pixels of the upper storey
  int mullions;                  // upright bars dividing the window
  float transom;                 // a cross bar this far up the window, 0 for none
  bool sill, shutters;
  vec3 trim;  // sills and shutters
};

// The order must follow the values of Facade, because a look's place here decides its band and
// facadeCells finds the band from the enum's value.
constexpr std::array<Look, kFacadeStyles> kLooks{{
    {.wall = {0.74f, 0.70f, 0.62f},
     .frame = {0.90f, 0.88f, 0.82f},
     .pattern = Wall::Smooth,
     .left = 34,
     .right = 94,
     .bottom = 24,
     .top = 106,
     .mullions = 1,
     .transom = 0.72f,
     .sill = true,
     .shutters = false,
     .trim = {0.86f, 0.84f, 0.78f}},
    {.wall = {0.55f, 0.58f, 0.63f},
     .frame = {0.30f, 0.32f, 0.36f},
     .pattern = Wall::Panels,
     .left = 6,
     .right = 122,
     .bottom = 38,
     .top = 102,
     .mullions = 2,
     .transom = 0,
     .sill = false,
     .shutters = false,
     .trim = {0.5f, 0.5f, 0.5f}},
    {.wall = {0.56f, 0.29f, 0.22f},
     .frame = {0.92f, 0.92f, 0.90f},
     .pattern = Wall::Brick,
     .left = 38,
     .right = 90,
     .bottom = 24,
     .top = 100,
     .mullions = 0,
     .transom = 0.5f,
     .sill = true,
     .shutters = false,
     .trim = {0.80f, 0.78f, 0.72f}},
    {.wall = {0.20f, 0.24f, 0.29f},
     .frame = {0.40f, 0.43f, 0.47f},
     .pattern = Wall::Panels,
     .left = 3,
     .right = 125,
     .bottom = 16,
     .top = 122,
     .mullions = 3,
     .transom = 0,
     .sill = false,
     .shutters = false,
     .trim = {0.4f, 0.4f, 0.4f}},
    {.wall = {0.80f, 0.69f, 0.50f},
     .frame = {0.95f, 0.93f, 0.88f},
     .pattern = Wall::Smooth,
     .left = 42,
     .right = 86,
     .bottom = 30,
     .top = 98,
     .mullions = 1,
     .transom = 0.68f,
     .sill = true,
     .shutters = true,
     .trim = {0.24f, 0.40f, 0.30f}},
    {.wall = {0.46f, 0.51f, 0.48f},
     .frame = {0.20f, 0.22f, 0.22f},
     .pattern = Wall::Panels,
     .left = 30,
     .right = 98,
     .bottom = 36,
     .top = 96,
     .mullions = 1,
     .transom = 0,
     .sill = false,
     .shutters = false,
     .trim = {0.5f, 0.5f, 0.5f}},
    {.wall = {0.90f, 0.90f, 0.88f},
     .frame = {0.62f, 0.66f, 0.70f},
     .pattern = Wall::Smooth,
     .left = 14,
     .right = 114,
     .bottom = 36,
     .top = 98,
     .mullions = 2,
     .transom = 0,
     .sill = false,
     .shutters = false,
     .trim = {0.5f, 0.5f, 0.5f}},
}};

// Each ordinary style's second colourway, in the order of the styles.
constexpr std::array<Colours, kFacadeStyles - 1> kSecondColours{{
    {{0.60f, 0.61f, 0.62f}, {0.26f, 0.32f, 0.28f}, {0.70f, 0.70f, 0.68f}},  // grey stone, green frames
    {{0.66f, 0.60f, 0.52f}, {0.36f, 0.28f, 0.22f}, {0.5f, 0.45f, 0.40f}},   // beige panels, bronze
    {{0.62f, 0.50f, 0.34f}, {0.20f, 0.22f, 0.24f}, {0.84f, 0.82f, 0.76f}},  // yellow stock brick
    {{0.18f, 0.24f, 0.21f}, {0.50f, 0.38f, 0.26f}, {0.4f, 0.4f, 0.4f}},     // green glass, copper
    {{0.78f, 0.57f, 0.50f}, {0.94f, 0.92f, 0.88f}, {0.22f, 0.30f, 0.46f}},  // rose, blue shutters
    {{0.60f, 0.56f, 0.50f}, {0.30f, 0.22f, 0.18f}, {0.5f, 0.5f, 0.5f}},     // warm grey concrete
}};

// The look of atlas band `band`: a style in one of its colourways.
Look lookOfBand(int band) {
  const int style = band / kColourways;
  Look look = kLooks[size_t(style)];
  if (band % kColourways == 1) {
    const Colours& c = kSecondColours[size_t(style)];
    look.wall = c.wall;
    look.frame = c.frame;
    look.trim = c.trim;
  }
  return look;
}

vec3 wallAt(const Look& look, int x, int y, int salt) {
  // Each pixel varies between 0.95 and 1.02 of the wall's colour.
  vec3 c = look.wall * (0.95f + 0.07f * hash(x, y, salt));
  switch (look.pattern) {
    case Wall::Brick: {
      // A course is four rows, the lowest of them mortar. Upright joints come every 10 pixels and
      // move by 5 on odd courses, giving the staggered bond. Mortar keeps its own pale colour
      // whatever the wall's.
      const int course = y / 4;
      if (y % 4 == 0 || (x + (course % 2) * 5) % 10 == 0)
        return vec3(0.72f, 0.69f, 0.63f) * (0.95f + 0.05f * hash(x, y, 3));
      return c * (0.9f + 0.15f * hash(x / 10, course, salt + 7));
    }
    case Wall::Panels:
      // 64 divides both the bay and the upper storey, so the panel seams carry on evenly when
      // those cells repeat.
      if (x % 64 == 0 || y % 64 == 0) return c * 0.82f;
      return c;
    case Wall::Smooth: break;
  }
  return c;
}

// Glass: dark low down, the sky's reflection higher up, a diagonal glint.
vec3 glassAt(int x, int y, float up, int window, int salt) {
  // `up` runs from 0 at the foot of the glass to 1 at its top.
  vec3 c = glm::mix(vec3(0.10f, 0.15f, 0.22f), vec3(0.50f, 0.63f, 0.78f), glm::smoothstep(0.05f, 1.0f, up));
  // The glint is a stripe 12 pixels wide in every 96. It shifts 3 pixels for each 5 rows, which
  // makes it slant, and `window` moves it so that neighbours differ.
  if ((x + y * 3 / 5 + window * 37) % 96 < 12) c += vec3(0.07f);
  return c * (0.97f + 0.03f * hash(x, y, salt));
}

// One window of an upper storey, of the bay `bay`, pixel (bx, by) in that bay.
vec3 upperPixel(const Look& look, int bay, int bx, int by, int salt) {
  // The first test that matches wins, so the order matters: slab, sill and shutters lie outside
  // the window and must come before the plain wall, and the frame and bars before the glass.
  const int l = look.left, r = look.right, b = look.bottom, t = look.top;
  const int x = bay * kBayPixels + bx;
  if (by < 4) return wallAt(look, x, by, salt) * 0.8f;  // the line of the floor slab
  // The sill is six rows high and reaches 5 pixels past the window on either side. With b = 24 it
  // covers rows 17 to 22, of which 17 and 18 are its darker underside.
  if (look.sill && by >= b - 7 && by < b - 1 && bx >= l - 5 && bx < r + 5)
    return by < b - 5 ? look.trim * 0.6f : look.trim;
  // Each shutter is 14 pixels wide, 2 away from the window, with two darker rows in every six for
  // the slats.
  if (look.shutters && by >= b && by < t && ((bx >= l - 16 && bx < l - 2) || (bx >= r + 2 && bx < r + 16)))
    return look.trim * ((by - b) % 6 < 2 ? 0.8f : 1.0f);
  if (bx < l || bx >= r || by < b || by >= t) return wallAt(look, x, by, salt);
  constexpr int kFrame = 3;
  if (bx < l + kFrame || bx >= r - kFrame || by < b + kFrame || by >= t - kFrame) return look.frame;
  for (int m = 1; m <= look.mullions; ++m) {
    // Bars split the window evenly and are three pixels wide. For l = 6, r = 122 and two bars they
    // centre on 44 and 83.
    const int at = l + (r - l) * m / (look.mullions + 1);
    if (std::abs(bx - at) <= 1) return look.frame;
  }
  // The transom is measured from the window's foot: with b = 24, t = 106 and 0.72 it lands on row
  // 24 + 59 = 83.
  const int transom = b + static_cast<int>(look.transom * float(t - b));
  if (look.transom > 0 && std::abs(by - transom) <= 1) return look.frame;
  const float up = float(by - b) / float(t - b);
  // With four bays to a style this number is unique to each window of the atlas, so the hashes
  // below give one answer for the whole pane.
  const int window = bay + 4 * salt;
  // These are the three rows just under the top frame. They are tested before the lit room and the
  // blind, so every window gets the shadow.
  if (by >= t - kFrame - 3) return glassAt(x, by, up, window, salt) * 0.55f;  // the reveal's shadow
  // One value decides the state: below 0.14 lit, from there to 0.40 a blind, otherwise bare glass.
  const float luck = hash(window, 11, salt);
  if (luck < 0.14f) {  // a lit room
    return glm::mix(vec3(0.98f, 0.86f, 0.58f), vec3(0.85f, 0.66f, 0.40f), 1 - up) *
           (0.95f + 0.05f * hash(x, by, 5));
  }
  // The blind's lower edge falls between 0.25 and 0.75 of the window's height; rows beneath it go
  // on to the glass.
  if (luck < 0.40f && up > 1 - 0.25f - 0.5f * hash(window, 12, salt))  // a blind half drawn
    return vec3(0.86f, 0.82f, 0.72f) * ((by % 4 == 0) ? 0.9f : 1.0f);
  return glassAt(x, by, up, window, salt);
}

// Shop fronts and a door, with a board for their signs above them.
vec3 groundPixel(const Look& look, int bay, int bx, int by, int salt) {
  const int x = bay * kBayPixels + bx;
  constexpr vec3 kDark{0.14f, 0.14f, 0.16f};
  if (by < 10) return look.wall * 0.62f * (0.95f + 0.05f * hash(x, by, salt));  // the plinth
  if (by >= kBoardLow && by < kBoardHigh) return kDark;  // the sign board, lettered apart
  if (by >= kBoardHigh) return wallAt(look, x, by, salt);
  if (bay == 1) {  // the door, between walls
    if (bx < 40 || bx >= 88) return wallAt(look, x, by, salt);
    if (by >= 106) return wallAt(look, x, by, salt);
    if (bx < 44 || bx >= 84 || by >= 102 || by < 12) return kDark;
    if (std::abs(bx - 64) <= 1) return kDark;
    return glassAt(x, by, float(by - 12) / 90.0f, 99, salt) * 0.7f;
  }
  if (bx < 6 || bx >= 122 || by >= 106) return wallAt(look, x, by, salt);
  if (bx < 10 || bx >= 118 || by < 14 || by >= 102 || std::abs(bx - 64) <= 1) return kDark;
  const float up = float(by - 14) / 88.0f;
  vec3 c = glassAt(x, by, up, bay * 5 + salt, salt);
  // Goods on shelves behind the glass, low down.
  if (up < 0.45f && hash(bx / 6, by / 8, bay + salt * 3) < 0.5f)
    c = glm::mix(c, vec3(0.62f, 0.50f, 0.40f), 0.35f);
  return c;
}

constexpr std::array<vec3, kSignColours> kSignPaints{
    {{0.70f, 0.16f, 0.14f}, {0.14f, 0.30f, 0.58f}, {0.85f, 0.66f, 0.16f}}};

// One sign, (bx, by) from the corner of its cell: the name pale on a dark
// sign and dark on a bright one, framed by the board. The walls show the
// atlas mirrored (its u runs right to left seen from the street) and its rows
// count up the wall, so the lettering is laid in from the sign's far corner.
vec3 signPixel(std::string_view name, vec3 paint, int bx, int by) {
  constexpr vec3 kDark{0.14f, 0.14f, 0.16f};
  if (by < 2 || by >= kBoardRows - 2 || bx < 6 || bx >= kBayPixels - 6) return kDark;
  if (!signInk(name, kBayPixels - 7 - bx, kBoardRows - 3 - by, kBayPixels - 12, kBoardRows - 4)) return paint;
  return glm::dot(paint, vec3(0.3f, 0.59f, 0.11f)) > 0.5f ? vec3(0.12f, 0.10f, 0.08f)
                                                          : vec3(0.96f, 0.94f, 0.88f);
}

void paintBand(Image& image, int band) {
  const Look look = lookOfBand(band);
  const int base = band * kBandRows;
  for (int y = 0; y < kBandRows; ++y)
    for (int x = 0; x < kAtlasWidth; ++x) {
      const int bay = x / kBayPixels, bx = x % kBayPixels;
      vec3 c;
      if (y < kPlainRows)
        c = wallAt(look, x, y, band);
      else if (y < kPlainRows + kGroundRows)
        c = groundPixel(look, bay, bx, y - kPlainRows, band);
      else
        c = upperPixel(look, bay, bx, y - kPlainRows - kGroundRows, band);
      image.put(x, base + y, c);
    }
}

// The atlas rows [low, high) of the signs below the bands.
void paintSigns(Image& image, int low, int high) {
  const std::span<const std::string_view> names = shopNames();
  for (int y = low; y < high; ++y)
    for (int x = 0; x < kAtlasWidth; ++x) {
      const int sign = (y - kSignsBase) / kBoardRows * kBaysPerRepeat + x / kBayPixels;
      const int name = sign / kSignColours;
      image.put(x, y,
                name < int(names.size())
                    ? signPixel(names[size_t(name)], kSignPaints[size_t(sign % kSignColours)], x % kBayPixels,
                                (y - kSignsBase) % kBoardRows)
                    : vec3(0.6f));
    }
}

// Every band, and each half of the signs, is painted on its own: the atlas is
// the slowest thing the city makes, so a few threads share the jobs. Each job
// writes only its own rows, so the pixels are the same however they are shared.
std::shared_ptr<sky::Texture> makeFacadeAtlas() {
  Image image(kAtlasWidth, kAtlasHeight);
  constexpr int kSignsMiddle = (kSignsBase + kAtlasHeight) / 2;
  constexpr int kJobs = kFacadeBands + 2;
  auto job = [&image](int i) {
    if (i < kFacadeBands)
      paintBand(image, i);
    else if (i == kFacadeBands)
      paintSigns(image, kSignsBase, kSignsMiddle);
    else
      paintSigns(image, kSignsMiddle, kAtlasHeight);
  };
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < kJobs; i = next++) job(i);
  };
  {
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::jthread> helpers;
    try {
      for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer helpers only means a slower start: the jobs left wait for this thread.
    }
    work();
  }
  return image.texture();
}

// ---- Props -----------------------------------------------------------------

constexpr int kPropsSize = 256, kSwatchPixels = 32, kSwatchesPerRow = kPropsSize / kSwatchPixels;
// Only the middle 16 by 16 pixels of a swatch are handed out, so filtering at their edge still
// finds the swatch's own colour.
constexpr int kSwatchMargin = 8;

struct SwatchLook {
  vec3 colour;
  float grain;  // how much each pixel varies
};

// Rows follow the order of Swatch. A new value without a row here would still compile, but its
// swatch would be black.
constexpr std::array<SwatchLook, size_t(Swatch::Count)> kSwatches{{
    {{0.30f, 0.30f, 0.32f}, 0.10f},  // tar
    {{0.58f, 0.56f, 0.52f}, 0.22f},  // gravel
    {{0.36f, 0.46f, 0.34f}, 0.18f},  // a green roof
    {{0.52f, 0.30f, 0.24f}, 0.12f},  // tiles
    {{0.70f, 0.69f, 0.66f}, 0.08f},  // concrete
    {{0.78f, 0.80f, 0.82f}, 0.05f},  // light metal
    {{0.22f, 0.24f, 0.26f}, 0.05f},  // dark metal
    {{0.50f, 0.36f, 0.24f}, 0.14f},  // wood
    {{0.36f, 0.26f, 0.18f}, 0.20f},  // bark
    {{0.16f, 0.34f, 0.15f}, 0.25f},  // dark leaves
    {{0.24f, 0.46f, 0.20f}, 0.25f},  // leaves
    {{0.38f, 0.56f, 0.24f}, 0.25f},  // light leaves
    {{0.55f, 0.38f, 0.22f}, 0.10f},  // a bench's slats
    {{0.18f, 0.36f, 0.26f}, 0.06f},  // a bin
    {{0.28f, 0.34f, 0.42f}, 0.05f},  // a shelter's frame
    {{0.62f, 0.72f, 0.78f}, 0.04f},  // a shelter's glass
    {{0.34f, 0.50f, 0.24f}, 0.20f},  // grass
    {{0.20f, 0.38f, 0.18f}, 0.22f},  // a hedge
    {{0.62f, 0.61f, 0.58f}, 0.08f},  // paving
    {{0.44f, 0.44f, 0.42f}, 0.12f},  // a yard or lot
    {{0.80f, 0.12f, 0.10f}, 0.04f},  // red lights and signs
}};

std::shared_ptr<sky::Texture> makePropsAtlas() {
  Image image(kPropsSize, kPropsSize);
  for (int y = 0; y < kPropsSize; ++y)
    for (int x = 0; x < kPropsSize; ++x) {
      // Swatches fill the grid row by row from y = 0, eight to a row, as swatch() expects. Pixel
      // (70, 40) gives 1 * 8 + 2 = 10, the leaves. Places without an entry turn grey.
      const size_t index = size_t(y / kSwatchPixels) * kSwatchesPerRow + size_t(x / kSwatchPixels);
      const SwatchLook look = index < kSwatches.size() ? kSwatches[index] : SwatchLook{vec3(0.5f), 0};
      // Single-pixel noise is mixed with noise in 4-pixel patches, so the grain does not fade into
      // one flat tone as soon as it is seen smaller.
      const float n = hash(x, y, 21) * 0.6f + hash(x / 4, y / 4, 22) * 0.4f;
      // The colour varies by half the grain either way: gravel, at 0.22, runs from 0.89 to 1.11 of
      // its own.
      image.put(x, y, look.colour * (1 - look.grain * 0.5f + look.grain * n));
    }
  return image.texture();
}

// ---- The rest --------------------------------------------------------------

std::shared_ptr<sky::Texture> makeSkyline() {
  constexpr int kSize = 64, kBay = 32;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The image holds two bays by two storeys, so `window` runs from 0 to 3 and each of the four
      // is lit or dark as a whole.
      const int bx = x % kBay, by = y % kBay, window = (x / kBay) + 2 * (y / kBay);
      const bool pane = bx >= 6 && bx < 26 && by >= 9 && by < 27;
      vec3 c = vec3(0.66f, 0.66f, 0.64f) * (0.96f + 0.04f * hash(x, y, 31));
      if (by < 2) c *= 0.85f;
      if (pane)
        c = hash(window, 0, 32) < 0.2f ? vec3(0.85f, 0.78f, 0.6f)
                                       : glassAt(x, y, float(by - 9) / 18.0f, window, 3);
      image.put(x, y, c);
    }
  return image.texture();
}

std::shared_ptr<sky::Texture> makeLightPool() {
  constexpr int kSize = 64;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The half pixel measures from pixel centres, so the pool is symmetric: x = 0 gives -0.984
      // and x = 63 gives 0.984.
      const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
      // Without the limit the corners, where the squared distance nears 2, would grow bright
      // again, because the fall-off below is squared.
      const float r2 = std::min(glm::dot(d, d), 1.0f);
      image.put(x, y, vec3((1 - r2) * (1 - r2)));
    }
  return image.texture();
}

}  // namespace

int colourways(Facade style) { return style == Facade::Render ? 1 : kColourways; }

FacadeCells facadeCells(Facade style, int colourway) {
  // Half a texel in from each edge, so that filtering never reaches the next cell.
  const int band = static_cast<int>(style) * kColourways + std::clamp(colourway, 0, colourways(style) - 1);
  const float base = float(band * kBandRows);
  const auto v = [](float row) { return row / float(kAtlasHeight); };
  constexpr float kIn = 0.5f;
  const float ground = base + kPlainRows;
  return {.plainV0 = v(base + 2),
          .plainV1 = v(base + kPlainRows - 2),
          .groundV0 = v(ground + kIn),
          .groundV1 = v(ground + kGroundRows - kIn),
          .upperV0 = v(ground + kGroundRows + kIn),
          .upperV1 = v(base + kBandRows - kIn),
          .boardV0 = v(ground + kBoardLow - kIn),
          .boardV1 = v(ground + kBoardHigh + kIn)};
}

float boardLow() { return kGroundStorey * float(kBoardLow) / float(kGroundRows); }
float boardHigh() { return kGroundStorey * float(kBoardHigh) / float(kGroundRows); }

UvRect signCell(int name, int colour) {
  const int sign = name * kSignColours + colour;
  const int column = sign % kBaysPerRepeat, row = sign / kBaysPerRepeat;
  const float x = float(column * kBayPixels), y = float(kSignsBase + row * kBoardRows);
  return {{x / kAtlasWidth, (y + 0.5f) / kAtlasHeight},
          {(x + kBayPixels) / kAtlasWidth, (y + kBoardRows - 0.5f) / kAtlasHeight}};
}

UvRect swatch(Swatch which) {
  const int index = static_cast<int>(which);
  const int column = index % kSwatchesPerRow, row = index / kSwatchesPerRow;
  const float x = float(column * kSwatchPixels), y = float(row * kSwatchPixels);
  const float size = float(kPropsSize);
  return {{(x + kSwatchMargin) / size, (y + kSwatchMargin) / size},
          {(x + kSwatchPixels - kSwatchMargin) / size, (y + kSwatchPixels - kSwatchMargin) / size}};
}

const std::shared_ptr<sky::Texture>& facadeAtlas() {
  // A local static is initialized once, even if threads race to the first call, and the reference
  // returned stays valid for the rest of the run.
  static const std::shared_ptr<sky::Texture> made = makeFacadeAtlas();
  return made;
}
const std::shared_ptr<sky::Texture>& propsAtlas() {
  static const std::shared_ptr<sky::Texture> made = makePropsAtlas();
  return made;
}
const std::shared_ptr<sky::Texture>& skylineFacade() {
  static const std::shared_ptr<sky::Texture> made = makeSkyline();
  return made;
}
const std::shared_ptr<sky::Texture>& lightPool() {
  static const std::shared_ptr<sky::Texture> made = makeLightPool();
  return made;
}
}  // namespace city
