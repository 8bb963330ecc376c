#pragma once
// How the city picks each building's looks: a facade style in one of its
// colourways, the rhythm of its windows, its roof and what its walls carry.
// The rule is seeded and asked in the order the city raises its buildings, so
// a seed always gives the same city. A building never takes the style and
// colourway of one it stands beside or faces across a street; a building
// whose facade is given (a landmark's) at least takes the other colourway
// when its neighbour has its own.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/city_textures.h"

namespace city {

// What the walls of a building show.
struct WallLook {
  Facade style = Facade::Stone;
  int colourway = 0;
  float bay = kBayWidth;         // metres of wall one bay of windows spans, about
  float storey = kStoreyHeight;  // the height of an upper storey, about
};

enum class RoofShape { Flat, Pitched, Stepped };

struct BuildingDesign {
  WallLook look;
  RoofShape roof = RoofShape::Flat;
  bool balconies = false;
  int bandEvery = 0;  // a moulded band round the walls every this many storeys, 0 for none
};

struct DesignRequest {
  Facade style = Facade::Stone;  // the facade asked for
  glm::vec2 centre{0.0f}, footprint{10.0f};
  float height = 10;
  bool varied = false;    // the rule may choose another facade and add balconies
  bool flatRoof = false;  // a roof kept flat and clear
  bool setback = true;    // a tall one may narrow above
};

class DesignRule {
 public:
  explicit DesignRule(uint32_t seed) : random_(seed) {}

  BuildingDesign design(const DesignRequest& request);

  // Whether two footprints (centre, size) are neighbours: side by side with
  // at most a street and its pavements between them, and overlapping along it.
  static bool neighbours(glm::vec2 centreA, glm::vec2 sizeA, glm::vec2 centreB, glm::vec2 sizeB);

 private:
  struct Placed {
    glm::vec2 centre, size;
    WallLook look;
  };
  bool taken(const DesignRequest& request, Facade style, int colourway) const;
  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  std::mt19937 random_;
  std::vector<Placed> placed_;
};

}  // namespace city
