#pragma once
// The people of the city as models: a figure of about 1.75 m standing on its
// origin and facing +Z, with a rounded head (a face you can tell from the
// back of the head), neck, a chest that tapers to the waist, hips, arms with
// hands, legs and shoes. What they wear is an Outfit: the colours, and the
// cut (hair or a cap, a helmet or a balaclava; reflective bands, a belt, a
// long coat, a gun in the right hand). A model is one mesh painted from the
// outfit's swatches, so a crowd dressed alike is drawn in one call; outfits
// of the same cut share the mesh.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace models {

inline constexpr float kPersonHeight = 1.75f;

enum class Headwear { Hair, PeakedCap, Helmet, Balaclava };

struct Cut {
  Headwear head = Headwear::Hair;
  int torsoBands = 0;      // reflective bands round the chest: 0, 1 or 2
  bool limbBands = false;  // and round the forearms and shins
  bool belt = false;
  bool tie = false;
  bool longCoat = false;  // down over the hips, as a fire coat
  bool hood = false;      // a hood down at the back of the neck
  bool gun = false;       // held forward in the right hand
  bool operator==(const Cut&) const = default;
};

struct Outfit {
  glm::vec3 skin{0.86f, 0.66f, 0.52f};
  glm::vec3 hair{0.25f, 0.16f, 0.1f};
  glm::vec3 top{0.5f};  // shirt, coat or hoodie: the colour a person is known by from afar
  glm::vec3 sleeves{0.5f};
  glm::vec3 trousers{0.3f};
  glm::vec3 shoes{0.08f};
  glm::vec3 hands{0.86f, 0.66f, 0.52f};  // skin or gloves
  glm::vec3 headwear{0.5f};              // the cap, helmet or mask
  glm::vec3 trim{0.05f};                 // a cap's band and peak, the belt
  glm::vec3 bands{0.88f, 0.9f, 0.86f};   // reflective tape
  Cut cut{};

  // What shows on top of the head: the hair, or what covers it.
  glm::vec3 crown() const { return cut.head == Headwear::Hair ? hair : headwear; }
};

struct PersonModel {
  std::shared_ptr<sky::Mesh> mesh;
  std::shared_ptr<sky::Material> material;
};

// A new material for the outfit on the (shared) mesh of its cut.
PersonModel makePerson(const Outfit& outfit);

// The mesh of a cut, made on first use and shared after.
std::shared_ptr<sky::Mesh> personMesh(const Cut& cut);

}  // namespace models
