#pragma once
// Random shapes drawn from the engine's seeded generator (Engine::random()), so
// a run is the same for the same seed.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <random>

namespace sky {

// A point inside the unit ball, evenly spread (drawn until one falls inside).
inline glm::vec3 randomInBall(std::mt19937_64& random) {
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  for (;;) {
    const glm::vec3 p{coordinate(random), coordinate(random), coordinate(random)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace sky
