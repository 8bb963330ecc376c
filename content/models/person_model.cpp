#include "content/models/person_model.h"

#include <deque>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/models/shape_builder.h"
#include "content/models/swatches.h"

namespace models {

namespace {

enum Swatch {
  Skin,
  Hair,
  Top,
  Sleeves,
  Trousers,
  Shoes,
  Hands,
  Headgear,
  Trim,
  Bands,
  Eyes,
  Metal,
  EyeWhites,
  Lips,
  Legs
};

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kDown{0, -1, 0};
constexpr float kForearm = 0.25f;  // elbow to wrist
constexpr float kShin = 0.45f;     // knee to ankle

// The head is built where it sits on the neck, then moved to hang from it.
glm::vec3 onHead(glm::vec3 p) { return p - kNeck; }

// Builds the pieces of one cut, each round its own joint.
class Figure {
 public:
  explicit Figure(const Cut& cut) : cut_(cut) {}

  PersonMeshes build() {
    PersonMeshes m;
    m.body = piece([this] {
      hips();
      chest();
    });
    m.head = piece([this] { head(); });
    m.upperArm = piece([this] { upperArm(); });
    m.forearm = piece([this] { forearm(); });
    m.thigh = piece([this] { thigh(); });
    m.shin = piece([this] { shin(); });
    if (cut_.gun) m.gunArm = piece([this] { gunArm(); });
    return m;
  }

 private:
  template <class Build>
  std::shared_ptr<sky::Mesh> piece(Build build) {
    shapes::MeshBuilder b;
    b_ = &b;
    build();
    b_ = nullptr;
    return b.build();
  }

  shapes::MeshBuilder& in(Swatch s) { return b_->swatch(swatchUv(s)); }

  // A tapered round piece from one point to another.
  void limb(glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius, int segments = 6) {
    b_->frustum((from + to) / 2.0f, glm::vec2(fromRadius), glm::vec2(toRadius), glm::length(to - from),
                to - from, segments);
  }

  // A ring round a piece hanging straight down from its joint.
  void band(float y, float radius) { limb({0, y + 0.025f, 0}, {0, y - 0.025f, 0}, radius, radius); }

  void thigh() {
    const Swatch cloth = cut_.skirt ? Legs : Trousers;
    in(cloth).ellipsoid({0, 0, 0}, {0.09f, 0.07f, 0.1f}, 6, 3);  // rounds the hip as the leg swings
    limb({0, 0.02f, 0}, {0, -kThigh, 0.005f}, 0.095f, 0.072f);
  }

  void shin() {
    in(cut_.skirt ? Legs : Trousers).ellipsoid({0, 0, 0.005f}, glm::vec3(0.07f), 6, 3);  // the knee
    limb({0, 0.02f, 0}, {0, -kShin + 0.02f, 0}, 0.07f, 0.056f);
    if (cut_.limbBands) {
      in(Bands);
      band(-0.24f, 0.067f);
    }
    in(Shoes).plate({0, -kShin - 0.005f, 0.04f}, {0.11f, 0.09f, 0.27f}, 0.0f, {0.9f, 0.8f});
  }

  void hips() {
    in(Trousers).plate({0, 0.93f, 0}, {0.37f, 0.16f, 0.22f}, 0.0f);
    if (cut_.skirt) b_->frustum({0, 0.74f, 0.005f}, {0.22f, 0.15f}, {0.2f, 0.13f}, 0.3f, kUp, 10);
  }

  void chest() {
    // Broad at the shoulders and narrowing to the waist.
    constexpr float kWaist = 0.97f, kShoulders = 1.43f, kWidth = 0.35f, kDepth = 0.21f;
    const glm::vec2 kTaper{1.3f, 1.1f};
    in(Top).plate({0, (kWaist + kShoulders) / 2, 0}, {kWidth, kShoulders - kWaist, kDepth}, 0.035f, kTaper);
    auto bandAt = [&](float y, float height) {
      const float up = (y - kWaist) / (kShoulders - kWaist);
      const glm::vec2 across = glm::vec2(kWidth, kDepth) * (glm::vec2(1) + (kTaper - glm::vec2(1)) * up);
      b_->plate({0, y, 0}, {across.x + 0.014f, height, across.y + 0.014f}, 0.0f);
    };
    if (cut_.longCoat) in(Top).plate({0, 0.83f, 0}, {0.42f, 0.32f, 0.25f}, 0.04f, {0.9f, 0.92f});
    if (cut_.torsoBands > 0) {
      in(Bands);
      bandAt(1.1f, 0.05f);
      if (cut_.torsoBands > 1) bandAt(1.3f, 0.05f);
      if (cut_.longCoat) b_->plate({0, 0.74f, 0}, {0.43f, 0.05f, 0.262f}, 0.0f);
    }
    if (cut_.belt) {
      in(Trim);
      bandAt(0.995f, 0.055f);
      in(Metal).plate({0, 0.995f, 0.115f}, {0.05f, 0.04f, 0.014f}, 0.0f);
    }
    if (cut_.tie) in(Trousers).plate({0, 1.28f, 0.108f}, {0.045f, 0.24f, 0.012f}, 0.0f, {0.6f, 1});
    if (cut_.hood) in(Top).ellipsoid({0, 1.47f, -0.085f}, {0.15f, 0.075f, 0.09f}, 8, 4);
    in(Skin);
    limb({0, 1.4f, 0}, {0, 1.54f, 0.005f}, 0.05f, 0.046f);  // the neck
  }

  void upperArm() {
    in(Sleeves).ellipsoid({0, -0.01f, 0}, {0.068f, 0.07f, 0.068f}, 6, 3);  // the shoulder
    limb({0, 0, 0}, {0, -kUpperArm, 0}, 0.062f, 0.05f);
  }

  void forearm() {
    in(cut_.shortSleeves ? Skin : Sleeves).ellipsoid({0, 0, 0}, glm::vec3(0.05f), 6, 3);  // the elbow
    limb({0, 0, 0}, {0, -kForearm, 0.01f}, 0.048f, 0.039f);
    if (cut_.limbBands) {
      in(Bands);
      band(-0.18f, 0.045f);
    }
    hand({0, -kForearm, 0.01f}, kDown, false);
  }

  // A palm and the fingers closed over it; holding a gun, turned to the grip.
  void hand(glm::vec3 wrist, glm::vec3 along, bool gripping) {
    in(Hands);
    if (gripping) {
      b_->ellipsoid(wrist + along * 0.06f, {0.036f, 0.046f, 0.065f}, 6, 3);
      return;
    }
    b_->ellipsoid(wrist + along * 0.05f, {0.03f, 0.055f, 0.047f}, 6, 3);
    b_->ellipsoid(wrist + along * 0.1f + glm::vec3(0, 0, 0.008f), {0.026f, 0.036f, 0.04f}, 6, 3);
  }

  // The right arm held forward, the pistol level in its hand.
  void gunArm() {
    const glm::vec3 elbow{-0.015f, -0.23f, 0.1f};
    const glm::vec3 wrist{0.045f, -0.26f, 0.33f};
    in(Sleeves).ellipsoid({0, -0.01f, 0}, {0.068f, 0.07f, 0.068f}, 6, 3);
    limb({0, 0, 0}, elbow, 0.062f, 0.05f);
    limb(elbow, wrist, 0.05f, 0.04f);
    const glm::vec3 along = glm::normalize(wrist - elbow);
    hand(wrist, along, true);
    const glm::vec3 grip = wrist + along * 0.065f;
    in(Metal).plate(grip + glm::vec3(0, 0.055f, 0.07f), {0.045f, 0.075f, 0.26f}, 0.0f);  // the body
    b_->plate(grip + glm::vec3(0, -0.01f, 0.0f), {0.034f, 0.1f, 0.05f}, 0.0f);           // the grip
    b_->plate(grip + glm::vec3(0, -0.02f, 0.1f), {0.03f, 0.09f, 0.04f}, 0.0f);           // the magazine
    b_->cylinder(grip + glm::vec3(0, 0.07f, 0.25f), 0.015f, 0.1f, {0, 0, 1}, 6);         // the barrel
  }

  void head() {
    const glm::vec3 centre{0, 1.635f, 0.01f};
    const glm::vec3 radii{0.09f, 0.115f, 0.105f};
    if (cut_.head == Headwear::Balaclava) {
      // Knitted over the whole head, a slit for the eyes.
      in(Headgear).ellipsoid(onHead(centre + glm::vec3(0, 0.002f, -0.002f)), radii + glm::vec3(0.006f), 8, 5);
      in(Skin).plate(onHead({0, 1.66f, 0.104f}), {0.115f, 0.04f, 0.03f}, 0.0f);
      eyes(0.118f);
      return;
    }
    in(Skin).ellipsoid(onHead(centre), radii, 8, 5);
    for (const float x : {-0.09f, 0.09f})
      b_->ellipsoid(onHead({x, 1.63f, 0.0f}), {0.016f, 0.03f, 0.022f}, 5, 2);
    b_->plate(onHead({0, 1.618f, 0.113f}), {0.032f, 0.05f, 0.04f}, 0.0f, {0.6f, 0.7f});  // the nose
    in(Lips).plate(onHead({0, 1.578f, 0.1f}), {0.05f, 0.014f, 0.02f}, 0.0f);
    eyes(0.102f);
    in(cut_.head == Headwear::Helmet ? Skin : Hair);  // brows; under a helmet's brim, none
    for (const float x : {-0.036f, 0.036f})
      b_->plate(onHead({x, 1.684f, 0.094f}), {0.042f, 0.013f, 0.022f}, 0.0f);
    hair();
    if (cut_.head == Headwear::PeakedCap) {
      in(Headgear).frustum(onHead({0, 1.745f, 0}), {0.098f, 0.112f}, {0.116f, 0.13f}, 0.08f, kUp, 12);
      in(Trim).frustum(onHead({0, 1.72f, 0}), {0.1f, 0.114f}, {0.1f, 0.114f}, 0.03f, kUp, 12);
      b_->plate(onHead({0, 1.703f, 0.135f}), {0.16f, 0.014f, 0.075f}, 0.0f, glm::vec2(1),
                glm::angleAxis(glm::radians(14.0f), glm::vec3(1, 0, 0)));
    } else if (cut_.head == Headwear::Helmet) {
      in(Headgear).ellipsoid(onHead({0, 1.69f, -0.005f}), {0.11f, 0.1f, 0.125f}, 10, 5);
      b_->frustum(onHead({0, 1.685f, -0.015f}), {0.145f, 0.17f}, {0.13f, 0.155f}, 0.02f, kUp,
                  10);  // the brim
    }
  }

  // On top and at the back, clear of the forehead; long hair falls to the
  // shoulders. Under a cap only a crop at the back shows, under a helmet none.
  void hair() {
    if (cut_.head == Headwear::Helmet) return;
    in(Hair);
    if (cut_.head == Headwear::Hair)
      b_->ellipsoid(onHead({0, 1.68f, -0.012f}), {0.097f, 0.088f, 0.106f}, 8, 4);
    b_->ellipsoid(onHead({0, 1.625f, -0.03f}), {0.092f, 0.082f, 0.085f}, 6, 3);
    if (cut_.longHair) b_->ellipsoid(onHead({0, 1.54f, -0.06f}), {0.1f, 0.13f, 0.06f}, 8, 4);
  }

  // Whites with dark pupils, large enough to be seen from a rooftop away.
  void eyes(float z) {
    for (const float x : {-0.034f, 0.034f}) {
      in(EyeWhites).plate(onHead({x, 1.655f, z}), {0.036f, 0.022f, 0.02f}, 0.0f);
      in(Eyes).plate(onHead({x, 1.654f, z + 0.008f}), {0.017f, 0.019f, 0.012f}, 0.0f);
    }
  }

  Cut cut_;
  shapes::MeshBuilder* b_ = nullptr;
};

}  // namespace

const PersonMeshes& personMeshes(const Cut& cut) {
  static std::deque<std::pair<Cut, PersonMeshes>> made;  // keeps what it hands out in place
  for (const auto& [c, meshes] : made)
    if (c == cut) return meshes;
  made.emplace_back(cut, Figure(cut).build());
  return made.back().second;
}

PersonModel makePerson(const Outfit& o) {
  std::vector<glm::vec3> colours(kSwatches, glm::vec3(0.5f));
  colours[Skin] = o.skin;
  colours[Hair] = o.hair;
  colours[Top] = o.top;
  colours[Sleeves] = o.sleeves;
  colours[Trousers] = o.trousers;
  colours[Shoes] = o.shoes;
  colours[Hands] = o.hands;
  colours[Headgear] = o.headwear;
  colours[Trim] = o.trim;
  colours[Bands] = o.bands;
  colours[Eyes] = glm::vec3(0.05f, 0.04f, 0.04f);
  colours[Metal] = glm::vec3(0.16f, 0.17f, 0.19f);
  colours[EyeWhites] = glm::vec3(0.92f, 0.9f, 0.86f);
  colours[Lips] = o.skin * glm::vec3(0.72f, 0.5f, 0.5f);
  colours[Legs] = o.legs;
  return {personMeshes(o.cut), sky::Material::make(glm::vec4(1), swatchTexture(colours))};
}

}  // namespace models
