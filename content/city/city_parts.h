#pragma once
// The city's building kit: a few shared materials (so that draw calls stay
// batched) and a builder that places pieces under the city's object and adds
// every solid one to the city's single collider set.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/static_box_set.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace city {

using MaterialPtr = std::shared_ptr<sky::Material>;

struct Palette {
  std::vector<MaterialPtr> facades;  // window rows on six wall colours, the last two the darkest
  MaterialPtr asphalt, pavement, kerb, concrete, roof, paint, lampPost, lampGlow, trunk, leaves, tyre, water;
  std::vector<MaterialPtr> carPaint;  // red, blue, yellow, white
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

  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
  const MaterialPtr& anyFacade();

  // Drawn only: markings, lights, leaves.
  sky::GameObject& piece(const char* name, const std::shared_ptr<sky::Mesh>& mesh, MaterialPtr material,
                         glm::vec3 centre, glm::vec3 size);
  // A box drawn and collided with.
  void solid(const char* name, MaterialPtr material, glm::vec3 centre, glm::vec3 size);
  // A building standing on the pavement, its flat roof at kerb + height.
  void building(MaterialPtr facade, glm::vec2 centre, glm::vec2 footprint, float height);
  void tree(glm::vec2 at);
  void lamp(glm::vec2 at);
  void car(glm::vec2 at, bool alongX);
};

}  // namespace city
