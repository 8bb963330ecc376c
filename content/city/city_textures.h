#pragma once
// The city's generated textures and where things sit in them.
//
// The facade atlas holds every facade style, in each of its colourways, as
// one band: a plain strip of the wall (cornices, parapets, blank walls), a
// ground storey of shop fronts and doors under a board for their signs, and
// one upper storey of windows. Below the bands lie the shop signs, one cell
// the size of a bay's board for each name in each sign colour. The atlas repeats across u, four
// bays to the width, so a wall of any length shows whole bays; each storey of
// a wall is mapped onto its own cell, so windows keep their real size on
// every building.
//
// The props atlas is a grid of small swatches (roofing, concrete, metal,
// bark, leaves, paint): merged roofs, roof clutter, trees and street
// furniture of many colours share it and so one draw call.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace city {

// Rectangles of a texture, in texture coordinates.
struct UvRect {
  glm::vec2 low{0.0f}, high{1.0f};
  glm::vec2 at(float u, float v) const { return low + (high - low) * glm::vec2(u, v); }
};

enum class Facade {
  Stone,      // cream stone, tall twin windows with sills
  Office,     // blue-grey panels, wide ribbon windows
  Brick,      // red brick, white-framed sash windows
  Glass,      // dark curtain wall of glass between thin mullions
  Sandstone,  // warm sandstone, square windows with shutters
  Concrete,   // green-grey concrete, small square windows
  Render,     // white render, wide clinic windows (the hospital, the laboratory)
};
inline constexpr int kFacadeStyles = 7;
// Every ordinary style comes in two colourways; the white render in one.
inline constexpr int kColourways = 2;
inline constexpr int kFacadeBands = (kFacadeStyles - 1) * kColourways + 1;
inline constexpr int kSignColours = 3;
int colourways(Facade style);

// The atlas's metric: a bay of the texture is a quarter of its width.
inline constexpr int kBaysPerRepeat = 4;
inline constexpr float kBayWidth = 2.8f;      // metres a bay spans on an ordinary wall
inline constexpr float kStoreyHeight = 3.2f;  // an upper storey
inline constexpr float kGroundStorey = 4.0f;  // the ground storey, shop fronts and doors

struct FacadeCells {
  float plainV0, plainV1;    // the wall alone
  float groundV0, groundV1;  // a ground storey
  float upperV0, upperV1;    // an upper storey
  float boardV0, boardV1;    // where the shop fronts stop under their board and the wall starts over it
};
// A colourway past the style's last is its last.
FacadeCells facadeCells(Facade style, int colourway = 0);
// Metres above the ground storey's foot where its sign board starts and ends.
float boardLow();
float boardHigh();
// The sign lettered with shopNames()[name] in sign colour `colour`, as wide as one bay.
UvRect signCell(int name, int colour);

// Swatches of the props atlas.
enum class Swatch {
  RoofTar,
  RoofGravel,
  RoofGreen,
  RoofTiles,
  Concrete,
  MetalLight,
  MetalDark,
  Wood,
  Bark,
  LeavesDark,
  Leaves,
  LeavesLight,
  BenchWood,
  BinGreen,
  ShelterFrame,
  ShelterGlass,
  Grass,
  Hedge,
  Paving,
  Lot,
  Red,
  Count,
};
// The inner part of a swatch, kept clear of its neighbours' colours.
UvRect swatch(Swatch which);

// Made once for the run.
const std::shared_ptr<sky::Texture>& facadeAtlas();
const std::shared_ptr<sky::Texture>& propsAtlas();
// Rows of windows two bays by two storeys, repeating both ways: the far skyline.
const std::shared_ptr<sky::Texture>& skylineFacade();
// A round glow fading to nothing at its rim: the pool of light under a lamp.
const std::shared_ptr<sky::Texture>& lightPool();

}  // namespace city
