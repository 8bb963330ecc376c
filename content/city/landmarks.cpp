#include "content/city/landmarks.h"

#include <array>

#include "content/city/city_map.h"

namespace city {

namespace {

using city_map::kKerb;

// A point of a block, from its centre on the pavement.
struct Lot {
  Builder& b;
  glm::vec2 centre;

  glm::vec3 at(float x, float y, float z) const { return {centre.x + x, y, centre.y + z}; }
  glm::vec2 at(float x, float z) const { return centre + glm::vec2(x, z); }
  // A box standing on the pavement.
  void solid(const char* name, const MaterialPtr& material, float x, float z, glm::vec3 size,
             float lift = 0) {
    b.solid(name, material, at(x, kKerb + lift + size.y / 2, z), size);
  }
  void wall(float x, float z, glm::vec3 size) { solid("Wall", b.paints.concrete, x, z, size); }
};

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

// Roofs the robot lands on, or that a level looks down on: flat and clear.
constexpr BuildingLook kLandingRoof{.shops = false, .flatRoof = true, .setback = false};

void downtownTower(Lot lot) {
  const float height = lot.b.between(34, 55);
  lot.b.building(lot.b.anyFacade(), lot.centre, {9.5f, 9.5f}, height, {.varied = true});
}

// A row of shops along the shopping street, awnings over the pavement; the
// middle shop of block (2, 1) has the ATM in its front.
void shops(Lot lot, bool atm) {
  lot.b.building(Facade::Sandstone, lot.at(0, -0.25f), {11, 8.5f}, lot.b.between(8, 11));
  const MaterialPtr& awning = lot.b.paints.carPaint[atm ? 0 : 1];
  for (const float x : {-3.5f, 3.5f}) lot.solid("Awning", awning, x, 4.5f, {4, 0.15f, 1}, 3.2f);
  if (!atm) return;
  const glm::vec3 spot = city_map::kAtm.position;
  lot.b.solid("AtmBox", lot.b.paints.lampPost, {spot.x, kKerb + 0.9f, spot.z - 0.7f}, {0.9f, 1.8f, 0.4f});
  lot.b.piece("AtmScreen", lot.b.box, lot.b.paints.lampGlow, {spot.x, kKerb + 1.3f, spot.z - 0.49f},
              {0.5f, 0.35f, 0.02f});
}

// Stalls on the pavement of the market street, on the side facing it (+z or -z).
void market(Lot lot, float side) {
  lot.b.building(lot.b.anyFacade(), lot.at(0, -side), {10, 8}, lot.b.between(7, 12), {.varied = true});
  for (const float x : {-4.0f, -1.3f, 1.3f, 4.0f}) {
    const MaterialPtr& cloth = lot.b.paints.carPaint[lot.b.random() % lot.b.paints.carPaint.size()];
    lot.solid("Stall", lot.b.paints.trunk, x, 4.7f * side, {2, 0.9f, 1});
    lot.solid("StallRoof", cloth, x, 4.7f * side, {2.2f, 0.1f, 1.4f}, 2.4f);
  }
}

void fireTower(Lot lot) {
  lot.b.building(Facade::Office, lot.centre, {9, 9}, city_map::kFireTowerHeight, kLandingRoof);
}

void avenueRoof(Lot lot) {
  lot.b.building(Facade::Stone, lot.centre, {10, 10}, city_map::kAvenueRoofHeight, kLandingRoof);
}

// The station's front on the -z street, its yard walled behind it with a gate;
// the yard is deep enough for the robot to land between the station and the gate.
void policeStation(Lot lot) {
  lot.b.building(Facade::Glass, lot.at(0, -3.0f), {9, 3.4f}, 8, kLandingRoof);
  lot.b.piece("PoliceSign", lot.b.box, lot.b.paints.carPaint[1], lot.at(0, kKerb + 6, -4.75f),
              {4, 0.8f, 0.1f});
  for (const float x : {-4.65f, 4.65f}) lot.wall(x, 2.2f, {0.3f, 2.2f, 7.0f});
  for (const float x : {-3.275f, 3.275f}) lot.wall(x, 5.55f, {3.05f, 2.2f, 0.3f});
}

// The second station stands on the west half, its yard on the east half with
// the gate towards the +x street.
void secondPoliceStation(Lot lot) {
  lot.b.building(Facade::Concrete, lot.at(-2.5f, 0), {5, 9.4f}, 9, kLandingRoof);
  lot.b.piece("PoliceSign", lot.b.box, lot.b.paints.carPaint[1], lot.at(-3, kKerb + 6, -4.75f),
              {3, 0.8f, 0.1f});
  for (const float z : {-4.85f, 4.85f}) lot.wall(2.6f, z, {5.2f, 2.2f, 0.3f});
  for (const float z : {-3.3f, 3.3f}) lot.wall(5.05f, z, {0.3f, 2.2f, 3.1f});
}

// A long hall with a row of columns under a slab, its forecourt open to the +z street.
void museum(Lot lot) {
  lot.b.building(Facade::Sandstone, lot.at(0, -3.35f), {10, 4.3f}, 10, {.shops = false});
  for (const float x : {-3.6f, -1.2f, 1.2f, 3.6f}) {
    lot.b.piece("Column", lot.b.cylinder, lot.b.paints.concrete, lot.at(x, kKerb + 3.65f, -0.6f),
                {0.7f, 7.3f, 0.7f});
    lot.b.solids.addBox({.center = lot.at(x, kKerb + 3.65f, -0.6f), .size = {0.6f, 7.3f, 0.6f}});
  }
  lot.solid("Portico", lot.b.paints.concrete, 0, -0.6f, {10.4f, 0.5f, 1.6f}, 7.3f);
}

void park(Lot lot) {
  for (const glm::vec2 at : {glm::vec2(-4, -4), glm::vec2(4, -4), glm::vec2(-4, 4), glm::vec2(4, 4),
                             glm::vec2(-4.5f, 0), glm::vec2(4.5f, 0)})
    lot.b.tree(lot.at(at.x, at.y));
}

void quietSquare(Lot lot) {
  for (const float x : {-4.5f, 4.5f}) lot.solid("Bench", lot.b.paints.trunk, x, 0, {0.5f, 0.5f, 1.8f});
  lot.b.tree(lot.at(-4.5f, -4.5f));
  lot.b.tree(lot.at(4.5f, -4.5f));
}

// A penthouse on the west part of the roof; a terrace with a parapet on the rest.
void roofTerrace(Lot lot) {
  constexpr float kRoof = city_map::kTerraceHeight;
  lot.b.building(Facade::Brick, lot.centre, {10, 10}, kRoof, kLandingRoof);
  // The terrace is 6.5 m deep, room for the robot to land between the penthouse and the parapet.
  lot.solid("Penthouse", lot.b.paints.concrete, -3.375f, 0, {3.25f, 3.5f, 10}, kRoof);
  lot.solid("Parapet", lot.b.paints.concrete, 4.875f, 0, {0.25f, 1, 10}, kRoof);
  for (const float z : {-4.875f, 4.875f})
    lot.solid("Parapet", lot.b.paints.concrete, 1.625f, z, {6.75f, 1, 0.25f}, kRoof);
}

void plaza(Lot lot) {
  lot.b.piece("Fountain", lot.b.cylinder, lot.b.paints.concrete, lot.at(0, kKerb + 0.3f, 0), {4, 0.6f, 4});
  lot.b.solids.addBox({.center = lot.at(0, kKerb + 0.3f, 0), .size = {3.4f, 0.6f, 3.4f}});
  lot.b.piece("FountainWater", lot.b.cylinder, lot.b.paints.water, lot.at(0, kKerb + 0.62f, 0),
              {3.6f, 0.05f, 3.6f});
  lot.b.piece("FountainJet", lot.b.cylinder, lot.b.paints.water, lot.at(0, kKerb + 1.5f, 0), {0.3f, 2, 0.3f});
  for (const glm::vec2 at : {glm::vec2(-4.5f, 4.5f), glm::vec2(4.5f, 4.5f)}) lot.b.tree(lot.at(at.x, at.y));
}

// Containers in two rows either side of the tracks.
void railYard(Lot lot) {
  const auto& paint = lot.b.paints.carPaint;
  for (const float z : {-4.0f, 4.0f})
    for (const float x : {-3.1f, 3.1f})
      lot.solid("Container", paint[lot.b.random() % paint.size()], x, z, {6, 2.6f, 2.4f});
  lot.solid("Container", paint[0], -3.1f, -4, {6, 2.6f, 2.4f}, 2.6f);
  for (const float z : {-1.45f, -0.05f, 0.05f, 1.45f})
    lot.b.piece("Rail", lot.b.box, lot.b.paints.lampPost, lot.at(0, kKerb + 0.06f, z), {12, 0.12f, 0.08f});
}

// High walls round the block with a gate to the west; the cell block along the south wall.
void prison(Lot lot) {
  const glm::vec3 eastWest{0.5f, 5, 11.5f}, northSouth{11.5f, 5, 0.5f};
  lot.wall(0, -5.5f, northSouth);
  lot.wall(0, 5.5f, northSouth);
  lot.wall(5.5f, 0, eastWest);
  lot.wall(-5.5f, -2.5f, {0.5f, 5, 6.5f});  // the gate opens on the yard
  lot.wall(-5.5f, 5, {0.5f, 5, 1.5f});
  lot.b.building(Facade::Office, lot.at(0, -3), {8, 4}, 9, {.shops = false});
}

// Low, dark buildings packed close.
void gangDistrict(Lot lot) {
  for (const glm::vec2 at : {glm::vec2(-3, -3), glm::vec2(3, -3), glm::vec2(-3, 3)})
    lot.b.building(lot.b.random() % 2 ? Facade::Concrete : Facade::Glass, lot.at(at.x, at.y), {5, 5},
                   lot.b.between(5, 9));
}

// A white block with a dome on its roof; the forecourt opens to the +x street.
void laboratory(Lot lot) {
  lot.b.building(Facade::Render, lot.at(-2.25f, 0), {6.5f, 9}, 6, {.shops = false, .flatRoof = true});
  lot.b.piece("Dome", lot.b.sphere, lot.b.paints.paint, lot.at(-2.25f, kKerb + 6.2f, 0), glm::vec3(5));
  lot.b.solids.addBox({.center = lot.at(-2.25f, kKerb + 7, 0), .size = {3.5f, 1.8f, 3.5f}});
}

void hospital(Lot lot) {
  lot.b.building(Facade::Render, lot.at(0.5f, 0), {8, 10}, 12, {.shops = false, .flatRoof = true});
  const MaterialPtr& red = lot.b.paints.carPaint[0];
  lot.b.piece("HospitalCross", lot.b.box, red, lot.at(-3.55f, kKerb + 9, 0), {0.1f, 2.2f, 0.7f});
  lot.b.piece("HospitalCross", lot.b.box, red, lot.at(-3.55f, kKerb + 9, 0), {0.1f, 0.7f, 2.2f});
}

// A canopy on four pillars over two pumps, the shop behind it.
void petrolStation(Lot lot) {
  const glm::vec3 pumps = city_map::kPetrolPumps.position;
  const float z = pumps.z - lot.centre.y;
  lot.solid("Canopy", lot.b.paints.carPaint[0], 0, z + 0.5f, {8.4f, 0.4f, 4.4f}, 4.4f);
  for (const float x : {-3.6f, 3.6f})
    for (const float dz : {-1.3f, 2.3f})
      lot.solid("Pillar", lot.b.paints.concrete, x, z + dz, {0.4f, 4.4f, 0.4f});
  for (const float x : {-1.5f, 1.5f}) lot.solid("Pump", lot.b.paints.carPaint[3], x, z, {0.8f, 1.6f, 0.5f});
  lot.b.building(Facade::Sandstone, lot.at(0, 4), {8, 3}, 4);
}

struct Landmark {
  int i, k;
  void (*build)(Lot);
};

constexpr std::array kLandmarks{
    Landmark{3, 3, downtownTower},
    Landmark{4, 3, downtownTower},
    Landmark{3, 4, downtownTower},
    Landmark{4, 4, downtownTower},
    Landmark{1, 1, [](Lot l) { shops(l, false); }},
    Landmark{2, 1, [](Lot l) { shops(l, true); }},
    Landmark{3, 1, [](Lot l) { shops(l, false); }},
    Landmark{1, 5, [](Lot l) { market(l, 1); }},
    Landmark{1, 6, [](Lot l) { market(l, -1); }},
    Landmark{5, 2, fireTower},
    Landmark{4, 5, avenueRoof},
    Landmark{6, 5, policeStation},
    Landmark{2, 7, secondPoliceStation},
    Landmark{1, 3, museum},
    Landmark{2, 5, park},
    Landmark{6, 1, quietSquare},
    Landmark{6, 2, park},
    Landmark{2, 2, roofTerrace},
    Landmark{5, 6, plaza},
    Landmark{0, 7, railYard},
    Landmark{7, 3, prison},
    Landmark{0, 0, gangDistrict},
    Landmark{1, 0, gangDistrict},
    Landmark{0, 4, laboratory},
    Landmark{7, 6, hospital},
    Landmark{6, 7, petrolStation},
};

}  // namespace

bool buildLandmark(Builder& builder, int i, int k) {
  for (const Landmark& landmark : kLandmarks)
    if (landmark.i == i && landmark.k == k) {
      landmark.build(Lot{builder, flat(city_map::blockCentre(i, k))});
      return true;
    }
  return false;
}

}  // namespace city
