#pragma once
// The drawn shape of a building: its walls storey by storey on the facade
// atlas (a ground storey of shop fronts, upper storeys of windows, whole bays
// on every wall), a ledge over the shops, a cornice, a narrower upper part on
// tall ones, parapets round the roofs and the clutter on them (stair huts,
// water tanks on legs, air conditioners, vents, masts). Walls go into one
// mesh, roofs and clutter into another; what the robot collides with is the
// city builder's business.

#include <random>

#include <glm/glm.hpp>

#include "content/city/city_mesh.h"

namespace city {

struct BuildingPlan {
  Facade style = Facade::Stone;
  glm::vec2 centre{0.0f};
  glm::vec2 footprint{10.0f};
  float base = 0;  // the pavement it stands on
  float top = 10;  // its main roof
  Swatch roof = Swatch::RoofTar;
  bool shops = true;    // a ground storey of shop fronts and doors
  bool parapet = true;  // a low wall round the roof
  bool clutter = true;  // huts, tanks and vents on the roof
  // Above this height the building narrows by `inset` on every side; 0 for none.
  float setbackAt = 0;
  float inset = 0;
  // Whether the setback is there: it needs room below and above it.
  bool stepped() const { return inset > 0 && setbackAt > base + 6 && setbackAt < top - 4; }
};

// Where clutter may not stand: within `radius` of any of `spots` (x, z).
struct KeepClear {
  const glm::vec2* spots = nullptr;
  size_t count = 0;
  float radius = 6;
  bool allows(glm::vec2 at, float size) const;
};

void addBuilding(CityMesh& walls, CityMesh& roofs, const BuildingPlan& plan, std::mt19937& decor,
                 const KeepClear& keepClear = {});

// One wall face from `from` to `to` (seen from outside, left to right), from
// height `low` to `high`: a ground storey when `shops`, then whole storeys,
// then a plain band; whole bays across.
void addWall(CityMesh& walls, Facade style, glm::vec2 from, glm::vec2 to, float low, float high, bool shops,
             std::mt19937& decor);

}  // namespace city
