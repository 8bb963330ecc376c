#include "content/city/city_parts.h"

#include <iterator>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "content/city/city_map.h"
#include "content/models/car_model.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"

namespace city {

namespace {

// Facade textures: rows of windows on a wall colour; a few textures keep draw calls low.
std::shared_ptr<sky::Texture> facade(glm::vec4 wall, glm::vec4 window, uint32_t seed) {
  constexpr int kSize = 64;
  std::vector<uint8_t> pixels(size_t{kSize} * kSize * 4);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> light(0.0f, 1.0f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool pane = (x % 8) >= 2 && (x % 8) <= 5 && (y % 8) >= 2 && (y % 8) <= 5;
      glm::vec4 c = wall * (0.92f + 0.08f * light(random));
      if (pane) c = window * (0.7f + 0.5f * light(random));
      for (int k = 0; k < 4; ++k)
        pixels[(y * kSize + x) * 4 + k] = static_cast<uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255);
    }
  return sky::Texture::fromPixels(kSize, kSize, std::move(pixels));
}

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
      const int x1 = (x0 + 1) % kCells, y1 = (y0 + 1) % kCells;
      const float tx = glm::smoothstep(0.0f, 1.0f, fx - x0), ty = glm::smoothstep(0.0f, 1.0f, fy - y0);
      const float patch =
          glm::mix(glm::mix(wear[y0][x0], wear[y0][x1], tx), glm::mix(wear[y1][x0], wear[y1][x1], tx), ty);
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
  const glm::vec4 glass{0.45f, 0.6f, 0.75f, 1};
  const glm::vec4 walls[] = {{0.72f, 0.7f, 0.66f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.62f, 0.42f, 0.34f, 1},
                             {0.4f, 0.45f, 0.5f, 1},  {0.78f, 0.74f, 0.6f, 1},  {0.35f, 0.4f, 0.38f, 1}};
  uint32_t seed = 1;
  for (const glm::vec4& wall : walls)
    p.facades.push_back(sky::Material::make({1, 1, 1, 1}, facade(wall, glass, seed++)));
  p.asphalt = sky::Material::make({0.17f, 0.175f, 0.19f, 1}, asphalt(3));
  p.pavement =
      sky::Material::make({0.6f, 0.6f, 0.58f, 1},
                          sky::Texture::checker(64, 8, {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.85f, 0.85f, 1}));
  p.kerb = sky::Material::make({0.8f, 0.79f, 0.76f, 1});
  p.concrete = sky::Material::make({0.68f, 0.67f, 0.64f, 1});
  p.roof = sky::Material::make({0.42f, 0.42f, 0.44f, 1});
  p.paint = sky::Material::make({0.92f, 0.92f, 0.9f, 1});
  p.lampPost = sky::Material::make({0.2f, 0.22f, 0.24f, 1});
  p.lampGlow = sky::Material::make({1.0f, 0.92f, 0.7f, 1});
  p.lampGlow->unlit = true;
  p.trunk = sky::Material::make({0.4f, 0.28f, 0.18f, 1});
  p.leaves = sky::Material::make({0.25f, 0.5f, 0.22f, 1});
  p.tyre = sky::Material::make({0.08f, 0.08f, 0.08f, 1});
  p.water = sky::Material::make({0.3f, 0.5f, 0.7f, 1});
  for (const glm::vec4 paint : {glm::vec4(0.75f, 0.1f, 0.1f, 1), glm::vec4(0.1f, 0.3f, 0.7f, 1),
                                glm::vec4(0.9f, 0.8f, 0.2f, 1), glm::vec4(0.85f, 0.85f, 0.88f, 1)})
    p.carPaint.push_back(sky::Material::make(paint));
  return p;
}

}  // namespace

const Palette& palette() {
  static const Palette made = makePalette();
  return made;
}

const MaterialPtr& Builder::anyFacade() { return paints.facades[random() % paints.facades.size()]; }

sky::GameObject& Builder::piece(const char* name, const std::shared_ptr<sky::Mesh>& mesh,
                                MaterialPtr material, glm::vec3 centre, glm::vec3 size) {
  sky::GameObject& o = scene.create(name, &root);
  o.transform().localPosition = centre;
  o.transform().localScale = size;
  o.add<sky::MeshRenderer>(sky::MeshRenderer::Settings{.mesh = mesh, .material = std::move(material)});
  return o;
}

void Builder::solid(const char* name, MaterialPtr material, glm::vec3 centre, glm::vec3 size) {
  piece(name, box, std::move(material), centre, size);
  solids.addBox({.center = centre, .size = size});
}

void Builder::building(MaterialPtr facade, glm::vec2 centre, glm::vec2 footprint, float height) {
  const float top = city_map::kKerb + height;
  solid("Building", std::move(facade), {centre.x, top - height / 2, centre.y},
        {footprint.x, height, footprint.y});
  // The roof is tar, not windows: a slab over the top of the walls, standing a
  // hair above them so that the two never flicker.
  constexpr float kSlab = 0.3f, kLip = 0.06f, kRise = 0.01f;
  piece("Roof", box, paints.roof, {centre.x, top + kRise - kSlab / 2, centre.y},
        {footprint.x + kLip, kSlab, footprint.y + kLip});
}

void Builder::tree(glm::vec2 at) {
  piece("Trunk", cylinder, paints.trunk, {at.x, 1.4f, at.y}, {0.35f, 2.8f, 0.35f});
  piece("Leaves", sphere, paints.leaves, {at.x, 3.6f, at.y}, glm::vec3(2.6f));
  solids.addBox({.center = {at.x, 1.4f, at.y}, .size = {0.4f, 2.8f, 0.4f}});
}

void Builder::lamp(glm::vec2 at) {
  piece("LampPost", cylinder, paints.lampPost, {at.x, 2.5f, at.y}, {0.18f, 5.0f, 0.18f});
  piece("LampLight", sphere, paints.lampGlow, {at.x, 5.1f, at.y}, glm::vec3(0.55f));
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
  for (const auto& [name, mesh, material] :
       {std::tuple{"Car", &model.body, &models::carPaint(colour)},
        std::tuple{"CarGlass", &model.glass, &looks.glass}, std::tuple{"CarTrim", &model.trim, &looks.trim},
        std::tuple{"CarLights", &model.lights, &looks.lights}})
    piece(name, *mesh, *material, ground, glm::vec3(1)).transform().localRotation = turn;
}

}  // namespace city
