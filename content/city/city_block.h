#pragma once
// The procedural city: a grid of blocks with streets between them and a ring
// road round them, pavements, buildings of several heights and styles with
// roofs full of clutter, street lamps, trees, street furniture and parked
// cars. Every solid piece is one box of the city's single StaticBoxSet, which
// the robot stands on and bumps into; buildings, roofs, trees and furniture
// are drawn as a few merged meshes per tile of the city.
//
// The game's own grid (city_map::kBlocks square, the default) also raises the
// landmarks of every level at the places city_map names, an anchor object for
// each place, and the outskirts past the ring road; other grids (benchmarks
// of scale) are plain.

#include <cstdint>

#include "content/city/city_map.h"
#include "platform/scene.h"

struct CityBlockSetup {
  int blocksX = city_map::kBlocks;
  int blocksZ = city_map::kBlocks;
  uint32_t seed = 7;
};

// The whole city under one object named "City" (under parent when given),
// centred on the origin; the street is at y = 0.
sky::GameObject& buildCityBlock(sky::Scene& scene, const CityBlockSetup& setup = {},
                                sky::GameObject* parent = nullptr);

// Metres from the centre to the far side of the ring road (half the city's width).
float cityHalfExtent(const CityBlockSetup& setup);
