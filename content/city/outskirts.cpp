#include "content/city/outskirts.h"

#include <algorithm>
#include <cmath>

#include "content/city/buildings.h"
#include "content/city/city_map.h"
#include "content/city/street_furniture.h"

namespace city {

namespace {

using city_map::kPitch;
using city_map::kStreetWidth;

constexpr int kNearRings = 3;            // rings of ordinary blocks round the ring road
constexpr float kFarPitch = 2 * kPitch;  // the wider grid past them
constexpr float kSkylineBay = 5.6f;      // metres the skyline texture spans across
constexpr float kSkylineStoreys = 6.4f;  // and up

struct Meshes {
  CityMesh walls, skyline, ground;
  std::mt19937 random;
  DesignRule designs;
  StreetSigns signs{};
  float roll() { return std::uniform_real_distribution<float>(0, 1)(random); }
  float between(float a, float b) { return a + (b - a) * roll(); }
};

// A plain block for the far skyline: four walls of repeating windows and a roof.
void skylineBlock(Meshes& m, glm::vec2 centre, glm::vec2 size, float height) {
  const glm::vec2 lo = centre - size / 2.0f, hi = centre + size / 2.0f;
  const glm::vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  const float v = height / kSkylineStoreys;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
    const float u = std::round(glm::distance(a, b) / kSkylineBay);
    m.skyline.quad({a.x, 0, a.y}, {b.x, 0, b.y}, {b.x, height, b.y}, {a.x, height, a.y}, {0, 0}, {u, 0},
                   {u, v}, {0, v});
  }
  m.ground.up(lo, hi, height, swatch(m.roll() < 0.5f ? Swatch::RoofTar : Swatch::RoofGravel));
}

void nearLot(Meshes& m, glm::vec2 centre) {
  constexpr float kLot = city_map::kBlockSize, kKerb = 0.03f;  // lots lie flat, a hair above the street
  const float pick = m.roll();
  if (pick < 0.2f) {  // a park
    m.ground.up(centre - glm::vec2(kLot / 2), centre + glm::vec2(kLot / 2), kKerb, swatch(Swatch::Grass));
    for (int t = 0; t < 2; ++t)
      addTree(m.ground, centre + glm::vec2(m.between(-4, 4), m.between(-4, 4)), kKerb, m.random,
              m.between(0.9f, 1.3f), true);
    return;
  }
  m.ground.up(centre - glm::vec2(kLot / 2), centre + glm::vec2(kLot / 2), kKerb,
              swatch(pick < 0.3f ? Swatch::Lot : Swatch::Paving));
  if (pick < 0.3f) return;  // a yard
  const auto style = [&] { return static_cast<Facade>(m.random() % 6); };
  BuildingPlan plan{.look = {}, .base = kKerb, .parapet = false, .clutter = false};
  const auto raise = [&](glm::vec2 at, glm::vec2 footprint) {
    const float height = m.between(7, 17);
    const BuildingDesign design = m.designs.design(
        {.style = style(), .centre = at, .footprint = footprint, .height = height, .varied = true});
    plan.look = design.look;
    plan.centre = at;
    plan.footprint = footprint;
    plan.top = kKerb + height;
    plan.roof = m.roll() < 0.5f ? Swatch::RoofTar : Swatch::RoofTiles;
    plan.shops = m.roll() < 0.6f;
    plan.ridge = design.roof == RoofShape::Pitched ? ridgeOver(footprint) : 0;
    plan.bandEvery = design.bandEvery;
    addBuilding(m.walls, m.ground, plan, m.random, {}, &m.signs);
  };
  if (pick < 0.65f) {
    raise(centre, {m.between(8, 10.5f), m.between(8, 10.5f)});
  } else {
    const bool alongX = m.roll() < 0.5f;
    for (const float side : {-1.0f, 1.0f})
      raise(centre + (alongX ? glm::vec2(side * 2.8f, 0) : glm::vec2(0, side * 2.8f)),
            alongX ? glm::vec2(5, m.between(8, 10)) : glm::vec2(m.between(8, 10), 5));
  }
}

void farLot(Meshes& m, glm::vec2 centre, float distance) {
  const float lot = kFarPitch - kStreetWidth;
  const float pick = m.roll();
  if (pick < 0.15f) {  // parkland; the blocks stand straight on the streets' ground
    m.ground.up(centre - glm::vec2(lot / 2), centre + glm::vec2(lot / 2), 0.03f, swatch(Swatch::Grass));
    return;
  }
  // Now and then a tower, more of them further out.
  const float reach = glm::clamp((distance - 150) / 170, 0.0f, 1.0f);
  const float tall = m.roll() < 0.08f + 0.14f * reach ? m.between(32, 55) : m.between(8, 20);
  if (m.roll() < 0.7f) {
    skylineBlock(m, centre, {m.between(14, lot - 2), m.between(14, lot - 2)}, tall);
    return;
  }
  // Two blocks side by side, one lower.
  const float half = lot / 4;
  const bool alongX = m.roll() < 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 at = centre + (alongX ? glm::vec2(side * half, 0) : glm::vec2(0, side * half));
    const glm::vec2 size = alongX ? glm::vec2(2 * half - 1.5f, m.between(14, lot - 2))
                                  : glm::vec2(m.between(14, lot - 2), 2 * half - 1.5f);
    skylineBlock(m, at, size, side < 0 ? tall : m.between(8, 22));
  }
}

}  // namespace

void buildOutskirts(Builder& b, float cityHalf) {
  Meshes m{{}, {}, {}, std::mt19937(b.decor()), DesignRule(b.decor())};
  // Ring by ring outwards, so that from the city the nearer blocks are drawn
  // first and hide the ones behind them before those cost anything. Lot
  // (x, z) of ring r has max(|x|, |z|) = r.
  const auto ringByRing = [](int from, int to, auto&& lot) {
    for (int ring = from; ring < to; ++ring)
      for (int x = -ring; x <= ring; ++x)
        for (int z = -ring; z <= ring; ++z)
          if (std::max(std::abs(x), std::abs(z)) == ring) lot(x, z);
  };
  // The near rings continue the city's grid, lots halfway between its crossing
  // lines: lot (x, z) for x > 0 is the one east of line x - 1.
  const int inner = static_cast<int>(std::round((cityHalf - kStreetWidth / 2) / kPitch));
  const auto halfway = [](int i) { return (static_cast<float>(i) + (i > 0 ? -0.5f : 0.5f)) * kPitch; };
  ringByRing(inner + 1, inner + 1 + kNearRings, [&](int x, int z) {
    if (x != 0 && z != 0) nearLot(m, {halfway(x), halfway(z)});
  });
  // The far grid's streets carry on the near rings' outer street, its lots
  // twice as wide, out to the haze.
  const float start = static_cast<float>(inner + kNearRings) * kPitch;
  const int first = static_cast<int>(std::round(start / kFarPitch + 0.5f));
  const int last = static_cast<int>((kOutskirtsReach - kFarPitch / 2) / kFarPitch);
  ringByRing(first, last + 1, [&](int x, int z) {
    const glm::vec2 centre = glm::vec2(static_cast<float>(x), static_cast<float>(z)) * kFarPitch;
    farLot(m, centre, glm::length(centre));
  });
  m.signs.letter(b.decor());
  const auto add = [&](const char* name, const CityMesh& mesh, const MaterialPtr& material) {
    if (!mesh.empty()) b.piece(name, mesh.build(), material, {0, 0, 0}, glm::vec3(1), Builder::Shadow::None);
  };
  add("OutskirtsBuildings", m.walls, b.paints.facades);
  add("Skyline", m.skyline, b.paints.skyline);
  add("OutskirtsGround", m.ground, b.paints.props);
}

}  // namespace city
