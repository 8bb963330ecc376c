#pragma once
// A block of procedural city: streets, pavements, buildings of several heights
// with lit windows, street lamps, trees and parked cars, and the colliders the
// robot stands on and bumps into.

#include <cstdint>

#include "platform/scene.h"

struct CityBlockSetup {
  int blocksX = 5;
  int blocksZ = 5;
  float blockSize = 30;    // one block of buildings, metres
  float streetWidth = 14;  // between blocks
  uint32_t seed = 7;
};

// The whole block under one object, centred on the origin; the ground is at y = 0.
sky::GameObject& buildCityBlock(sky::Scene& scene, const CityBlockSetup& setup = {});

// Metres from the centre to the edge of the streets (half the city's width).
float cityHalfExtent(const CityBlockSetup& setup);
