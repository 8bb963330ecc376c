#include "content/robot/robot_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "content/models/shape_builder.h"
#include "content/robot/robot_paints.h"
#include "platform/render/texture.h"

namespace {

constexpr glm::vec3 kAcross{1, 0, 0}, kAhead{0, 0, 1}, kUp{0, 1, 0};
using Builder = shapes::MeshBuilder;

// The raised shield's skin: hexagonal cells, bright at their edges and faint
// inside, twelve round the bubble so the seam meets itself.
std::shared_ptr<sky::Texture> hexCells() {
  constexpr int kWide = 256, kHigh = 128;
  constexpr float kCellsAround = 12;
  const glm::vec2 r{1.0f, 1.732f}, h = r * 0.5f;
  const glm::vec2 slant = glm::normalize(glm::vec2(1.0f, 1.732f));
  auto hexDistance = [&](glm::vec2 p) {
    p = glm::abs(p);
    return std::max(glm::dot(p, slant), p.x);
  };
  std::vector<uint8_t> px(size_t(kWide) * kHigh * 4);
  for (int y = 0; y < kHigh; ++y)
    for (int x = 0; x < kWide; ++x) {
      const glm::vec2 uv = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) / float(kWide) * kCellsAround;
      const glm::vec2 a = glm::mod(uv, r) - h, b = glm::mod(uv - h, r) - h;
      const glm::vec2 cell = glm::dot(a, a) < glm::dot(b, b) ? a : b;
      const float edge = 0.5f - hexDistance(cell);  // 0 on the cell's edge
      const float line = 1.0f - glm::smoothstep(0.0f, 0.06f, edge);
      const float value = std::clamp(0.1f + 0.9f * line, 0.0f, 1.0f);
      uint8_t* out = &px[(size_t(y) * kWide + size_t(x)) * 4];
      out[0] = uint8_t(120 + 135 * line);
      out[1] = uint8_t(200 + 55 * line);
      out[2] = 255;
      out[3] = uint8_t(255 * value);
    }
  return sky::Texture::fromPixels(kWide, kHigh, std::move(px));
}

}  // namespace

RobotLooks::RobotLooks()
    : sphere(sky::Mesh::sphere(16, 10)),
      cylinder(sky::Mesh::cylinder(12)),
      frame(sky::Material::make({0.18f, 0.19f, 0.22f, 1})),
      glow([] {
        auto m = sky::Material::make({0.3f, 0.9f, 1.0f, 1});
        m->unlit = true;
        return m;
      }()),
      gunMetal(sky::Material::make({0.3f, 0.31f, 0.33f, 1})),
      brass([] {
        auto m = sky::Material::make({0.8f, 0.62f, 0.25f, 1});
        m->shininess = 0.7f;
        return m;
      }()),
      // A spent case: the body, its narrower neck and the rim at its base.
      shellCase(Builder()
                    .cylinder({0, 0, -0.005f}, 0.5f, 0.8f, kAhead, 8)
                    .cylinder({0, 0, 0.45f}, 0.36f, 0.14f, kAhead, 8)
                    .cylinder({0, 0, -0.44f}, 0.56f, 0.1f, kAhead, 8)
                    .build()),
      // The shield plate: a painted, bevelled slab with a raised boss and a rim.
      shieldPlate(Builder().plate({0, 0, 0}, {0.12f, 0.62f, 0.44f}, 0.04f, {1, 0.8f}).build()),
      shieldTrim(Builder()
                     .plate({0.06f, 0, 0}, {0.05f, 0.3f, 0.2f}, 0.02f, {0.8f, 0.8f})
                     .plate({0.05f, 0.3f, 0}, {0.04f, 0.04f, 0.4f}, 0.01f)
                     .plate({0.05f, -0.3f, 0}, {0.04f, 0.04f, 0.4f}, 0.01f)
                     .build()),
      bubble(sky::Mesh::sphere(20, 12)),
      bubbleSkin([] {
        auto m = sky::Material::make({0.45f, 0.85f, 1.0f, 0.55f}, hexCells());
        m->unlit = true;
        m->blend = sky::Material::Blend::Additive;
        return m;
      }()),
      burnt(sky::Material::make({1, 1, 1, 1}, robotPaints().burntOut)),
      // The hips: a frame block with a belt plate in front and hip joints at the legs.
      hipsFrame(Builder()
                    .plate({0, 0, 0}, {0.6f, 0.26f, 0.38f}, 0.05f)
                    .cylinder({0, -0.1f, 0}, 0.11f, 0.62f, kAcross)
                    .build()),
      hipsArmour(Builder()
                     .plate({0, 0.02f, 0.2f}, {0.44f, 0.2f, 0.06f}, 0.025f)
                     .plate({0, -0.12f, 0.17f}, {0.2f, 0.22f, 0.08f}, 0.03f, {1.4f, 1})
                     .plate({0, 0.02f, -0.2f}, {0.5f, 0.18f, 0.06f}, 0.025f)
                     .build()),
      // The chest, wide at the shoulders, over a waist; the jet pack on its back.
      torsoArmour(Builder()
                      .plate({0, 0.18f, 0.02f}, {0.96f, 0.66f, 0.58f}, 0.09f, {1, 1.08f})
                      // the breastplate round the core, and the abdominal plate
                      .plate({0, 0.27f, 0.3f}, {0.5f, 0.34f, 0.06f}, 0.03f, {1.3f, 1})
                      .plate({0, -0.2f, 0.2f}, {0.5f, 0.16f, 0.1f}, 0.03f, {1.25f, 1})
                      .build()),
      torsoFrame(Builder()
                     .plate({0, -0.22f, 0}, {0.5f, 0.3f, 0.36f}, 0.04f)
                     .plate({0, 0.22f, -0.36f}, {0.62f, 0.56f, 0.2f}, 0.05f)
                     .cylinder({-0.2f, 0.02f, -0.38f}, 0.1f, 0.22f, kUp)
                     .cylinder({0.2f, 0.02f, -0.38f}, 0.1f, 0.22f, kUp)
                     .cylinder({0, 0.5f, 0}, 0.1f, 0.16f, kUp)  // the neck
                     .build()),
      // A helmet narrowing to its crown, a visor across it and an antenna.
      headArmour(Builder()
                     .plate({0, 0.2f, 0}, {0.42f, 0.36f, 0.44f}, 0.07f, {0.85f, 0.85f})
                     .plate({0, 0.05f, 0.19f}, {0.26f, 0.1f, 0.08f}, 0.03f)   // chin
                     .plate({0, 0.4f, -0.02f}, {0.06f, 0.06f, 0.34f}, 0.02f)  // crest
                     .build()),
      headFrame(Builder()
                    .plate({0, 0.22f, 0.2f}, {0.38f, 0.14f, 0.06f}, 0.02f)  // visor rim
                    .cylinder({0.17f, 0.42f, -0.08f}, 0.012f, 0.22f, kUp, 6)
                    .cylinder({0.23f, 0.2f, 0}, 0.06f, 0.05f, kAcross)
                    .cylinder({-0.23f, 0.2f, 0}, 0.06f, 0.05f, kAcross)
                    .build()),
      visor(Builder().plate({0, 0.22f, 0.225f}, {0.33f, 0.07f, 0.02f}, 0.008f).build()),
      // An arm: a shoulder pad over the pivot, the upper arm, the elbow, a plated forearm and the fist.
      armArmour(Builder()
                    .plate({0, 0.06f, 0}, {0.38f, 0.3f, 0.42f}, 0.08f, {0.8f, 0.85f})
                    .plate({0, -0.64f, 0.01f}, {0.25f, 0.32f, 0.27f}, 0.05f, {1.12f, 1.1f})
                    .build()),
      armFrame(Builder()
                   .plate({0, -0.28f, 0}, {0.17f, 0.36f, 0.19f}, 0.04f, {1.15f, 1.1f})
                   .cylinder({0, -0.47f, 0}, 0.1f, 0.22f, kAcross)
                   .plate({0, -0.86f, 0.02f}, {0.19f, 0.16f, 0.21f}, 0.04f)
                   .build()),
      // A leg: thigh and shin plates, a knee joint with its cap, the foot.
      legArmour(Builder()
                    .plate({0, -0.22f, 0}, {0.3f, 0.38f, 0.33f}, 0.06f, {1.15f, 1.1f})
                    .plate({0, -0.46f, 0.15f}, {0.16f, 0.14f, 0.07f}, 0.03f)  // knee cap
                    .plate({0, -0.68f, 0.02f}, {0.26f, 0.36f, 0.3f}, 0.05f, {1.12f, 1.05f})
                    .build()),
      legFrame(Builder()
                   .cylinder({0, -0.45f, 0}, 0.11f, 0.24f, kAcross)
                   .plate({0, -0.9f, 0.07f}, {0.3f, 0.12f, 0.48f}, 0.04f, {0.9f, 0.85f})
                   .cylinder({0, -0.86f, -0.04f}, 0.09f, 0.08f, kUp)  // the jet nozzle
                   .build()),
      // The minigun: a housing with its ammunition drum, and six barrels in clamps that spin.
      gunHousing(Builder()
                     .plate({0, 0, -0.2f}, {0.22f, 0.22f, 0.3f}, 0.04f)
                     .cylinder({0.16f, -0.02f, -0.22f}, 0.1f, 0.12f, kAcross)
                     .build()),
      gunBarrel([] {
        Builder b;
        b.cylinder({0, 0, 0.12f}, 0.035f, 0.5f, kAhead, 8);
        for (int i = 0; i < 6; ++i) {
          const float a = glm::radians(60.0f * float(i));
          b.cylinder({0.065f * std::cos(a), 0.065f * std::sin(a), 0.18f}, 0.022f, 0.62f, kAhead, 6);
        }
        b.cylinder({0, 0, 0.02f}, 0.1f, 0.05f, kAhead).cylinder({0, 0, 0.4f}, 0.1f, 0.04f, kAhead);
        return b.build();
      }()),
      // The rocket pod: an armoured box with four tubes out of its front.
      podArmour(Builder().plate({0, 0, 0}, {0.36f, 0.3f, 0.6f}, 0.05f).build()),
      podTubes([] {
        Builder b;
        for (float x : {-0.08f, 0.08f})
          for (float y : {-0.065f, 0.065f}) b.cylinder({x, y, 0.27f}, 0.055f, 0.1f, kAhead, 10);
        return b.build();
      }()) {}

const RobotLooks& robotLooks() {
  static const RobotLooks looks;
  return looks;
}
