#pragma once
// What stands on the pavements, drawn into merged meshes: trees with a trunk
// and overlapping leaf masses, lamp posts with an arm and a glowing head and
// the pool of light under it, benches, bins, bollards and bus shelters.
// Sizes are in metres; `ground` is the height of the surface each stands on.

#include <random>

#include <glm/glm.hpp>

#include "content/city/city_mesh.h"

namespace city {

// `simple` trees (the far parks) have one leaf mass, coarser.
void addTree(CityMesh& props, glm::vec2 at, float ground, std::mt19937& decor, float scale = 1,
             bool simple = false);

struct LampMeshes {
  CityMesh& props;  // the post, its arm and the housing
  CityMesh& glow;   // the lamp itself, drawn unlit
  CityMesh& pool;   // the light it throws on the ground, added to what lies there
};
// A lamp post at `at` whose arm reaches out towards `towards` (a direction in x, z).
void addLamp(const LampMeshes& meshes, glm::vec2 at, glm::vec2 towards, float ground);

// A bench facing `facing` (a unit direction in x, z).
void addBench(CityMesh& props, glm::vec2 at, glm::vec2 facing, float ground);
void addBin(CityMesh& props, glm::vec2 at, float ground);
void addBollard(CityMesh& props, glm::vec2 at, float ground);
// A bus shelter whose open side faces `facing`.
void addShelter(CityMesh& props, glm::vec2 at, glm::vec2 facing, float ground);

}  // namespace city
