/*
 * Gathers the city's geometry and colliders piece by piece and turns the gathered geometry into
 * scene objects at the end. Buildings, trees and lamps are written into meshes, mostly kept per
 * tile of ground, while cars and solid boxes become objects at once; collider boxes go straight
 * into the shared set. The materials come from one palette made on first use. finish() must run
 * after the last addition, since it letters the signs, builds the meshes and empties them.
 */
#include "content/city/city_parts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "content/city/buildings.h"
#include "content/city/city_map.h"
#include "content/city/street_furniture.h"
#include "content/models/car_model.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"

namespace city {

namespace {

// Asphalt that tiles: fine grain and the odd pale stone over broad patches of
// wear whose lattice wraps round, so the street shows no seams.
std::shared_ptr<sky::Texture> asphalt(uint32_t seed) {
  constexpr int kSize = 128, kCells = 8;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float wear[kCells][kCells];
  for (auto& row : wear)
    for (float& w : row) w = unit(random);
  std::vector<uint8_t> pixels(size_t{kSize} * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x) * kCells / kSize, fy = static_cast<float>(y) * kCells / kSize;
      const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
      // The neighbour of the last lattice column is the first: at x = 127, fx is 7.94, x0 is 7 and
      // x1 wraps to 0, so opposite edges meet.
      const int x1 = (x0 + 1) % kCells, y1 = (y0 + 1) % kCells;
      const float tx = glm::smoothstep(0.0f, 1.0f, fx - x0), ty = glm::smoothstep(0.0f, 1.0f, fy - y0);
      const float patch =
          glm::mix(glm::mix(wear[y0][x0], wear[y0][x1], tx), glm::mix(wear[y1][x0], wear[y1][x1], tx), ty);
      // Wear and grain bring this to between 0.74 and 1.02, and a pale stone adds 0.25 more, so
      // the clamp below is needed before the cast to a byte.
      float shade = 0.74f + 0.18f * patch + 0.1f * unit(random);
      if (unit(random) < 0.015f) shade += 0.25f;
      const auto v = static_cast<uint8_t>(glm::clamp(shade, 0.0f, 1.0f) * 255);
      uint8_t* texel = &pixels[(size_t(y) * kSize + x) * 4];
      texel[0] = texel[1] = texel[2] = v;
      texel[3] = 255;
    }
  return sky::Texture::fromPixels(kSize, kSize, std::move(pixels));
}

Palette makePalette() {
  Palette p;
  p.facades = sky::Material::make({1, 1, 1, 1}, facadeAtlas());
  p.facades->shininess = 0.6f;
  p.props = sky::Material::make({1, 1, 1, 1}, propsAtlas());
  p.skyline = sky::Material::make({1, 1, 1, 1}, skylineFacade());
  p.lampGlow = sky::Material::make({1.0f, 0.92f, 0.7f, 1});
  p.lampGlow->unlit = true;
  // Faint by day: a warm wash on the pavement under each lamp.
  p.lightPool = sky::Material::make({0.16f, 0.13f, 0.08f, 1}, lightPool());
  p.lightPool->unlit = true;
  p.lightPool->blend = sky::Material::Blend::Additive;
  p.asphalt = sky::Material::make({0.17f, 0.175f, 0.19f, 1}, asphalt(3));
  p.pavement =
      sky::Material::make({0.6f, 0.6f, 0.58f, 1},
                          sky::Texture::checker(64, 8, {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.85f, 0.85f, 1}));
  p.kerb = sky::Material::make({0.8f, 0.79f, 0.76f, 1});
  p.concrete = sky::Material::make({0.68f, 0.67f, 0.64f, 1});
  p.paint = sky::Material::make({0.92f, 0.92f, 0.9f, 1});
  p.lampPost = sky::Material::make({0.2f, 0.22f, 0.24f, 1});
  p.trunk = sky::Material::make({0.4f, 0.28f, 0.18f, 1});
  p.water = sky::Material::make({0.3f, 0.5f, 0.7f, 1});
  for (const glm::vec4 paint : {glm::vec4(0.75f, 0.1f, 0.1f, 1), glm::vec4(0.1f, 0.3f, 0.7f, 1),
                                glm::vec4(0.9f, 0.8f, 0.2f, 1), glm::vec4(0.85f, 0.85f, 0.88f, 1)})
    p.carPaint.push_back(sky::Material::make(paint));
  return p;
}

}  // namespace

// Made once, on the first call, and kept for the whole run; cities built later share these
// materials, so altering one alters it for all of them.
const Palette& palette() {
  static const Palette made = makePalette();
  return made;
}

// One of the six ordinary styles; a draw of the layout's generator, as the
// layout has always drawn one here.
Facade Builder::anyFacade() { return static_cast<Facade>(random() % 6); }

// A tile is 4 * 19 = 76 m square. Rounding down rather than towards zero puts -66.5 in tile -1
// instead of stretching tile 0 across the origin.
Tile& Builder::tileAt(glm::vec2 at) {
  constexpr float kTile = 4 * city_map::kPitch;
  return tiles[{static_cast<int>(std::floor(at.x / kTile)), static_cast<int>(std::floor(at.y / kTile))}];
}

// The size is applied as the object's scale, so a mesh already in metres is passed with a size of
// 1. The object is returned for callers that still have to turn it, as car() does.
sky::GameObject& Builder::piece(const char* name, const std::shared_ptr<sky::Mesh>& mesh,
                                MaterialPtr material, glm::vec3 centre, glm::vec3 size, Shadow shadow,
                                float drawDistance) {
  sky::GameObject& o = scene.create(name, &root);
  o.transform().localPosition = centre;
  o.transform().localScale = size;
  o.add<sky::MeshRenderer>(sky::MeshRenderer::Settings{.mesh = mesh,
                                                       .material = std::move(material),
                                                       .castsShadows = shadow == Shadow::Cast,
                                                       .drawDistance = drawDistance});
  return o;
}

void Builder::solid(const char* name, MaterialPtr material, glm::vec3 centre, glm::vec3 size) {
  piece(name, box, std::move(material), centre, size);
  solids.addBox({.center = centre, .size = size});
}

// Takes a design, turns it into a plan, adds colliders worked out from that plan, then has walls
// and roofs drawn from it; changing the plan between those last two steps would part what is seen
// from what is bumped into. `height` counts from the pavement, not the street.
void Builder::building(Facade style, glm::vec2 centre, glm::vec2 footprint, float height, BuildingLook look) {
  constexpr Swatch kRoofs[] = {Swatch::RoofTar,    Swatch::RoofTar,   Swatch::RoofGravel,
                               Swatch::RoofGravel, Swatch::RoofGreen, Swatch::RoofTiles};
  const BuildingDesign design = designs.design({.style = style,
                                                .centre = centre,
                                                .footprint = footprint,
                                                .height = height,
                                                .varied = look.varied,
                                                .flatRoof = look.flatRoof,
                                                .setback = look.setback});
  BuildingPlan plan{.look = design.look,
                    .centre = centre,
                    .footprint = footprint,
                    .base = city_map::kKerb,
                    .top = city_map::kKerb + height,
                    .roof = kRoofs[decor() % std::size(kRoofs)],
                    .shops = look.shops,
                    .parapet = !look.flatRoof,
                    .clutter = !look.flatRoof,
                    .ridge = design.roof == RoofShape::Pitched ? ridgeOver(footprint) : 0,
                    .balconies = design.balconies,
                    .bandEvery = design.bandEvery};
  if (design.roof == RoofShape::Stepped) {
    // The upper third or so steps back, a whole storey above the street's cornices.
    plan.setbackAt =
        city_map::kKerb + std::round(height * std::uniform_real_distribution<float>(0.55f, 0.72f)(decor));
    // 15% of the shorter side up to 1.4 m: an 8 m side gives 1.2 m, and anything past about 9.3 m
    // gets the cap.
    plan.inset = std::min(1.4f, std::min(footprint.x, footprint.y) * 0.15f);
  }
  // The step may still be refused for lack of room: a 10 m building would step back 6 or 7 m above
  // the pavement, which fails stepped(), and then it gets one box like a plain one.
  if (plan.stepped()) {
    const glm::vec2 upper = footprint - glm::vec2(2 * plan.inset);
    solids.addBox({.center = {centre.x, (plan.base + plan.setbackAt) / 2, centre.y},
                   .size = {footprint.x, plan.setbackAt - plan.base, footprint.y}});
    solids.addBox({.center = {centre.x, (plan.setbackAt + plan.top) / 2, centre.y},
                   .size = {upper.x, plan.top - plan.setbackAt, upper.y}});
  } else {
    // A pitched roof is met halfway up its slopes.
    const float solid = height + plan.ridge / 2;
    solids.addBox(
        {.center = {centre.x, plan.base + solid / 2, centre.y}, .size = {footprint.x, solid, footprint.y}});
  }
  // One box covers a whole column, the open air between balconies included: three balconies 3 m
  // apart make it 2 * 3 + 0.99 = 6.99 m tall. Taking absolute directions as extents holds only for
  // walls running along x or z.
  for (const BalconyColumn& c : balconyColumns(plan)) {
    const float tall = static_cast<float>(c.count - 1) * c.step + kBalconyHeight;
    const glm::vec2 middle = c.at + c.out * (kBalconyDepth / 2);
    const glm::vec2 across = glm::abs(c.along) * c.width + glm::abs(c.out) * kBalconyDepth;
    solids.addBox({.center = {middle.x, c.lowest + tall / 2, middle.y}, .size = {across.x, tall, across.y}});
  }
  // The whole building belongs to the tile its centre is in, even where it overhangs the edge.
  Tile& tile = tileAt(centre);
  addBuilding(tile.walls, tile.roofs, plan, decor, {keepClear.data(), keepClear.size()}, &signs);
}

void Builder::tree(glm::vec2 at) {
  addTree(tileAt(at).trees, at, city_map::kKerb, decor);
  // Only the trunk is solid, 0.4 m square and up to 2.8 m; the crown gets no collider.
  solids.addBox({.center = {at.x, 1.4f, at.y}, .size = {0.4f, 2.8f, 0.4f}});
}

void Builder::lamp(glm::vec2 at, glm::vec2 towards) {
  addLamp({tileAt(at).props, glows, pools}, at, towards, city_map::kKerb);
}

void Builder::car(glm::vec2 at, bool alongX) {
  const glm::vec3 size = alongX ? glm::vec3(4.2f, 1.1f, 1.9f) : glm::vec3(1.9f, 1.1f, 4.2f);
  solids.addBox({.center = {at.x, 0.85f, at.y}, .size = size});
  // One draw from the generator picks the colour, the kind of car and which way it is parked.
  const uint32_t pick = random();
  constexpr models::CarBody kKinds[] = {models::CarBody::Saloon, models::CarBody::Hatchback,
                                        models::CarBody::Saloon, models::CarBody::Van,
                                        models::CarBody::Taxi,   models::CarBody::Hatchback};
  const models::CarBody kind = kKinds[(pick / 4) % std::size(kKinds)];
  const std::vector<glm::vec3>& colours = models::streetCarColours();
  const glm::vec3 colour =
      kind == models::CarBody::Taxi ? models::kTaxiYellow : colours[pick % colours.size()];
  const float yaw = (alongX ? 90.0f : 0.0f) + ((pick >> 8) & 1 ? 180.0f : 0.0f);
  const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
  const models::CarModel& model = models::carModel(kind);
  const models::CarMaterials& looks = models::carMaterials();
  const glm::vec3 ground(at.x, 0, at.y);
  // The body and its cabin give the car's shadow; the wheels and bumpers
  // under it would only add to the shadow map's work, and far off they are
  // a few pixels the body's dark underside stands in for.
  constexpr float kDetailReach = 60;
  // All rows must have the same element types for the list to compile, hence 0.0f and not 0. Each
  // piece gets the same place and turn, so the parts stay together.
  for (const auto& [name, mesh, material, shadow, reach] :
       {std::tuple{"Car", &model.body, &models::carPaint(colour), Shadow::Cast, 0.0f},
        std::tuple{"CarGlass", &model.glass, &looks.glass, Shadow::Cast, 0.0f},
        std::tuple{"CarTrim", &model.trim, &looks.trim, Shadow::None, kDetailReach},
        std::tuple{"CarWheels", &model.wheels, &looks.trim, Shadow::None, kDetailReach},
        std::tuple{"CarLights", &model.lights, &looks.lights, Shadow::None, kDetailReach}})
    piece(name, *mesh, *material, ground, glm::vec3(1), shadow, reach).transform().localRotation = turn;
}

void Builder::finish() {
  const auto add = [&](const char* name, const CityMesh& mesh, const MaterialPtr& material,
                       Shadow shadow = Shadow::Cast) {
    if (!mesh.empty()) piece(name, mesh.build(), material, {0, 0, 0}, glm::vec3(1), shadow);
  };
  // Runs once all buildings have handed in their boards, and before the walls are built into
  // meshes.
  signs.letter(signSeed);
  // Trees and props share a material but stay apart because shadows are set per object, and of the
  // tile's meshes only walls and trees cast them.
  for (const auto& [key, tile] : tiles) {
    add("Buildings", tile.walls, paints.facades);
    add("Trees", tile.trees, paints.props);
    add("CityProps", tile.props, paints.props, Shadow::None);
    add("Roofs", tile.roofs, paints.props, Shadow::None);
  }
  add("StreetLights", glows, paints.lampGlow);
  add("LightPools", pools, paints.lightPool);
  // Emptied so that another finish() draws only what was added since, not the same pieces twice.
  tiles.clear();
  glows = {};
  pools = {};
}

}  // namespace city
