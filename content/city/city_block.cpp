#include "content/city/city_block.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

#include "content/city/city_map.h"
#include "content/city/city_parts.h"
#include "content/city/landmarks.h"
#include "content/city/streets.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/static_box_set.h"
#include "platform/render/mesh_renderer.h"

namespace {

using city_map::kBlockSize;
using city_map::kPitch;

// Parked cars keep clear of the places on the streets.
bool nearStreetPlace(glm::vec2 at) {
  for (const city_map::Place& place : city_map::places())
    if (glm::distance(at, glm::vec2(place.position.x, place.position.z)) < 7.0f) return true;
  return false;
}

void ordinaryBlock(city::Builder& b, glm::vec2 centre) {
  const float roll = b.between(0, 1);
  if (roll < 0.12f) {  // a small park
    for (const glm::vec2 at : {glm::vec2(-3, -3), glm::vec2(3, -3), glm::vec2(-3, 3), glm::vec2(3, 3)})
      b.tree(centre + at);
    return;
  }
  const auto height = [&] { return b.between(8, 20) * (b.between(0, 1) < 0.25f ? 2.2f : 1.0f); };
  if (roll < 0.45f) {  // two buildings side by side
    const bool alongX = b.between(0, 1) < 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
      const glm::vec2 offset = alongX ? glm::vec2(side * 2.6f, 0) : glm::vec2(0, side * 2.6f);
      const glm::vec2 size =
          alongX ? glm::vec2(4.6f, b.between(7.5f, 9.5f)) : glm::vec2(b.between(7.5f, 9.5f), 4.6f);
      b.building(b.anyFacade(), centre + offset, size, height());
    }
    return;
  }
  b.building(b.anyFacade(), centre, {b.between(7.5f, 9.5f), b.between(7.5f, 9.5f)}, height());
}

}  // namespace

float cityHalfExtent(const CityBlockSetup& s) {
  return (static_cast<float>(std::max(s.blocksX, s.blocksZ)) * kPitch + city_map::kStreetWidth) / 2;
}

sky::GameObject& buildCityBlock(sky::Scene& scene, const CityBlockSetup& setup, sky::GameObject* parent) {
  std::mt19937 random(setup.seed);
  sky::GameObject& city = scene.create("City", parent);
  auto& solids = city.add<sky::StaticBoxSet>();
  city::Builder b{scene, city, solids, random};
  const bool landmarks = setup.blocksX == city_map::kBlocks && setup.blocksZ == city_map::kBlocks;

  const float half = cityHalfExtent(setup);
  const float ground = half * 2 + 200;  // the streets run on past the ring road
  const city::MidBlockCrossing crossings[] = {
      {{city_map::kPedestrianCrossing.position.x, city_map::kPedestrianCrossing.position.z}, false}};
  city::buildStreets(b, {.blocksX = setup.blocksX,
                         .blocksZ = setup.blocksZ,
                         .ground = ground,
                         .crossings = landmarks ? std::span<const city::MidBlockCrossing>(crossings)
                                                : std::span<const city::MidBlockCrossing>()});
  city.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = {ground, 1, ground}, .center = {0, -0.5f, 0}});

  for (int i = 0; i < setup.blocksX; ++i)
    for (int k = 0; k < setup.blocksZ; ++k) {
      const glm::vec2 centre{(static_cast<float>(i) - (setup.blocksX - 1) / 2.0f) * kPitch,
                             (static_cast<float>(k) - (setup.blocksZ - 1) / 2.0f) * kPitch};
      b.solids.addBox({.center = {centre.x, city_map::kKerb / 2, centre.y},
                       .size = {kBlockSize, city_map::kKerb, kBlockSize}});
      if (!landmarks || !city::buildLandmark(b, i, k)) ordinaryBlock(b, centre);

      // A lamp on a corner (every crossing has one or two), cars parked at the kerb.
      const float edge = kBlockSize / 2 - 0.8f;
      b.lamp(centre + ((i + k) % 2 ? glm::vec2(-edge, -edge) : glm::vec2(edge, edge)));
      const float kerb = kBlockSize / 2 + 1.2f;
      const glm::vec2 south = centre + glm::vec2(b.between(-3, 3), kerb);
      const glm::vec2 east = centre + glm::vec2(kerb, b.between(-3, 3));
      if (b.between(0, 1) < 0.6f && !(landmarks && nearStreetPlace(south))) b.car(south, true);
      if (b.between(0, 1) < 0.4f && !(landmarks && nearStreetPlace(east))) b.car(east, false);
    }
  if (!landmarks) return city;

  sky::GameObject& anchors = scene.create("Places", &city);
  for (const city_map::Place& place : city_map::places()) {
    sky::GameObject& anchor = scene.create(std::string(place.name), &anchors);
    anchor.transform().localPosition = place.position;
    anchor.transform().localRotation = city_map::rotationOf(place);
  }
  return city;
}
