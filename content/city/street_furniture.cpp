/*
 * Appends trees, lamp posts and pavement furniture to meshes the caller owns, as boxes, cylinders,
 * blobs and flat quads whose colours come from the props swatches. Nothing is kept between calls.
 * Positions arrive as points in x, z with a separate ground height, and benches and shelters place
 * their parts along the facing direction and the side vector derived from it. Only trees vary at
 * random, drawing from the caller's generator.
 */
#include "content/city/street_furniture.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace city {

namespace {

float between(std::mt19937& decor, float a, float b) {
  return std::uniform_real_distribution<float>(a, b)(decor);
}

// The y of the flat point is the world's z; height comes in separately.
glm::vec3 on(glm::vec2 at, float y) { return {at.x, y, at.y}; }

// The side of something facing `facing`: its x axis, so that its z axis points the way it faces.
glm::vec2 sideOf(glm::vec2 facing) { return {facing.y, -facing.x}; }

}  // namespace

void addTree(CityMesh& props, glm::vec2 at, float ground, std::mt19937& decor, float scale, bool simple) {
  const float trunk = 2.6f * scale;
  props.cylinder(on(at, ground), 0.17f * scale, trunk + 0.6f * scale, swatch(Swatch::Bark), simple ? 4 : 6);
  constexpr Swatch kLeaves[] = {Swatch::LeavesDark, Swatch::Leaves, Swatch::LeavesLight};
  // Each call advances the shared generator, so adding or dropping a draw changes whatever the
  // caller generates after this tree.
  const auto leaves = [&] { return swatch(kLeaves[decor() % 3]); };
  // At scale 1 the trunk reaches 3.2 above the ground and the crown sits at 3.6, so the trunk's
  // top ends inside the leaves.
  const float crown = ground + trunk + 1.0f * scale;
  if (simple) {
    props.blob(on(at, crown), glm::vec3(1.6f, 1.4f, 1.6f) * scale, leaves(), 5, 3);
    return;
  }
  props.blob(on(at, crown), glm::vec3(1.45f, 1.2f, 1.45f) * scale, leaves(), 6, 4);
  const int masses = 2 + static_cast<int>(decor() % 2);
  const float turn = between(decor, 0, 2 * glm::pi<float>());
  for (int m = 0; m < masses; ++m) {
    // The masses are spread evenly round the trunk from a random start: two stand opposite each
    // other, three stand 120 degrees apart.
    const float a = turn + 2 * glm::pi<float>() * static_cast<float>(m) / static_cast<float>(masses);
    const float reach = between(decor, 0.7f, 1.0f) * scale, size = between(decor, 0.75f, 1.1f) * scale;
    const glm::vec2 offset = glm::vec2(std::sin(a), std::cos(a)) * reach;
    props.blob(on(at + offset, crown + between(decor, -0.5f, 0.7f) * scale),
               glm::vec3(size, size * 0.85f, size), leaves(), 6, 3);
  }
}

void addLamp(const LampMeshes& m, glm::vec2 at, glm::vec2 towards, float ground) {
  constexpr float kHeight = 5.4f, kReach = 1.3f;
  // Any length of direction will do, but not zero, which cannot be normalized.
  const glm::vec2 out = glm::normalize(towards);
  m.props.box(on(at, ground), {0.32f, 0.5f, 0.32f}, swatch(Swatch::MetalDark));
  m.props.cylinder(on(at, ground), 0.08f, kHeight, swatch(Swatch::MetalDark), 5);
  // The arm leaves the post a little below its top and runs out level to the head.
  const glm::vec2 middle = at + out * (kReach / 2);
  m.props.turnedBox(on(middle, ground + kHeight - 0.2f), {kReach, 0.08f, 0.08f}, out,
                    swatch(Swatch::MetalDark));
  const glm::vec2 head = at + out * kReach;
  m.props.turnedBox(on(head, ground + kHeight - 0.28f), {0.7f, 0.16f, 0.34f}, out, swatch(Swatch::MetalDark));
  // Both texture corners are the same point, so the whole lamp takes one texel colour.
  m.glow.turnedBox(on(head, ground + kHeight - 0.33f), {0.56f, 0.06f, 0.24f}, out,
                   {{0.5f, 0.5f}, {0.5f, 0.5f}});
  constexpr float kPool = 2.6f;  // half its width
  // Centred under the head, not the post, and lifted 0.02 so it does not lie in the same plane as
  // the ground.
  m.pool.up(head - glm::vec2(kPool), head + glm::vec2(kPool), ground + 0.02f, {{0, 0}, {1, 1}});
}

void addBench(CityMesh& props, glm::vec2 at, glm::vec2 facing, float ground) {
  const glm::vec2 side = sideOf(facing);
  // Offsets run along the facing direction, so negative values lie behind the seat; a facing that
  // is not unit length would shift them.
  const auto part = [&](float across, float y, glm::vec3 size, Swatch look) {
    props.turnedBox(on(at + facing * across, ground + y), size, side, swatch(look));
  };
  for (const float end : {-0.75f, 0.75f})
    props.turnedBox(on(at + side * end, ground), {0.08f, 0.42f, 0.5f}, side, swatch(Swatch::MetalDark));
  part(0, 0.42f, {1.8f, 0.06f, 0.5f}, Swatch::BenchWood);       // the seat
  part(-0.24f, 0.5f, {1.8f, 0.38f, 0.06f}, Swatch::BenchWood);  // the back
}

void addBin(CityMesh& props, glm::vec2 at, float ground) {
  props.cylinder(on(at, ground), 0.26f, 0.85f, swatch(Swatch::BinGreen), 8);
  props.cylinder(on(at, ground + 0.85f), 0.29f, 0.06f, swatch(Swatch::MetalDark), 8);
}

void addBollard(CityMesh& props, glm::vec2 at, float ground) {
  props.cylinder(on(at, ground), 0.11f, 0.8f, swatch(Swatch::MetalDark), 5);
}

void addShelter(CityMesh& props, glm::vec2 at, glm::vec2 facing, float ground) {
  const glm::vec2 side = sideOf(facing);
  constexpr float kWidth = 3.2f, kDepth = 1.0f, kHeight = 2.4f;
  for (const float end : {-1.0f, 1.0f}) {
    props.turnedBox(on(at + side * (end * kWidth / 2) - facing * (kDepth / 2), ground),
                    {0.08f, kHeight, 0.08f}, side, swatch(Swatch::ShelterFrame));
    props.turnedBox(on(at + side * (end * kWidth / 2) + facing * (kDepth / 2), ground),
                    {0.08f, kHeight, 0.08f}, side, swatch(Swatch::ShelterFrame));
    // The glass ends.
    props.turnedBox(on(at + side * (end * kWidth / 2), ground + 0.3f), {0.03f, kHeight - 0.5f, kDepth}, side,
                    swatch(Swatch::ShelterGlass));
  }
  // Only the back is glazed between the ends; the side towards the facing direction stays open.
  props.turnedBox(on(at - facing * (kDepth / 2), ground + 0.3f), {kWidth, kHeight - 0.5f, 0.03f}, side,
                  swatch(Swatch::ShelterGlass));
  props.turnedBox(on(at, ground + kHeight), {kWidth + 0.3f, 0.1f, kDepth + 0.3f}, side,
                  swatch(Swatch::ShelterFrame));
  // The seat is 0.4 deep and centred 0.3 back, so it spans 0.1 to 0.5 behind the middle and meets
  // the back glass.
  props.turnedBox(on(at - facing * 0.3f, ground), {kWidth - 0.6f, 0.45f, 0.4f}, side,
                  swatch(Swatch::BenchWood));
}

}  // namespace city
