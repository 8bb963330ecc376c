/*
 * Lays out a grid of square blocks under one root object, with colliders for the ground,
 * pavements, buildings, tree trunks and car bodies. The palette is made on the first call and
 * reused by later ones; a builder then places each shape through piece(), or through solid() when
 * the drawn box must also block. One seeded generator feeds every random choice, so the order of
 * the draws is part of the layout: an extra draw or a changed chance can alter everything built
 * after it.
 */
#include "content/city_block.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/static_box_set.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"

namespace {

using MaterialPtr = std::shared_ptr<sky::Material>;

struct Palette {
  std::vector<MaterialPtr> facades;
  MaterialPtr asphalt, pavement, lampPost, lampGlow, trunk, leaves, tyre;
  std::vector<MaterialPtr> carPaint;
};

// Facade textures: rows of windows on a wall colour; a few textures keep draw calls low.
std::shared_ptr<sky::Texture> facade(glm::vec4 wall, glm::vec4 window, uint32_t seed) {
  constexpr int kSize = 64;
  std::vector<uint8_t> pixels(size_t{kSize} * kSize * 4);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> light(0.0f, 1.0f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Each 8 by 8 cell holds one pane at pixels 2 to 5, so 64 pixels give eight windows each
      // way; x = 10 has remainder 2 and starts the second pane.
      const bool pane = (x % 8) >= 2 && (x % 8) <= 5 && (y % 8) >= 2 && (y % 8) <= 5;
      glm::vec4 c = wall * (0.92f + 0.08f * light(random));
      if (pane) c = window * (0.7f + 0.5f * light(random));
      // The pane factor goes up to 1.2, so a channel of 1 could come to 306, too large for a byte;
      // the clamp holds it at 255.
      for (int k = 0; k < 4; ++k)
        pixels[(y * kSize + x) * 4 + k] = static_cast<uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255);
    }
  return sky::Texture::fromPixels(kSize, kSize, std::move(pixels));
}

Palette makePalette() {
  Palette p;
  const glm::vec4 glass{0.45f, 0.6f, 0.75f, 1};
  const glm::vec4 walls[] = {{0.72f, 0.7f, 0.66f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.62f, 0.42f, 0.34f, 1},
                             {0.4f, 0.45f, 0.5f, 1},  {0.78f, 0.74f, 0.6f, 1},  {0.35f, 0.4f, 0.38f, 1}};
  // Each wall takes the next seed, 1 to 6, so the speckle differs from facade to facade but does
  // not depend on the city's own seed.
  uint32_t seed = 1;
  for (const glm::vec4& wall : walls)
    p.facades.push_back(sky::Material::make({1, 1, 1, 1}, facade(wall, glass, seed++)));
  p.asphalt = sky::Material::make({0.22f, 0.23f, 0.25f, 1},
                                  sky::Texture::noise(64, 8, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 1}, 3));
  p.pavement =
      sky::Material::make({0.6f, 0.6f, 0.58f, 1},
                          sky::Texture::checker(64, 8, {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.85f, 0.85f, 1}));
  p.lampPost = sky::Material::make({0.2f, 0.22f, 0.24f, 1});
  p.lampGlow = sky::Material::make({1.0f, 0.92f, 0.7f, 1});
  p.lampGlow->unlit = true;
  p.trunk = sky::Material::make({0.4f, 0.28f, 0.18f, 1});
  p.leaves = sky::Material::make({0.25f, 0.5f, 0.22f, 1});
  p.tyre = sky::Material::make({0.08f, 0.08f, 0.08f, 1});
  for (const glm::vec4 paint : {glm::vec4(0.75f, 0.1f, 0.1f, 1), glm::vec4(0.1f, 0.3f, 0.7f, 1),
                                glm::vec4(0.9f, 0.8f, 0.2f, 1), glm::vec4(0.85f, 0.85f, 0.88f, 1)})
    p.carPaint.push_back(sky::Material::make(paint));
  return p;
}

// A shape drawn at a place, with the size it takes by its scale.
sky::GameObject& piece(sky::Scene& scene, const char* name, sky::GameObject& parent,
                       std::shared_ptr<sky::Mesh> mesh, MaterialPtr material, glm::vec3 at, glm::vec3 size) {
  sky::GameObject& o = scene.create(name, &parent);
  o.transform().localPosition = at;
  o.transform().localScale = size;
  o.add<sky::MeshRenderer>(
      sky::MeshRenderer::Settings{.mesh = std::move(mesh), .material = std::move(material)});
  return o;
}

// Holds references to the scene, root, palette, boxes and generator, so it must not outlive them.
// The three meshes are made once per builder and shared by its pieces, which get their size from
// their scale.
struct Builder {
  sky::Scene& scene;
  sky::GameObject& root;
  const Palette& palette;
  sky::StaticBoxSet& solids;
  std::mt19937& random;
  std::shared_ptr<sky::Mesh> box = sky::Mesh::box();
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(12);
  std::shared_ptr<sky::Mesh> sphere = sky::Mesh::sphere(12, 8);

  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }

  // The box goes into the root's one set and not onto the drawn piece, so moving the piece later
  // would leave its collider behind.
  void solid(const char* name, MaterialPtr material, glm::vec3 centre, glm::vec3 size) {
    piece(scene, name, root, box, std::move(material), centre, size);
    solids.addBox({.center = centre, .size = size});
  }

  // The height is 8 to 20, or 24 to 60 for the one in four or so that is tripled. Adding 0.2 to
  // half the height rests the base on top of the pavement. A footprint of 12 gives sides of 8.4 to
  // 11.4.
  void building(glm::vec2 lot, float footprint) {
    const float height = between(8, 20) * (between(0, 1) < 0.25f ? 3.0f : 1.0f);
    const float w = footprint * between(0.7f, 0.95f), d = footprint * between(0.7f, 0.95f);
    const auto& facades = palette.facades;
    solid("Building", facades[random() % facades.size()], {lot.x, height / 2 + 0.2f, lot.y}, {w, height, d});
  }

  // Just the trunk gets a collider, a little wider than it is drawn; the leaves are for show.
  void tree(glm::vec2 at) {
    piece(scene, "Trunk", root, cylinder, palette.trunk, {at.x, 1.4f, at.y}, {0.35f, 2.8f, 0.35f});
    piece(scene, "Leaves", root, sphere, palette.leaves, {at.x, 3.6f, at.y}, glm::vec3(2.6f));
    solids.addBox({.center = {at.x, 1.4f, at.y}, .size = {0.4f, 2.8f, 0.4f}});
  }

  void lamp(glm::vec2 at) {
    piece(scene, "LampPost", root, cylinder, palette.lampPost, {at.x, 2.5f, at.y}, {0.18f, 5.0f, 0.18f});
    piece(scene, "LampLight", root, sphere, palette.lampGlow, {at.x, 5.1f, at.y}, glm::vec3(0.55f));
  }

  // The body spans heights 0.3 to 1.4 and the cabin 1.4 to 2.1, so the two meet without a gap; the
  // cabin has no collider. Direction is set by swapping length and width, not by turning the
  // object, because the box is given just a centre and a size.
  void car(glm::vec2 at, bool alongX) {
    const glm::vec3 size = alongX ? glm::vec3(4.2f, 1.1f, 1.9f) : glm::vec3(1.9f, 1.1f, 4.2f);
    const MaterialPtr& paint = palette.carPaint[random() % palette.carPaint.size()];
    solid("Car", paint, {at.x, 0.85f, at.y}, size);
    const glm::vec3 cabin = alongX ? glm::vec3(2.2f, 0.7f, 1.7f) : glm::vec3(1.7f, 0.7f, 2.2f);
    piece(scene, "CarCabin", root, box, paint, {at.x, 1.75f, at.y}, cabin);
  }
};

}  // namespace

// The longer side of the grid counts, and one street more than there are blocks, so both outer
// edges have a street. The default set-up gives (5 * 44 + 14) / 2 = 117.
float cityHalfExtent(const CityBlockSetup& s) {
  return (std::max(s.blocksX, s.blocksZ) * (s.blockSize + s.streetWidth) + s.streetWidth) / 2;
}

sky::GameObject& buildCityBlock(sky::Scene& scene, const CityBlockSetup& setup) {
  static const Palette palette = makePalette();
  std::mt19937 random(setup.seed);
  sky::GameObject& city = scene.create("City");
  auto& solids = city.add<sky::StaticBoxSet>();
  Builder b{scene, city, palette, solids, random};

  const float pitch = setup.blockSize + setup.streetWidth;
  const float half = cityHalfExtent(setup);
  const float ground = half * 2 + 200;  // the streets run on past the last block
  piece(scene, "Streets", city, sky::Mesh::plane(1), palette.asphalt, {0, 0, 0}, {ground, 1, ground});
  // One unit thick and centred half a unit down, so the top face lies at y = 0, level with the
  // drawn asphalt.
  city.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = {ground, 1, ground}, .center = {0, -0.5f, 0}});

  for (int i = 0; i < setup.blocksX; ++i)
    for (int k = 0; k < setup.blocksZ; ++k) {
      // Dividing by 2.0f keeps the half step that an even count needs: at a pitch of 44, five
      // blocks run from -88 to 88 and four from -66 to 66.
      const glm::vec2 centre{(i - (setup.blocksX - 1) / 2.0f) * pitch,
                             (k - (setup.blocksZ - 1) / 2.0f) * pitch};
      b.solid("Pavement", palette.pavement, {centre.x, 0.1f, centre.y},
              {setup.blockSize, 0.2f, setup.blockSize});
      const float lot = setup.blockSize / 2;
      for (int lx = 0; lx < 2; ++lx)
        for (int lz = 0; lz < 2; ++lz) {
          const glm::vec2 at = centre + glm::vec2((lx - 0.5f) * lot, (lz - 0.5f) * lot);
          if (b.between(0, 1) < 0.15f)
            b.tree(at);  // a small park instead of a building
          else
            b.building(at, lot - 3);
        }
      // Lamps on the corners, cars parked along the streets.
      const float edge = setup.blockSize / 2 - 0.8f;
      for (const glm::vec2 corner :
           {glm::vec2(-edge, -edge), glm::vec2(edge, -edge), glm::vec2(-edge, edge), glm::vec2(edge, edge)})
        b.lamp(centre + corner);
      // The car stands 2.5 beyond the pavement's edge, out in the street: 17.5 from the centre of
      // a block of 30, its width covering 16.55 to 18.45.
      if (b.between(0, 1) < 0.6f)
        b.car(centre + glm::vec2(b.between(-8, 8), setup.blockSize / 2 + 2.5f), true);
      if (b.between(0, 1) < 0.4f)
        b.car(centre + glm::vec2(setup.blockSize / 2 + 2.5f, b.between(-8, 8)), false);
    }
  return city;
}
