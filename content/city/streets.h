#pragma once
// The street surface of a grid of blocks: tiled asphalt, kerb stones round the
// edge of every pavement, and the road paint. The paint is one mesh for the
// whole city: a dashed centre line and solid edge lines along every street
// between two crossroads, zebra crossings where a busy street meets another
// street (over that street's arms: on all four where two busy streets meet,
// none where two side streets do), and any mid-block crossings asked for. Everything here is drawn only: the
// pavements' colliders are the city's boxes, the paint lies flat a hair above
// the asphalt, and the kerb stones stand flush with the pavement they frame.

#include <span>

#include "content/city/city_parts.h"

namespace city {

// A zebra crossing halfway along a street, centred on `centre` (x, z); the
// street runs along x when alongX, else along z.
struct MidBlockCrossing {
  glm::vec2 centre;
  bool alongX = false;
};

struct StreetGrid {
  int blocksX = 1, blocksZ = 1;
  float ground = 100;  // the asphalt's width, square and centred on the origin
  std::span<const MidBlockCrossing> crossings;
};

void buildStreets(Builder& builder, const StreetGrid& grid);

// The paint alone, in the city's frame (exposed for tests).
std::shared_ptr<sky::Mesh> streetPaint(const StreetGrid& grid);

}  // namespace city
