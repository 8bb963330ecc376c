#pragma once
// The drawn shape of a building: its walls storey by storey on the facade
// atlas (a ground storey of shop fronts under their signs, upper storeys of
// windows, whole bays on every wall), a ledge over the shops, moulded bands
// and balconies where its design has them, a cornice, a narrower upper part
// on tall ones, and either a pitched roof or parapets round flat roofs and
// the clutter on them (stair huts, water tanks on legs, air conditioners,
// vents, masts). Walls go into one mesh, roofs and clutter into another; what
// the robot collides with is the city builder's business.

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/building_rule.h"
#include "content/city/city_mesh.h"
#include "content/city/street_signs.h"

namespace city {

struct BuildingPlan {
  WallLook look;
  glm::vec2 centre{0.0f};
  glm::vec2 footprint{10.0f};
  float base = 0;  // the pavement it stands on
  float top = 10;  // its main roof, or the eaves of a pitched one
  Swatch roof = Swatch::RoofTar;
  bool shops = true;    // a ground storey of shop fronts and doors
  bool parapet = true;  // a low wall round the roof
  bool clutter = true;  // huts, tanks and vents on the roof
  // A pitched roof rises this far over `top`, its ridge along the longer side; 0 for a flat one.
  float ridge = 0;
  bool balconies = false;
  int bandEvery = 0;  // a moulded band every this many storeys, 0 for none
  // Above this height the building narrows by `inset` on every side; 0 for none.
  float setbackAt = 0;
  float inset = 0;
  // Whether the setback is there: it needs room below and above it.
  bool stepped() const { return inset > 0 && setbackAt > base + 6 && setbackAt < top - 4; }
};

// A column of balconies up one bay of a wall, one on each of `count` floors.
struct BalconyColumn {
  glm::vec2 at;          // where its middle meets the wall, (x, z)
  glm::vec2 along, out;  // the wall's way, seen from outside left to right, and the way out of it
  float width = 0;
  float lowest = 0;  // the first balcony's floor
  float step = 0;    // from one floor to the next
  int count = 0;
};
inline constexpr float kBalconyDepth = 0.8f;
inline constexpr float kBalconyHeight = 0.99f;  // the slab and its front

// The balconies a building's walls carry (none unless the plan has them),
// for the city to draw and to give a collider each column.
std::vector<BalconyColumn> balconyColumns(const BuildingPlan& plan);

// How high a pitched roof over a footprint rises.
float ridgeOver(glm::vec2 footprint);

// Where clutter may not stand: within `radius` of any of `spots` (x, z).
struct KeepClear {
  const glm::vec2* spots = nullptr;
  size_t count = 0;
  float radius = 6;
  bool allows(glm::vec2 at, float size) const;
};

// The boards over its shops go to `signs` to be lettered street by street;
// without signs they stay blank.
void addBuilding(CityMesh& walls, CityMesh& roofs, const BuildingPlan& plan, std::mt19937& decor,
                 const KeepClear& keepClear = {}, StreetSigns* signs = nullptr);

// One wall face from `from` to `to` (seen from outside, left to right), from
// height `low` to `high`: a ground storey when `shops`, then whole storeys,
// then a plain band; whole bays across.
void addWall(CityMesh& walls, const WallLook& look, glm::vec2 from, glm::vec2 to, float low, float high,
             bool shops, std::mt19937& decor, StreetSigns* signs = nullptr);

}  // namespace city
