/*
 * Turns a building plan into two meshes, one wearing the facade's texture and one for the roofing
 * and what stands on it. addBuilding works from the pavement up: walls, bands and balconies of the
 * lower part, then the narrower upper part of a stepped building, then either a pitched roof or a
 * flat one with its parapet and clutter. Walls, bands and balconies line up because all of them
 * divide a wall through storeysOf or baysAlong. One random generator runs through the whole
 * building, so a draw added, dropped or moved shifts the choices after it.
 */
#include "content/city/buildings.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace city {

namespace {

constexpr float kAttic = 0.5f;    // plain wall between the top storey and the roof
constexpr float kParapet = 0.9f;  // a parapet's height above the roof
constexpr float kParapetWall = 0.25f;
constexpr float kRoofLift = 0.01f;  // the roofing a hair above the walls' tops
constexpr float kMaxStorey = 3.7f;
constexpr float kMaxBay = 3.5f;

float unit(std::mt19937& decor) { return std::uniform_real_distribution<float>(0, 1)(decor); }
float between(std::mt19937& decor, float a, float b) { return a + (b - a) * unit(decor); }

// The strip of bare wall in this facade's colourway, one texture repeat wide. Parapets, bands,
// balconies and gables wear it so that they match the walls.
UvRect plainOf(const WallLook& look) {
  const FacadeCells cells = facadeCells(look.style, look.colourway);
  return {{0, cells.plainV0}, {1, cells.plainV1}};
}

// Shops need their own storey and 1.5 m of wall above it; a lower wall goes without them even when
// the plan asks. storeysOf and addWall both ask here, so they agree on where the upper storeys
// start.
bool hasShops(float low, float high, bool shops) { return shops && high - low >= kGroundStorey + 1.5f; }

// The upper storeys of a wall from `low` to `high`: whole storeys of about
// `storey` from above the shops to the plain band under the roof.
struct Storeys {
  float first = 0;  // where the lowest one starts
  int count = 0;
  float height = 0;
};

// Rounds to the nearest whole number of storeys and stretches them to fill the room: 13 m at 3.2 m
// a storey gives 4 of 3.25 m.
Storeys storeysOf(float low, float high, bool shops, float storey) {
  Storeys s{.first = low + (hasShops(low, high, shops) ? kGroundStorey : 0)};
  const float room = high - s.first - kAttic;
  // Too low for a storey: count stays 0 but `first` is still set, so addWall can fill the rest
  // with plain wall.
  if (room < 2.0f) return s;
  s.count = std::max(1, static_cast<int>(std::round(room / storey)));
  // Rounding down can leave storeys too tall. With 5 m of room and storeys of 3.5 m it gives one
  // of 5 m, so a second is added and each is 2.5 m.
  if (room / static_cast<float>(s.count) > kMaxStorey) ++s.count;
  s.height = room / static_cast<float>(s.count);
  return s;
}

// The same rounding as for storeys, along the wall, and at least one bay: 5 m at 3.4 m a bay would
// be a single bay of 5 m, over kMaxBay, so it becomes two of 2.5 m.
int baysAlong(float length, float bay) {
  int bays = std::max(1, static_cast<int>(std::round(length / bay)));
  if (length / static_cast<float>(bays) > kMaxBay) ++bays;
  return bays;
}

// The four walls of a footprint, each seen from outside left to right.
template <typename Wall>
void eachWall(glm::vec2 centre, glm::vec2 size, Wall&& wall) {
  // The order of the corners matters: balconyColumns turns each wall's direction a quarter round
  // to find the way out, which would point into the building if a wall ran the other way.
  const glm::vec2 lo = centre - size / 2.0f, hi = centre + size / 2.0f;
  wall(glm::vec2(lo.x, hi.y), glm::vec2(hi.x, hi.y));
  wall(glm::vec2(hi.x, hi.y), glm::vec2(hi.x, lo.y));
  wall(glm::vec2(hi.x, lo.y), glm::vec2(lo.x, lo.y));
  wall(glm::vec2(lo.x, lo.y), glm::vec2(lo.x, hi.y));
}

void addWalls(CityMesh& walls, const WallLook& look, glm::vec2 centre, glm::vec2 size, float low, float high,
              bool shops, std::mt19937& decor, StreetSigns* signs) {
  eachWall(centre, size, [&](glm::vec2 from, glm::vec2 to) {
    addWall(walls, look, from, to, low, high, shops, decor, signs);
  });
}

void addParapet(CityMesh& walls, const WallLook& look, glm::vec2 centre, glm::vec2 size, float roof,
                float height) {
  const UvRect plain = plainOf(look);
  constexpr float t = kParapetWall;
  for (const float side : {-1.0f, 1.0f}) {
    walls.box({centre.x, roof, centre.y + side * (size.y - t) / 2}, {size.x, height, t}, plain);
    // These two are shorter by a wall's thickness at each end, so they fit between the other pair
    // instead of overlapping it at the corners.
    walls.box({centre.x + side * (size.x - t) / 2, roof, centre.y}, {t, height, size.y - 2 * t}, plain);
  }
}

// A moulded band standing out round the walls, its top `top`.
void addBand(CityMesh& walls, const WallLook& look, glm::vec2 centre, glm::vec2 size, float top, float height,
             float out) {
  walls.box({centre.x, top - height, centre.y}, {size.x + 2 * out, height, size.y + 2 * out}, plainOf(look));
}

// Bands along the floor lines of every `every`th storey.
void addStoreyBands(CityMesh& walls, const WallLook& look, glm::vec2 centre, glm::vec2 size, float low,
                    float high, bool shops, int every) {
  const Storeys storeys = storeysOf(low, high, shops, look.storey);
  // Starts at `every`, so no band lies on the lowest floor line: every 2nd of 5 storeys gives
  // bands at 2 and 4, each centred on its line. `every` must be above 0 or the loop would not end;
  // addBuilding checks that.
  for (int s = every; s < storeys.count; s += every)
    addBand(walls, look, centre, size, storeys.first + static_cast<float>(s) * storeys.height + 0.09f, 0.18f,
            0.08f);
}

// A slab and a solid front on each floor of a column.
void addBalconies(CityMesh& walls, const WallLook& look, const std::vector<BalconyColumn>& columns) {
  constexpr float kSlab = 0.14f, kFrontWall = 0.06f;
  const UvRect plain = plainOf(look);
  for (const BalconyColumn& c : columns)
    for (int n = 0; n < c.count; ++n) {
      const float floor = c.lowest + static_cast<float>(n) * c.step;
      // The slab reaches from the wall to kBalconyDepth. The front's centre lies half its own
      // thickness short of that, so its outer face is flush with the slab's edge.
      const glm::vec2 slab = c.at + c.out * (kBalconyDepth / 2),
                      front = c.at + c.out * (kBalconyDepth - kFrontWall / 2);
      walls.turnedBox({slab.x, floor, slab.y}, {c.width, kSlab, kBalconyDepth}, c.along, plain);
      // The slab's underside, seen from the street.
      const glm::vec2 a = c.at - c.along * (c.width / 2), b = c.at + c.along * (c.width / 2);
      const glm::vec2 d = a + c.out * kBalconyDepth, e = b + c.out * kBalconyDepth;
      walls.quad({a.x, floor, a.y}, {b.x, floor, b.y}, {e.x, floor, e.y}, {d.x, floor, d.y}, plain.at(0, 0),
                 plain.at(1, 0), plain.at(1, 1), plain.at(0, 1));
      // Stands on the slab and is shorter by the slab's thickness, so kBalconyHeight is measured
      // from the slab's underside.
      walls.turnedBox({front.x, floor + kSlab, front.y}, {c.width, kBalconyHeight - kSlab, kFrontWall},
                      c.along, plain);
    }
}

// A roof of two slopes meeting at a ridge along the longer side, `rise` above
// the eaves at `top`, the gable ends walled in the facade's plain wall.
void addPitchedRoof(CityMesh& walls, CityMesh& roofs, const WallLook& look, glm::vec2 centre, glm::vec2 size,
                    float top, float rise) {
  const bool alongX = size.x >= size.y;
  // Both vectors are half lengths from the centre: `ridge` along the longer side, `across` from
  // the middle to the eaves. A square roof runs its ridge along x.
  const glm::vec3 ridge = alongX ? glm::vec3(size.x / 2, 0, 0) : glm::vec3(0, 0, size.y / 2);
  const glm::vec3 across = alongX ? glm::vec3(0, 0, size.y / 2) : glm::vec3(size.x / 2, 0, 0);
  const glm::vec3 c{centre.x, top, centre.y}, peak = c + glm::vec3(0, rise, 0);
  const UvRect tiles = swatch(Swatch::RoofTiles);
  // The gable's wall at the scale of the facade's bays.
  const UvRect plain = plainOf(look);
  const float gableBays = glm::length(across) * 2 / look.bay / kBaysPerRepeat;
  const UvRect gable{plain.low, {plain.low.x + gableBays, plain.high.y}};
  // A face turned to look outward, whichever way its corners came.
  const auto face = [](CityMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 cc, glm::vec3 d, glm::vec3 outward,
                       UvRect uv) {
    // Swapping both pairs reverses the winding but keeps the bottom edge at the bottom, so the
    // texture stays upright.
    if (glm::dot(glm::cross(b - a, d - a), outward) < 0) {
      std::swap(a, b);
      std::swap(cc, d);
    }
    mesh.quad(a, b, cc, d, uv.at(0, 0), uv.at(1, 0), uv.at(1, 1), uv.at(0, 1));
  };
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 eaves = c + across * side;
    face(roofs, eaves - ridge, eaves + ridge, peak + ridge, peak - ridge, across * side + glm::vec3(0, 1, 0),
         tiles);
    const glm::vec3 end = c + ridge * side, tip = peak + ridge * side;
    // The last two corners are the same point, which makes the four-cornered face a triangle.
    face(walls, end - across, end + across, tip, tip, ridge * side, gable);
  }
}

void stairHut(CityMesh& roofs, glm::vec3 at, float room, std::mt19937& decor) {
  // `room` caps both sides so the hut stays inside its slot, whatever width is drawn.
  const glm::vec3 size{std::min(room, between(decor, 2.0f, 2.8f)), 2.5f, std::min(room, 2.4f)};
  roofs.box(at, size, swatch(Swatch::Concrete));
  roofs.box(at + glm::vec3(0, 0, size.z / 2), {0.9f, 2.0f, 0.06f}, swatch(Swatch::MetalDark));  // the door
  roofs.box(at + glm::vec3(0, size.y, 0), {size.x + 0.2f, 0.12f, size.z + 0.2f}, swatch(Swatch::RoofTar));
}

void waterTank(CityMesh& roofs, glm::vec3 at, float room, std::mt19937& decor) {
  const float radius = std::min(room / 2 - 0.1f, between(decor, 0.9f, 1.25f));
  const float legs = between(decor, 1.4f, 2.2f), height = between(decor, 1.6f, 2.2f);
  // At 0.7 of the radius along both axes the legs stand 0.99 of it from the middle, just under the
  // tank's rim.
  const float spread = radius * 0.7f;
  for (const glm::vec2 leg : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
    roofs.box(at + glm::vec3(leg.x * spread, 0, leg.y * spread), {0.14f, legs, 0.14f},
              swatch(Swatch::MetalDark));
  roofs.box(at + glm::vec3(0, legs - 0.1f, 0), {radius * 1.8f, 0.1f, radius * 1.8f},
            swatch(Swatch::MetalDark));
  const Swatch body = unit(decor) < 0.6f ? Swatch::Wood : Swatch::MetalLight;
  roofs.cylinder(at + glm::vec3(0, legs, 0), radius, height, swatch(body), 8);
  roofs.blob(at + glm::vec3(0, legs + height, 0), {radius, radius * 0.45f, radius}, swatch(Swatch::MetalDark),
             8, 2);
}

void airConditioners(CityMesh& roofs, glm::vec3 at, glm::vec2 room, std::mt19937& decor) {
  const bool alongX = room.x >= room.y;
  // One unit for each 1.4 m of the longer side, from 1 to 3: a side of 4.4 m holds 3.
  const int count = std::clamp(static_cast<int>((alongX ? room.x : room.y) / 1.4f), 1, 3);
  for (int n = 0; n < count; ++n) {
    // Centres the row on the slot: 3 units lie at -1.4, 0 and 1.4 m, 2 at -0.7 and 0.7 m.
    const float offset = (static_cast<float>(n) - static_cast<float>(count - 1) / 2) * 1.4f;
    const glm::vec3 c = at + (alongX ? glm::vec3(offset, 0, 0) : glm::vec3(0, 0, offset));
    roofs.box(c, {1.1f, between(decor, 0.7f, 0.95f), 0.8f}, swatch(Swatch::MetalLight));
    // Starts at the lowest height a housing can have, so it never floats above one.
    roofs.box(c + glm::vec3(0, 0.7f, 0), {0.6f, 0.22f, 0.6f}, swatch(Swatch::MetalDark));  // the fan
  }
}

void vents(CityMesh& roofs, glm::vec3 at, float room, std::mt19937& decor) {
  // Two to four pipes, each within 0.35 of `room` from the slot's middle along either axis, which
  // keeps them off the slot's edges.
  const int count = 2 + static_cast<int>(decor() % 3);
  for (int n = 0; n < count; ++n) {
    const glm::vec3 c =
        at + glm::vec3(between(decor, -room, room) * 0.35f, 0, between(decor, -room, room) * 0.35f);
    const float r = between(decor, 0.12f, 0.28f);
    roofs.cylinder(c, r, between(decor, 0.4f, 0.9f), swatch(Swatch::MetalDark), 5);
  }
}

void mast(CityMesh& roofs, glm::vec3 at, std::mt19937& decor) {
  const float height = between(decor, 3, 6);
  roofs.box(at, {0.12f, height, 0.12f}, swatch(Swatch::MetalLight));
  roofs.box(at + glm::vec3(0, height, 0), {0.22f, 0.22f, 0.22f}, swatch(Swatch::Red));
}

// Divides the roof into one, two or four slots and rolls once for what each carries.
void addClutter(CityMesh& roofs, glm::vec2 centre, glm::vec2 size, float roof, float tall,
                std::mt19937& decor, const KeepClear& keepClear) {
  // Leaves 0.6 m free inside the parapet, so 1.7 m comes off each dimension and a roof less than
  // about 4.2 m wide stays bare.
  const glm::vec2 room = size - glm::vec2(2 * (kParapetWall + 0.6f));
  if (room.x < 2.5f || room.y < 2.5f) return;
  // A side of 6 m or more is halved: a 10 x 7 m roof has 8.3 x 5.3 m of room, so two slots of 4.15
  // x 5.3 m.
  const int across = room.x >= 6 ? 2 : 1, deep = room.y >= 6 ? 2 : 1;
  const glm::vec2 slot = room / glm::vec2(static_cast<float>(across), static_cast<float>(deep));
  bool hut = false, tank = false, masted = false;
  for (int a = 0; a < across; ++a)
    for (int d = 0; d < deep; ++d) {
      const glm::vec2 c =
          centre - room / 2.0f + slot * (glm::vec2(static_cast<float>(a), static_cast<float>(d)) + 0.5f);
      const float fits = std::min(slot.x, slot.y);
      const glm::vec3 at{c.x, roof, c.y};
      // Skipped before any roll, so a slot kept clear uses no random numbers, and moving a clear
      // spot can change the clutter after it.
      if (!keepClear.allows(c, fits / 2)) continue;
      // A roof has one hut and one tank at most. A roll for a second hut falls through to the
      // tank, and to air conditioners if that stands too. From 0.9 up the slot stays empty.
      const float roll = unit(decor);
      if (roll < 0.25f && !hut && fits >= 2.4f) {
        stairHut(roofs, at, fits, decor);
        hut = true;
      } else if (roll < 0.45f && !tank && fits >= 2.2f) {
        waterTank(roofs, at, fits, decor);
        tank = true;
      } else if (roll < 0.72f) {
        airConditioners(roofs, at, slot - glm::vec2(0.4f), decor);
      } else if (roll < 0.9f) {
        vents(roofs, at, fits, decor);
      }
      // Only buildings over 28 m roll for a mast, once a slot until one stands. It is set towards
      // the slot's corner, since the middle may be taken.
      if (!masted && tall > 28 && unit(decor) < 0.3f) {
        mast(roofs, at + glm::vec3(slot.x * 0.35f, 0, slot.y * 0.35f), decor);
        masted = true;
      }
    }
}

}  // namespace

// Treats what is to be placed as a circle of radius `size`. Touching is allowed: with a clear
// radius of 3 m and a size of 2 m, a spot 5 m away passes and one at 4.9 m does not. With no spots
// everything passes.
bool KeepClear::allows(glm::vec2 at, float size) const {
  for (size_t i = 0; i < count; ++i)
    if (glm::distance(at, spots[i]) < radius + size) return false;
  return true;
}

// Stacks bands of texture from the pavement up: shops if they fit, the upper storeys, then plain
// wall. `from` and `to` are the left and right ends as seen from outside.
void addWall(CityMesh& walls, const WallLook& look, glm::vec2 from, glm::vec2 to, float low, float high,
             bool shops, std::mt19937& decor, StreetSigns* signs) {
  const float length = glm::distance(from, to);
  if (length < 0.05f || high - low < 0.05f) return;
  const int bays = baysAlong(length, look.bay);
  // The wall's width in texture repeats. As the bays are a whole number, no window is cut at a
  // corner.
  const float span = static_cast<float>(bays) / kBaysPerRepeat;
  const FacadeCells cells = facadeCells(look.style, look.colourway);
  const auto band = [&](float y0, float y1, float v0, float v1, float u0) {
    walls.quad({from.x, y0, from.y}, {to.x, y0, to.y}, {to.x, y1, to.y}, {from.x, y1, from.y}, {u0, v0},
               {u0 + span, v0}, {u0 + span, v1}, {u0, v1});
  };
  if (hasShops(low, high, shops)) {
    if (signs) {
      // The shop fronts and the wall over them; each bay's board is lettered with its street.
      band(low, low + boardLow(), cells.groundV0, cells.boardV0, 0);
      band(low + boardHigh(), low + kGroundStorey, cells.boardV1, cells.groundV1, 0);
      const auto at = [&](int bay) {
        return from + (to - from) * (static_cast<float>(bay) / static_cast<float>(bays));
      };
      for (int j = 0; j < bays; ++j) signs->add(walls, at(j), at(j + 1), low + boardLow(), low + boardHigh());
    } else {
      band(low, low + kGroundStorey, cells.groundV0, cells.groundV1, 0);
    }
  }
  const Storeys storeys = storeysOf(low, high, shops, look.storey);
  float y = storeys.first;
  for (int s = 0; s < storeys.count; ++s) {
    // Each storey starts a whole number of bays along, so lit rooms differ floor to floor.
    const float shift = static_cast<float>(decor() % kBaysPerRepeat) / kBaysPerRepeat;
    band(y, y + storeys.height, cells.upperV0, cells.upperV1, shift);
    y += storeys.height;
  }
  // Fills whatever is left: the attic strip above the top storey, or all the wall above `first`
  // when there is no room for storeys.
  band(y, high, cells.plainV0, cells.plainV1, 0);
}

// Columns on the odd bays of walls three bays wide or more, a balcony on
// every storey a floor's height above the pavement.
std::vector<BalconyColumn> balconyColumns(const BuildingPlan& plan) {
  std::vector<BalconyColumn> columns;
  if (!plan.balconies) return columns;
  // A stepped building has balconies on its lower part only. These limits must match those
  // addBuilding gives that part's walls, or the slabs would miss the floor lines.
  const float low = plan.base, high = plan.stepped() ? plan.setbackAt : plan.top;
  const Storeys storeys = storeysOf(low, high, plan.shops, plan.look.storey);
  // Skips the storeys whose floor is less than 2.5 m above the pavement. Without shops the lowest
  // starts at the pavement, so it never has a balcony.
  int first = 0;
  while (first < storeys.count && storeys.first + static_cast<float>(first) * storeys.height < low + 2.5f)
    ++first;
  if (first >= storeys.count) return columns;
  eachWall(plan.centre, plan.footprint, [&](glm::vec2 from, glm::vec2 to) {
    const float length = glm::distance(from, to);
    const int bays = baysAlong(length, plan.look.bay);
    const glm::vec2 along = (to - from) / length;
    // Leaves the bays at both ends free: 3 bays give one column at bay 1, 6 give bays 1 and 3, 7
    // give 1, 3 and 5.
    for (int j = 1; j < bays - 1; j += 2)
      columns.push_back(
          {.at = from + (to - from) * ((static_cast<float>(j) + 0.5f) / static_cast<float>(bays)),
           .along = along,
           .out = {-along.y, along.x},
           .width = length / static_cast<float>(bays) * 0.72f,
           .lowest = storeys.first + static_cast<float>(first) * storeys.height,
           .step = storeys.height,
           .count = storeys.count - first});
  });
  return columns;
}

// A rise of 0.3 of the shorter side over half that side is a slope of about 31 degrees whatever
// the size: 8 x 12 m gives 2.4 m.
float ridgeOver(glm::vec2 footprint) { return std::min(footprint.x, footprint.y) * 0.3f; }

void addBuilding(CityMesh& walls, CityMesh& roofs, const BuildingPlan& plan, std::mt19937& decor,
                 const KeepClear& keepClear, StreetSigns* signs) {
  const bool stepped = plan.stepped();
  const float lowerTop = stepped ? plan.setbackAt : plan.top;
  // The inset comes off both sides, so 20 m with an inset of 2 m leaves 16 m.
  const glm::vec2 upper = stepped ? plan.footprint - glm::vec2(2 * plan.inset) : plan.footprint;
  const WallLook& look = plan.look;

  addWalls(walls, look, plan.centre, plan.footprint, plan.base, lowerTop, plan.shops, decor, signs);
  if (plan.shops && lowerTop - plan.base > kGroundStorey + 2)
    addBand(walls, look, plan.centre, plan.footprint, plan.base + kGroundStorey + 0.12f, 0.24f, 0.12f);
  if (plan.bandEvery > 0)
    addStoreyBands(walls, look, plan.centre, plan.footprint, plan.base, lowerTop, plan.shops, plan.bandEvery);
  addBalconies(walls, look, balconyColumns(plan));
  addBand(walls, look, plan.centre, plan.footprint, lowerTop - 0.05f, 0.35f, 0.16f);
  if (stepped) {
    // The terrace's roofing covers the whole lower footprint; the upper part's walls rise through
    // it.
    roofs.up(plan.centre - plan.footprint / 2.0f, plan.centre + plan.footprint / 2.0f, lowerTop + kRoofLift,
             swatch(Swatch::RoofGravel));
    addParapet(walls, look, plan.centre, plan.footprint, lowerTop, kParapet);
    // No shops or signs up here: this part starts at the terrace, not at the street.
    addWalls(walls, look, plan.centre, upper, lowerTop, plan.top, false, decor, nullptr);
    addBand(walls, look, plan.centre, upper, plan.top - 0.05f, 0.35f, 0.16f);
  }
  // A ridge above 0 means a pitched roof, which leaves no flat surface for roofing, parapet or
  // clutter, hence the early return.
  if (plan.ridge > 0) {
    addPitchedRoof(walls, roofs, look, plan.centre, upper, plan.top, plan.ridge);
    return;
  }
  roofs.up(plan.centre - upper / 2.0f, plan.centre + upper / 2.0f, plan.top + kRoofLift, swatch(plan.roof));
  if (plan.parapet) addParapet(walls, look, plan.centre, upper, plan.top, kParapet);
  if (plan.clutter)
    addClutter(roofs, plan.centre, upper, plan.top + kRoofLift, plan.top - plan.base, decor, keepClear);
}

}  // namespace city
