#pragma once
// The people of the city as models: a figure of about 1.75 m standing on its
// origin and facing +Z, with a rounded head and a face that reads from a
// rooftop away (eyes, brows, nose, mouth, ears), neck, a chest that tapers to
// the waist, hips, arms with hands, legs and shoes. What they wear is an
// Outfit: the colours, and the cut (short or long hair, a cap, a helmet or a
// balaclava; sleeves, a skirt, reflective bands, a belt, a tie, a long coat,
// a gun in the right hand).
//
// A figure comes in pieces that move: the body (hips and chest), the head on
// its neck, and the limbs: an upper arm and a forearm with its hand hanging
// from each shoulder, a thigh and a shin with its shoe from each hip. Every
// limb piece is built round its own joint, hanging straight down, and is the
// same on the left and the right, so one mesh serves both sides: a crowd
// dressed alike is drawn in a call per piece, and outfits of the same cut
// share the meshes.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace models {

inline constexpr float kPersonHeight = 1.75f;

// Where the joints sit: the left shoulder and hip on the body (the figure's
// left is +X; the right side mirrors them), and how far each upper piece
// reaches down to the elbow or the knee.
inline constexpr glm::vec3 kShoulder{0.215f, 1.39f, 0.0f};
inline constexpr float kUpperArm = 0.27f;
inline constexpr glm::vec3 kHip{0.1f, 0.95f, 0.0f};
inline constexpr float kThigh = 0.45f;
inline constexpr glm::vec3 kNeck{0.0f, 1.52f, 0.0f};  // where the head turns
// How far an arm at rest leans out from the body, in degrees.
inline constexpr float kArmSpread = 6.0f;

enum class Headwear { Hair, PeakedCap, Helmet, Balaclava };

struct Cut {
  Headwear head = Headwear::Hair;
  bool longHair = false;      // down to the shoulders at the back
  bool shortSleeves = false;  // bare forearms
  bool skirt = false;         // to the knees, over bare legs or tights
  int torsoBands = 0;         // reflective bands round the chest: 0, 1 or 2
  bool limbBands = false;     // and round the forearms and shins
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
  glm::vec3 trousers{0.3f};             // or the skirt
  glm::vec3 legs{0.86f, 0.66f, 0.52f};  // what shows under a skirt
  glm::vec3 shoes{0.08f};
  glm::vec3 hands{0.86f, 0.66f, 0.52f};  // skin or gloves
  glm::vec3 headwear{0.5f};              // the cap, helmet or mask
  glm::vec3 trim{0.05f};                 // a cap's band and peak, the belt
  glm::vec3 bands{0.88f, 0.9f, 0.86f};   // reflective tape
  Cut cut{};

  // What shows on top of the head: the hair, or what covers it.
  glm::vec3 crown() const { return cut.head == Headwear::Hair ? hair : headwear; }
};

// The pieces of a cut. `gunArm` (only with a gun) is the whole right arm
// holding the gun forward, in place of that side's upper arm and forearm.
struct PersonMeshes {
  std::shared_ptr<sky::Mesh> body, head, upperArm, forearm, thigh, shin, gunArm;
};

struct PersonModel {
  PersonMeshes meshes;
  std::shared_ptr<sky::Material> material;
};

// A new material for the outfit on the (shared) meshes of its cut.
PersonModel makePerson(const Outfit& outfit);

// The meshes of a cut, made on first use and shared after.
const PersonMeshes& personMeshes(const Cut& cut);

}  // namespace models
