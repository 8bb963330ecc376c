#include "content/models/person_model.h"

#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/models/shape_builder.h"
#include "content/models/swatches.h"

namespace models {

namespace {

enum Swatch { Skin, Hair, Top, Sleeves, Trousers, Shoes, Hands, Headgear, Trim, Bands, Eyes, Metal };

constexpr glm::vec3 kUp{0, 1, 0};

class Figure {
 public:
  explicit Figure(const Cut& cut) : cut_(cut) {}

  std::shared_ptr<sky::Mesh> build() {
    feetAndLegs();
    body();
    arms();
    head();
    return b_.build();
  }

 private:
  shapes::MeshBuilder& in(Swatch s) { return b_.swatch(swatchUv(s)); }

  // A tapered round piece from one point to another.
  void limb(glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius, int segments = 5) {
    b_.frustum((from + to) / 2.0f, glm::vec2(fromRadius), glm::vec2(toRadius), glm::length(to - from),
               to - from, segments);
  }

  void feetAndLegs() {
    for (const float x : {-0.1f, 0.1f}) {
      in(Shoes).plate({x, 0.045f, 0.04f}, {0.11f, 0.09f, 0.27f}, 0.0f, {0.9f, 0.8f});
      in(Trousers);
      limb({x, 0.07f, 0}, {x, 0.53f, 0}, 0.056f, 0.07f);       // shin
      limb({x, 0.5f, 0}, {x, 0.97f, 0.005f}, 0.072f, 0.095f);  // thigh
      if (cut_.limbBands) {
        in(Bands);
        limb({x, 0.24f, 0}, {x, 0.29f, 0}, 0.066f, 0.068f);
      }
    }
    in(Trousers).plate({0, 0.93f, 0}, {0.37f, 0.16f, 0.22f}, 0.0f);
  }

  void body() {
    // The chest, broad at the shoulders and narrowing to the waist.
    constexpr float kWaist = 0.97f, kShoulders = 1.43f, kWidth = 0.35f, kDepth = 0.21f;
    const glm::vec2 kTaper{1.3f, 1.1f};
    in(Top).plate({0, (kWaist + kShoulders) / 2, 0}, {kWidth, kShoulders - kWaist, kDepth}, 0.035f, kTaper);
    auto bandAt = [&](float y, float height) {
      const float up = (y - kWaist) / (kShoulders - kWaist);
      const glm::vec2 across = glm::vec2(kWidth, kDepth) * (glm::vec2(1) + (kTaper - glm::vec2(1)) * up);
      b_.plate({0, y, 0}, {across.x + 0.014f, height, across.y + 0.014f}, 0.0f);
    };
    if (cut_.longCoat) in(Top).plate({0, 0.83f, 0}, {0.42f, 0.32f, 0.25f}, 0.04f, {0.9f, 0.92f});
    if (cut_.torsoBands > 0) {
      in(Bands);
      bandAt(1.1f, 0.05f);
      if (cut_.torsoBands > 1) bandAt(1.3f, 0.05f);
      if (cut_.longCoat) b_.plate({0, 0.74f, 0}, {0.43f, 0.05f, 0.262f}, 0.0f);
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

  void arm(float side, bool holdsGun) {
    const glm::vec3 shoulder{side * 0.225f, 1.4f, 0};
    const glm::vec3 elbow =
        holdsGun ? glm::vec3(side * 0.23f, 1.16f, 0.1f) : glm::vec3(side * 0.255f, 1.12f, -0.01f);
    const glm::vec3 wrist =
        holdsGun ? glm::vec3(side * 0.17f, 1.13f, 0.33f) : glm::vec3(side * 0.265f, 0.87f, 0.03f);
    in(Sleeves);
    limb(shoulder, elbow, 0.06f, 0.05f);
    limb(elbow, wrist, 0.05f, 0.04f);
    if (cut_.limbBands) {
      in(Bands);
      limb(glm::mix(elbow, wrist, 0.68f), glm::mix(elbow, wrist, 0.82f), 0.046f, 0.045f);
    }
    const glm::vec3 along = glm::normalize(wrist - elbow);
    in(Hands).ellipsoid(wrist + along * 0.065f,
                        holdsGun ? glm::vec3(0.035f, 0.045f, 0.065f) : glm::vec3(0.03f, 0.065f, 0.045f), 6,
                        3);
    if (!holdsGun) return;
    const glm::vec3 grip = wrist + along * 0.065f;
    in(Metal).plate(grip + glm::vec3(0, 0.055f, 0.07f), {0.045f, 0.075f, 0.26f}, 0.0f);  // the body
    b_.plate(grip + glm::vec3(0, -0.01f, 0.0f), {0.034f, 0.1f, 0.05f}, 0.0f);            // the grip
    b_.plate(grip + glm::vec3(0, -0.02f, 0.1f), {0.03f, 0.09f, 0.04f}, 0.0f);            // the magazine
    b_.cylinder(grip + glm::vec3(0, 0.07f, 0.25f), 0.015f, 0.1f, {0, 0, 1}, 6);          // the barrel
  }

  void arms() {
    arm(-1, cut_.gun);  // the right arm: the figure faces +Z, so its right is -X
    arm(1, false);
  }

  void head() {
    const glm::vec3 centre{0, 1.635f, 0.01f};
    const glm::vec3 radii{0.09f, 0.115f, 0.105f};
    if (cut_.head == Headwear::Balaclava) {
      // Knitted over the whole head, a slit for the eyes.
      in(Headgear).ellipsoid(centre + glm::vec3(0, 0.002f, -0.002f), radii + glm::vec3(0.006f), 8, 5);
      in(Skin).plate({0, 1.66f, 0.106f}, {0.11f, 0.036f, 0.03f}, 0.0f);
      eyes(0.113f);
      return;
    }
    in(Skin).ellipsoid(centre, radii, 8, 5);
    b_.plate({0, 1.615f, 0.115f}, {0.03f, 0.045f, 0.04f}, 0.0f);  // the nose
    eyes(0.1f);
    // The hair, or a short crop at the back under a cap; a helmet covers it all.
    if (cut_.head == Headwear::Hair) in(Hair).ellipsoid({0, 1.665f, 0.0f}, {0.096f, 0.094f, 0.108f}, 8, 4);
    if (cut_.head != Headwear::Helmet) in(Hair).ellipsoid({0, 1.625f, -0.03f}, {0.088f, 0.08f, 0.085f}, 6, 3);
    if (cut_.head == Headwear::PeakedCap) {
      in(Headgear).frustum({0, 1.745f, 0}, {0.098f, 0.112f}, {0.116f, 0.13f}, 0.08f, kUp, 12);
      in(Trim).frustum({0, 1.72f, 0}, {0.1f, 0.114f}, {0.1f, 0.114f}, 0.03f, kUp, 12);
      b_.plate({0, 1.703f, 0.135f}, {0.16f, 0.014f, 0.075f}, 0.0f, glm::vec2(1),
               glm::angleAxis(glm::radians(14.0f), glm::vec3(1, 0, 0)));
    } else if (cut_.head == Headwear::Helmet) {
      in(Headgear).ellipsoid({0, 1.69f, -0.005f}, {0.11f, 0.1f, 0.125f}, 10, 5);
      b_.frustum({0, 1.685f, -0.015f}, {0.145f, 0.17f}, {0.13f, 0.155f}, 0.02f, kUp, 10);  // the brim
    }
  }

  void eyes(float z) {
    in(Eyes);
    for (const float x : {-0.033f, 0.033f}) b_.plate({x, 1.657f, z}, {0.028f, 0.015f, 0.03f}, 0.0f);
  }

  Cut cut_;
  shapes::MeshBuilder b_;
};

}  // namespace

std::shared_ptr<sky::Mesh> personMesh(const Cut& cut) {
  static std::vector<std::pair<Cut, std::shared_ptr<sky::Mesh>>> made;
  for (const auto& [c, mesh] : made)
    if (c == cut) return mesh;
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
  colours[Eyes] = glm::vec3(0.06f, 0.05f, 0.05f);
  colours[Metal] = glm::vec3(0.16f, 0.17f, 0.19f);
  return {personMesh(o.cut), sky::Material::make(glm::vec4(1), swatchTexture(colours))};
}

}  // namespace models
