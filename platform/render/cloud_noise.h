#pragma once
// The pattern of the clouds overhead: a square of soft, lumpy noise that
// repeats seamlessly at its edges, so the cloud layer can drift forever by
// wrapping. Internal to platform/render.

#include <cstdint>
#include <vector>

namespace sky {

struct CloudNoise {
  int size = 0;                    // texels along each side
  std::vector<uint8_t> texels;     // size * size, rows from the top, 0..255
  std::vector<uint8_t> quantiles;  // quantiles[c]: the value that c % of the texels exceed, c 0..100

  // The same pattern for the same seed; size a power of two of at least 64.
  static CloudNoise make(int size, uint32_t seed);
};

}  // namespace sky
