/*
 * Builds the grid city in one pass over its blocks. A Builder carries the shared state: the
 * layout's generator, a separate one for decoration, the collider set, and the meshes that
 * geometry is gathered into. Streets and ground come first, then each block gets a landmark or an
 * ordinary layout, its lamp and perhaps parked cars. The gathered meshes become scene objects only
 * in finish(), so that call has to follow everything that adds to them.
 */
#include "content/city/city_block.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

#include "content/city/city_map.h"
#include "content/city/city_parts.h"
#include "content/city/landmarks.h"
#include "content/city/outskirts.h"
#include "content/city/street_furniture.h"
#include "content/city/streets.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/static_box_set.h"
#include "platform/render/mesh_renderer.h"

namespace {

using city_map::kBlockSize;
using city_map::kPitch;

// Parked cars keep clear of the places on the streets.
bool nearStreetPlace(glm::vec2 at) {
  // Compares x and z only, so a place up on a roof keeps the street below it clear as well.
  for (const city_map::Place& place : city_map::places())
    if (glm::distance(at, glm::vec2(place.position.x, place.position.z)) < 7.0f) return true;
  return false;
}

// Benches, bins, bollards and now and then a bus shelter along the kerbs of
// an ordinary block, kept off its lamp's corner and away from the places.
void furnish(city::Builder& b, glm::vec2 centre, bool landmarks) {
  // Rolls come from the decoration generator, which also picks roofs in Builder::building, so one
  // roll more or less here can change the roofs of later blocks.
  std::mt19937& decor = b.decor;
  const auto roll = [&] { return std::uniform_real_distribution<float>(0, 1)(decor); };
  // 5.25 m from the centre: a lone building's wall reaches 4.75 m at most and a pair's outer walls
  // 4.9 m.
  constexpr float kIn = kBlockSize / 2 - 0.75f;  // along the kerb, clear of the buildings
  city::CityMesh& props = b.tileAt(centre).props;
  for (const glm::vec2 out : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)}) {
    const glm::vec2 along{out.y, -out.x};
    const glm::vec2 edge = centre + out * kIn;
    if (landmarks && nearStreetPlace(edge)) continue;
    const float pick = roll();
    if (pick < 0.12f) {
      city::addShelter(props, edge + out * 0.05f + along * 1.0f, -out, city_map::kKerb);
    } else if (pick < 0.55f) {
      city::addBench(props, edge + along * -1.5f, -out, city_map::kKerb);
      city::addBin(props, edge + along * 0.3f, city_map::kKerb);
    } else if (pick < 0.75f) {
      city::addBin(props, edge + along * (roll() * 4 - 2), city_map::kKerb);
    }
  }
  // Bollards guard the two corners the lamp leaves free.
  for (const glm::vec2 corner : {glm::vec2(-1, 1), glm::vec2(1, -1)})
    if (roll() < 0.5f)
      for (const float step : {0.0f, 1.1f})
        city::addBollard(props, centre + corner * (kIn + 0.2f) - glm::vec2(corner.x, 0) * (1.2f + step),
                         city_map::kKerb);
}

// One roll picks the layout: below 0.12 a park, below 0.45 a pair of buildings, otherwise a single
// one, which makes 12%, 33% and 55%.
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
      // Each building is 4.6 m wide and centred 2.6 m out, so it runs from 0.3 to 4.9 m and leaves
      // a 0.6 m gap between the two.
      const glm::vec2 offset = alongX ? glm::vec2(side * 2.6f, 0) : glm::vec2(0, side * 2.6f);
      const glm::vec2 size =
          alongX ? glm::vec2(4.6f, b.between(7.5f, 9.5f)) : glm::vec2(b.between(7.5f, 9.5f), 4.6f);
      b.building(b.anyFacade(), centre + offset, size, height(), {.varied = true});
    }
    return;
  }
  b.building(b.anyFacade(), centre, {b.between(7.5f, 9.5f), b.between(7.5f, 9.5f)}, height(),
             {.varied = true});
}

}  // namespace

// The longer side counts for both axes, so the extent is square; 8 blocks give (8 * 19 + 7) / 2 =
// 79.5 m.
float cityHalfExtent(const CityBlockSetup& s) {
  return (static_cast<float>(std::max(s.blocksX, s.blocksZ)) * kPitch + city_map::kStreetWidth) / 2;
}

sky::GameObject& buildCityBlock(sky::Scene& scene, const CityBlockSetup& setup, sky::GameObject* parent) {
  const auto started = std::chrono::steady_clock::now();
  std::mt19937 random(setup.seed);
  sky::GameObject& city = scene.create("City", parent);
  auto& solids = city.add<sky::StaticBoxSet>();
  city::Builder b{scene, city, solids, random};
  // Each stream gets its own seed from the one in the setup, so extra decoration draws leave the
  // layout's generator where it was. The products may wrap, which unsigned arithmetic allows.
  b.decor.seed(setup.seed * 7919u + 17u);
  b.designs = city::DesignRule(setup.seed * 104729u + 31u);
  b.signSeed = setup.seed * 6271u + 5u;
  // The places are computed for a grid of kBlocks; in another size the same block numbers lie
  // elsewhere, so landmarks, keep-clear spots and anchors are left out.
  const bool landmarks = setup.blocksX == city_map::kBlocks && setup.blocksZ == city_map::kBlocks;
  // Filled before any building goes up, because Builder::building hands the list on to keep roof
  // clutter off these spots.
  if (landmarks)
    for (const city_map::Place& place : city_map::places())
      b.keepClear.push_back({place.position.x, place.position.z});

  const float half = cityHalfExtent(setup);
  const float ground = half * 2 + 200;  // what the robot stands on past the ring road
  const city::MidBlockCrossing crossings[] = {
      {{city_map::kPedestrianCrossing.position.x, city_map::kPedestrianCrossing.position.z}, false}};
  city::buildStreets(b, {.blocksX = setup.blocksX,
                         .blocksZ = setup.blocksZ,
                         .ground = city::kOutskirtsReach * 4,  // the streets run on into the haze
                         .crossings = landmarks ? std::span<const city::MidBlockCrossing>(crossings)
                                                : std::span<const city::MidBlockCrossing>()});
  city.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = {ground, 1, ground}, .center = {0, -0.5f, 0}});

  for (int i = 0; i < setup.blocksX; ++i)
    for (int k = 0; k < setup.blocksZ; ++k) {
      // Matches city_map::blockCentre on the default grid: block 0 at (0 - 3.5) * 19 = -66.5 m,
      // block 7 at +66.5 m.
      const glm::vec2 centre{(static_cast<float>(i) - (setup.blocksX - 1) / 2.0f) * kPitch,
                             (static_cast<float>(k) - (setup.blocksZ - 1) / 2.0f) * kPitch};
      b.solids.addBox({.center = {centre.x, city_map::kKerb / 2, centre.y},
                       .size = {kBlockSize, city_map::kKerb, kBlockSize}});
      if (!landmarks || !city::buildLandmark(b, i, k)) {
        ordinaryBlock(b, centre);
        furnish(b, centre, landmarks);
      }

      // A lamp on a corner (every crossing has one or two), its arm out over
      // the crossing; cars parked at the kerb.
      const float edge = kBlockSize / 2 - 0.8f;
      const glm::vec2 corner = (i + k) % 2 ? glm::vec2(-1, -1) : glm::vec2(1, 1);
      b.lamp(centre + corner * edge, corner);
      const float kerb = kBlockSize / 2 + 1.2f;
      const glm::vec2 south = centre + glm::vec2(b.between(-3, 3), kerb);
      const glm::vec2 east = centre + glm::vec2(kerb, b.between(-3, 3));
      // The roll precedes the place test, so it is drawn either way; a car that is placed takes
      // one more draw in Builder::car.
      if (b.between(0, 1) < 0.6f && !(landmarks && nearStreetPlace(south))) b.car(south, true);
      if (b.between(0, 1) < 0.4f && !(landmarks && nearStreetPlace(east))) b.car(east, false);
    }
  if (landmarks) city::buildOutskirts(b, half);
  b.finish();
  sky::log::info(
      "City of {} x {} blocks built in {:.1f} ms", setup.blocksX, setup.blocksZ,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  if (!landmarks) return city;

  // Anchors hang under the city with local positions, so they follow it when it has a parent.
  sky::GameObject& anchors = scene.create("Places", &city);
  for (const city_map::Place& place : city_map::places()) {
    sky::GameObject& anchor = scene.create(std::string(place.name), &anchors);
    anchor.transform().localPosition = place.position;
    anchor.transform().localRotation = city_map::rotationOf(place);
  }
  return city;
}
