#include "platform/render/cloud_noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky {
namespace {

// A lattice value in 0..1 for a cell, wrapped to `cells` so the pattern tiles.
float latticeValue(int x, int y, int cells, uint32_t seed) {
  uint32_t h = uint32_t((x & (cells - 1)) * 73856093u) ^ uint32_t((y & (cells - 1)) * 19349663u) ^
               (seed + uint32_t(cells) * 83492791u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffu) / 65535.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Smoothly blended lattice values, `cells` across the square.
float valueNoise(float u, float v, int cells, uint32_t seed) {
  const float x = u * float(cells), y = v * float(cells);
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
  const float top = std::lerp(latticeValue(x0, y0, cells, seed), latticeValue(x0 + 1, y0, cells, seed), fx);
  const float bottom =
      std::lerp(latticeValue(x0, y0 + 1, cells, seed), latticeValue(x0 + 1, y0 + 1, cells, seed), fx);
  return std::lerp(top, bottom, fy);
}

}  // namespace

CloudNoise CloudNoise::make(int size, uint32_t seed) {
  CloudNoise noise;
  noise.size = size;
  // Big, lumpy masses first, finer detail on top at half the weight each time.
  // Powers of two, so every lattice divides the square and it tiles.
  constexpr std::array kCells{4, 8, 16, 32, 64};
  std::vector<float> density(size_t(size) * size);
  float low = 1e9f, high = -1e9f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = float(x) / float(size), v = float(y) / float(size);
      float sum = 0.0f, weight = 1.0f;
      for (int cells : kCells) {
        sum += valueNoise(u, v, cells, seed) * weight;
        weight *= 0.5f;
      }
      density[size_t(y) * size + x] = sum;
      low = std::min(low, sum);
      high = std::max(high, sum);
    }
  noise.texels.resize(density.size());
  std::array<int, 256> histogram{};
  for (size_t i = 0; i < density.size(); ++i) {
    const auto value = uint8_t(std::lround((density[i] - low) / (high - low) * 255.0f));
    noise.texels[i] = value;
    ++histogram[value];
  }
  noise.quantiles.resize(101);
  int above = 0, value = 255;
  for (int cover = 0; cover <= 100; ++cover) {
    const int wanted = int(density.size()) * cover / 100;
    while (value > 0 && above + histogram[value] <= wanted) above += histogram[value--];
    noise.quantiles[cover] = uint8_t(value);
  }
  return noise;
}

}  // namespace sky
