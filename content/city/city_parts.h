#pragma once
// The city's building kit: a few shared materials (so that draw calls stay
// batched) and a builder that places pieces under the city's object and adds
// every solid one to the city's single collider set.
//
// Buildings, roofs, trees and street furniture are not objects of their own:
// the builder gathers them into merged meshes, one set per tile of the city
// (four blocks square), so the whole city draws in a handful of calls and a
// tile out of view is skipped whole. finish() makes those meshes' objects.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "content/city/building_rule.h"
#include "content/city/city_mesh.h"
#include "content/city/street_signs.h"
#include "platform/physics/static_box_set.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace city {

using MaterialPtr = std::shared_ptr<sky::Material>;

struct Palette {
  MaterialPtr facades;  // the facade atlas, glass catching the sun
  MaterialPtr props;    // the props atlas: roofs, clutter, trees, street furniture
  MaterialPtr skyline;  // the far outskirts' walls
  MaterialPtr lampGlow, lightPool;
  MaterialPtr asphalt, pavement, kerb, concrete, paint, lampPost, trunk, water;
  std::vector<MaterialPtr> carPaint;  // red, blue, yellow, white
};

// How a building is kept: landing roofs stay flat and clear, and a
// landmark keeps its facade.
struct BuildingLook {
  bool shops = true;      // shop fronts and doors on the ground storey
  bool flatRoof = false;  // no parapet, nothing standing on it
  bool setback = true;    // a tall one narrows above
  bool varied = false;    // the city's rule may give it another facade and balconies
};

// The merged meshes of one tile of the city.
struct Tile {
  // Only walls and trees cast shadows: roofs and their clutter would shade
  // the roof itself, and the street props a few texels of pavement.
  CityMesh walls, trees, props, roofs;
};

// Made once for the run.
const Palette& palette();

struct Builder {
  sky::Scene& scene;
  sky::GameObject& root;
  sky::StaticBoxSet& solids;
  std::mt19937& random;
  const Palette& paints = palette();
  std::shared_ptr<sky::Mesh> box = sky::Mesh::box();
  std::shared_ptr<sky::Mesh> cylinder = sky::Mesh::cylinder(12);
  std::shared_ptr<sky::Mesh> sphere = sky::Mesh::sphere(12, 8);

  // Looks only (roof clutter, leaves, benches) draw from their own generator, so
  // that what stands where stays the same whatever the looks take.
  std::mt19937 decor{1};
  // Picks each building's looks, and the names on the shops' signs.
  DesignRule designs{1};
  StreetSigns signs{};
  uint32_t signSeed = 1;
  // Where nothing may stand on a roof: the levels' places, (x, z).
  std::vector<glm::vec2> keepClear{};
  std::map<std::pair<int, int>, Tile> tiles{};
  CityMesh glows{}, pools{};

  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
  Facade anyFacade();
  Tile& tileAt(glm::vec2 at);

  // Whether a piece goes into the sun's shadow map. What lies flat on the
  // ground, and what stands past where shadows reach, would only fill it.
  enum class Shadow { Cast, None };
  // Drawn only: markings, lights, leaves.
  // `drawDistance`: metres from the eye past which it is left out, 0 for none.
  sky::GameObject& piece(const char* name, const std::shared_ptr<sky::Mesh>& mesh, MaterialPtr material,
                         glm::vec3 centre, glm::vec3 size, Shadow shadow = Shadow::Cast,
                         float drawDistance = 0.0f);
  // A box drawn and collided with.
  void solid(const char* name, MaterialPtr material, glm::vec3 centre, glm::vec3 size);
  // A building standing on the pavement, its main roof (or its eaves) at kerb + height.
  void building(Facade style, glm::vec2 centre, glm::vec2 footprint, float height, BuildingLook look = {});
  void tree(glm::vec2 at);
  // A lamp whose arm reaches out towards `towards` (x, z).
  void lamp(glm::vec2 at, glm::vec2 towards);
  void car(glm::vec2 at, bool alongX);
  // The signs lettered, and the merged meshes' objects under the root.
  void finish();
};

}  // namespace city
