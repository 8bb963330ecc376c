// Meshes, textures, particles and trails as data, without a GL context.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace skytest {
namespace {

using namespace sky;

// Every triangle winds counter-clockwise round its outward side, its corner
// normals agree with its face, UVs stay in 0..1, and it spans +-halfExtent.
void expectClosedOutwardShape(const Mesh& m, glm::vec3 halfExtent) {
  // Without triangles the loops below would check nothing and pass. A failed assertion leaves only
  // this helper, not the test that called it, so the remaining shapes are still checked.
  ASSERT_GT(m.triangleCount(), 0u);
  const auto& v = m.vertices();
  const auto& idx = m.indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
    // The cross product points to the side from which the corners run counter-clockwise; its
    // length is twice the triangle's area.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // Where two corners coincide the area is nearly zero and the face has no usable direction to
    // normalise.
    if (glm::length(face) < 1e-7f) continue;  // a pole's sliver
    const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
    // Works only for convex shapes centred on the origin, where the way from the origin to a
    // triangle's centre is the way out.
    ASSERT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
    // The limit is loose, about 78 degrees, because smooth shapes share normals that lean away
    // from the flat face. Only the first corner of each triangle is compared.
    ASSERT_GT(glm::dot(glm::normalize(face), a.normal), 0.2f) << "triangle " << t / 3 << " normal disagrees";
  }
  for (const Vertex& p : v) {
    EXPECT_NEAR(glm::length(p.normal), 1.0f, 1e-4f);
    EXPECT_TRUE(p.uv.x >= 0 && p.uv.x <= 1 && p.uv.y >= 0 && p.uv.y <= 1);
  }
  // A zero `halfExtent` skips the bounds check altogether.
  for (int axis = 0; axis < 3 && halfExtent != glm::vec3(0); ++axis) {
    EXPECT_NEAR(m.boundsMax()[axis], halfExtent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(m.boundsMin()[axis], -halfExtent[axis], 1e-4f) << "axis " << axis;
  }
}

TEST(RenderMesh, PrimitivesAreClosedFaceOutwardsAndHaveTheirUnitSize) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 halfExtent;
  };
  // Half extents, so the capsule and the cylinder are 2 high and 1 across, while the others fit a
  // unit cube.
  const Case cases[] = {
      {"box", Mesh::box(), {0.5f, 0.5f, 0.5f}},
      {"sphere", Mesh::sphere(), {0.5f, 0.5f, 0.5f}},
      {"capsule", Mesh::capsule(), {0.5f, 1.0f, 0.5f}},
      {"cylinder", Mesh::cylinder(), {0.5f, 1.0f, 0.5f}},
      {"cone", Mesh::cone(), {0.5f, 0.5f, 0.5f}},
      {"coarsest sphere", Mesh::sphere(0, 0), {0, 0, 0}},  // a double pyramid: bounds not checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectClosedOutwardShape(*c.mesh, c.halfExtent);
  }
  const auto plane = Mesh::plane(4);
  // Four cells along each side make 16 squares of two triangles, 32 in all.
  EXPECT_EQ(plane->triangleCount(), 32u);
  // A plane has no inside to face away from, so its triangles are checked against +y instead of
  // with the helper above.
  for (size_t t = 0; t < plane->indices().size(); t += 3) {
    const auto& v = plane->vertices();
    const glm::vec3 a = v[plane->indices()[t]].position, b = v[plane->indices()[t + 1]].position,
                    c = v[plane->indices()[t + 2]].position;
    ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "plane triangle faces down";
  }
}

TEST(RenderMesh, MergedMeshPlacesEachPartAndKeepsMirroredPartsFacingOut) {
  const auto box = Mesh::box();
  // The scale applies before the shift, so the box stays centred on x = 10 and reaches 0.5 * 4 = 2
  // up and down.
  const glm::mat4 tall = glm::scale(glm::translate(glm::mat4(1), {10, 0, 0}), {1, 4, 1});
  // A scale of -1 on one axis turns the winding of every triangle round. Merging has to swap it
  // back, or this part would face inwards.
  const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1), {-10, 0, 0}), {-1, 1, 1});
  // The part without a mesh must be left out, so the counts below are those of two boxes.
  const auto merged = Mesh::merged({{box.get(), tall}, {box.get(), mirrored}, {nullptr, glm::mat4(1)}});
  EXPECT_EQ(merged->vertices().size(), 2 * box->vertices().size());
  EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount());
  EXPECT_EQ(merged->boundsMax(), glm::vec3(10.5f, 2.0f, 0.5f));
  EXPECT_EQ(merged->boundsMin(), glm::vec3(-10.5f, -2.0f, -0.5f));
  const auto& v = merged->vertices();
  const auto& idx = merged->indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    // The merged mesh is not centred on the origin, so outwards is measured from the centre of the
    // part a triangle belongs to. The two parts lie on either side of x = 0, so the sign of one
    // corner tells them apart.
    const glm::vec3 partCentre = a.x > 0 ? glm::vec3(10, 0, 0) : glm::vec3(-10, 0, 0);
    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - partCentre), 0.0f)
        << "triangle " << t / 3;
    // Carrying normals through the stretch of 4 changes the length of those along y, so merging
    // must normalise them again.
    ASSERT_NEAR(glm::length(v[idx[t]].normal), 1.0f, 1e-5f);
  }
}

TEST(RenderMesh, TrianglesPointingPastTheVerticesAreDroppedWithAWarning) {
  // Has to exist before the mesh is built, since the constructor is what writes the warnings.
  log::LogCapture log;
  // Eight indices for three vertices: 0, 1, 2 is valid; 0, 1, 7 points past the last vertex and is
  // dropped; 2, 1 is left over as an incomplete triangle. Each fault gives its own warning.
  Mesh m({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2, 0, 1, 7, 2, 1});
  EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_TRUE(log.contains("dropped 1 triangles", log::Level::Warn));
  EXPECT_TRUE(log.contains("not a whole number of triangles", log::Level::Warn));
  const uint32_t before = m.version();
  // Replacing the data must raise the version even when the new mesh has no triangles at all.
  m.set({Vertex{}}, {});
  EXPECT_GT(m.version(), before);
}

TEST(RenderTexture, BadPixelsGiveWhiteAndGeneratorsDrawTheirPatterns) {
  log::LogCapture log;
  // A 4 x 4 picture with four channels needs 64 bytes. Given 10, the texture becomes a single
  // white pixel instead of reading past the data.
  const auto bad = Texture::fromPixels(4, 4, std::vector<uint8_t>(10));
  EXPECT_EQ(bad->width(), 1);
  EXPECT_EQ(bad->pixel(0, 0), glm::vec4(1));
  EXPECT_TRUE(log.contains("do not make a 4 x 4", log::Level::Warn));

  const glm::vec4 a{1, 0, 0, 1}, b{0, 0, 1, 1};
  // Two squares across 8 pixels are 4 pixels each: x = 4 is in the next square, and one step both
  // across and down returns to the first colour.
  const auto checker = Texture::checker(8, 2, a, b);
  EXPECT_EQ(checker->pixel(0, 0), a);
  EXPECT_EQ(checker->pixel(4, 0), b);
  EXPECT_EQ(checker->pixel(4, 4), a);
  const auto stripes = Texture::stripes(8, 4, a, b);  // vertical bands 2 wide
  EXPECT_EQ(stripes->pixel(1, 5), a);
  EXPECT_EQ(stripes->pixel(2, 5), b);

  // The last argument is the seed: equal seeds must give identical pixels, and another seed a
  // different picture.
  const auto n1 = Texture::noise(32, 4, glm::vec4(0), glm::vec4(1), 7),
             n2 = Texture::noise(32, 4, glm::vec4(0), glm::vec4(1), 7);
  EXPECT_EQ(n1->pixels(), n2->pixels());
  EXPECT_NE(n1->pixels(), Texture::noise(32, 4, glm::vec4(0), glm::vec4(1), 8)->pixels());
  // A size that cannot be used is replaced by 64.
  const auto odd = Texture::noise(-3, 4, a, b);
  EXPECT_EQ(odd->width(), 64);
}

// Runs the components on a bare engine with no renderer. Tests take a pointer to the component
// inside the builder and use it as soon as load() returns, which relies on the scene being built
// by then; the pointer is valid only while that scene is loaded.
struct Emitters : testing::Test {
  Engine engine;
  void load(SceneBuilder build) {
    engine.registerScene("Test", std::move(build));
    engine.loadScene("Test");
  }
};

TEST_F(Emitters, ParticlesEmitAtTheirRateLiveTheirLifetimeAndRespectTheCap) {
  ParticleSystem* p = nullptr;
  load([&](Scene& s) {
    p = &s.create("Dust").add<ParticleSystem>(
        ParticleSystem::Settings{.emissionRate = 50, .lifetime = 0.5f, .maxParticles = 100});
  });
  // 50 a second for 0.2 s is 10 particles; the tolerance of one allows for rounding in the summed
  // time steps.
  for (int i = 0; i < 10; ++i) engine.frame(0.02);  // 0.2 s
  EXPECT_NEAR(double(p->particles().size()), 10, 1);
  // After another second, births and deaths balance at 50 * 0.5 = 25, well under the cap of 100,
  // so it is the lifetime that limits the number here.
  for (int i = 0; i < 50; ++i) engine.frame(0.02);  // steady state: rate x lifetime
  EXPECT_NEAR(double(p->particles().size()), 25, 2);
  p->stop();
  // 26 steps are 0.52 s, just longer than the lifetime, so even the last particle born before
  // stop() has gone.
  for (int i = 0; i < 26; ++i) engine.frame(0.02);
  EXPECT_TRUE(p->particles().empty());
  EXPECT_FALSE(p->isAlive());
  // A burst works on a stopped system too, and the cap cuts the 500 down to 100.
  p->burst(500);
  EXPECT_EQ(p->particles().size(), 100u);
  p->gameObject().setActive(false);  // switched off: nothing left in flight
  EXPECT_TRUE(p->particles().empty());
}

TEST_F(Emitters, ParticlesFadeFromStartToEndAndMoveAlongForward) {
  ParticleSystem* p = nullptr;
  load([&](Scene& s) {
    // With playOnEnable off nothing is emitted by itself, so the single particle of the burst is
    // the only one and its values can be worked out by hand.
    p = &s.create("Flame").add<ParticleSystem>(ParticleSystem::Settings{.lifetime = 1,
                                                                        .speed = 10,
                                                                        .spreadDegrees = 0,
                                                                        .startSize = 2,
                                                                        .endSize = 0,
                                                                        .startColour = {1, 1, 0, 1},
                                                                        .endColour = {1, 0, 0, 0},
                                                                        .playOnEnable = false});
    p->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // forward is +X
  });
  p->burst(1);
  // Advances the system directly, without an engine frame. A quarter of the one-second life has
  // passed: the particle has moved 10 * 0.25 = 2.5, its size has gone from 2 towards 0 to 1.5, and
  // green and alpha have dropped to 0.75.
  p->simulate(0.25f);
  const auto& q = p->particles().at(0);
  EXPECT_NEAR(q.position.x, 2.5f, 1e-4f);
  EXPECT_NEAR(q.position.z, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(p->sizeAt(q), 1.5f);
  EXPECT_EQ(p->colourAt(q), glm::vec4(1, 0.75f, 0, 0.75f));
}

TEST_F(Emitters, TrailKeepsOnlyPointsYoungerThanItsTime) {
  TrailRenderer* trail = nullptr;
  load([&](Scene& s) {
    trail =
        &s.create("Jet").add<TrailRenderer>(TrailRenderer::Settings{.time = 0.5f, .minVertexDistance = 0.5f});
  });
  // Flies along +X at 10 units a second for a second.
  for (int i = 0; i < 60; ++i) {
    // Each frame moves 1/6 of a unit, so several frames pass before the jet is 0.5 away from the
    // last point and a new one is due.
    trail->transform().localPosition.x += 10.0f / 60.0f;
    engine.frame(1.0 / 60.0);
  }
  const auto& pts = trail->points();
  ASSERT_GE(pts.size(), 2u);
  EXPECT_NEAR(pts.back().position.x, 10.0f, 1e-4f);                         // the head is where the jet is
  // Half a second at 10 units a second is 5 units. The tolerance covers the gap between
  // neighbouring points, as the oldest may have expired just before.
  EXPECT_NEAR(pts.back().position.x - pts.front().position.x, 5.0f, 0.7f);  // half a second behind
  // Points run from the oldest to the newest; a point out of order would fold the trail back on
  // itself.
  for (size_t i = 1; i < pts.size(); ++i) EXPECT_LT(pts[i - 1].position.x, pts[i].position.x);
  // Hovering: the trail shrinks away.
  for (int i = 0; i < 40; ++i) engine.frame(1.0 / 60.0);
  EXPECT_LE(trail->points().size(), 2u);
}

// Each drawing component's settings: a bad value is reported and replaced by
// its default; good values are kept as given, without a word.
TEST(RenderSettings, BadValuesAreReportedAndReplacedByTheDefault) {
  struct Case {
    const char* name;
    const char* warning;  // null: none expected
    // Builds the component when called and not when the table is filled, so its warnings reach the
    // log opened for that case.
    std::function<bool()> kept;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The expected numbers are the components' defaults, so changing a default means changing its
  // row. A far clip in front of the near one is replaced relative to the near clip: 5 + 1000 =
  // 1005.
  const Case cases[] = {
      {"camera as given", nullptr,
       [] {
         // Extreme but valid: a very wide view, and a far clip only just beyond the near one, must
         // not be corrected.
         const Camera c(Camera::Settings{.fieldOfView = 170, .nearClip = 0.01f, .farClip = 0.02f});
         return c.settings().fieldOfView == 170 && c.settings().nearClip == 0.01f &&
                c.settings().farClip == 0.02f;
       }},
      {"field of view 0", "field of view",
       [] { return Camera({.fieldOfView = 0}).settings().fieldOfView == 60; }},
      {"field of view NaN", "field of view",
       [nan] { return Camera({.fieldOfView = nan}).settings().fieldOfView == 60; }},
      {"near clip 0", "near clip", [] { return Camera({.nearClip = 0}).settings().nearClip == 0.3f; }},
      {"far clip before near", "far clip",
       [] { return Camera({.nearClip = 5, .farClip = 2}).settings().farClip == 1005; }},
      {"negative sun", "intensity",
       [] { return DirectionalLight({.intensity = -1}).settings().intensity == 0.8f; }},
      {"shadow stronger than the sun", "shadow strength",
       [] { return DirectionalLight({.shadowStrength = 1.5f}).settings().shadowStrength == 0.85f; }},
      {"shadows up to no distance", "shadow distance",
       [] { return DirectionalLight({.shadowDistance = 0}).settings().shadowDistance == 90; }},
      {"particles that never live", "lifetime",
       [] { return ParticleSystem({.lifetime = 0}).settings().lifetime == 1; }},
      {"too many particles", "maxParticles",
       [] { return ParticleSystem({.maxParticles = 200000}).settings().maxParticles == 500; }},
      {"no particles at all", nullptr,
       [] { return ParticleSystem({.maxParticles = 0}).settings().maxParticles == 0; }},
      {"trail of negative time", "time", [] { return TrailRenderer({.time = -1}).settings().time == 0.5f; }},
      {"negative drag", "drag", [] { return ParticleSystem({.drag = -1}).settings().drag == 0; }},
      {"negative stretch", "stretch", [] { return ParticleSystem({.stretch = -2}).settings().stretch == 0; }},
      {"negative burst", "burstOnPlay",
       [] { return ParticleSystem({.burstOnPlay = -3}).settings().burstOnPlay == 0; }},
      {"fractions past 1 are clamped", nullptr,
       [] {
         // Out-of-range fractions are pulled to the nearest limit without a warning: the fade-in
         // of 3 becomes 1, and the inner angle of 50 is cut to the outer 30, since the band would
         // otherwise be inside out.
         const auto s =
             ParticleSystem({.spreadDegrees = 30, .innerSpreadDegrees = 50, .fadeIn = 3}).settings();
         return s.fadeIn == 1 && s.innerSpreadDegrees == 30;
       }},
      {"negative vertex distance", "minVertexDistance",
       [] { return TrailRenderer({.minVertexDistance = -1}).settings().minVertexDistance == 0.1f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so a warning from an earlier row cannot satisfy or spoil this
    // one.
    log::LogCapture log;
    EXPECT_TRUE(c.kept());
    if (c.warning)
      EXPECT_TRUE(log.contains(c.warning, log::Level::Warn));
    else
      EXPECT_EQ(log.count("", log::Level::Warn), 0);
  }
}

// Ends stay put whatever the ease; between them In lags, Out leads.
TEST(ParticleEase, EveryEaseRunsFromStartToEndAndBendsItsOwnWay) {
  for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut}) {
    // Compared exactly: an ease that missed its ends by a little would make a particle's size or
    // colour jump.
    EXPECT_EQ(applyEase(e, 0), 0);
    EXPECT_EQ(applyEase(e, 1), 1);
    EXPECT_EQ(applyEase(e, 2), 1) << "past the end holds";
  }
  EXPECT_LT(applyEase(Ease::In, 0.5f), 0.5f);
  EXPECT_GT(applyEase(Ease::Out, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(applyEase(Ease::InOut, 0.5f), 0.5f);
  // InOut crosses the straight line at the middle, so its lag has to be checked in the first half.
  EXPECT_LT(applyEase(Ease::InOut, 0.2f), 0.2f);
}

TEST_F(Emitters, ABandOfAnglesThrowsARingAndDragSlowsIt) {
  ParticleSystem* p = nullptr;
  load([&](Scene& s) {
    // The inner angle of 80 and outer angle of 90 leave a narrow band, so the particles fly out
    // almost flat, in a ring. Drag is 2 per second.
    p = &s.create("Dust").add<ParticleSystem>(ParticleSystem::Settings{.lifetime = 5,
                                                                       .speed = 4,
                                                                       .spreadDegrees = 90,
                                                                       .innerSpreadDegrees = 80,
                                                                       .emitRadius = 0.5f,
                                                                       .maxParticles = 200,
                                                                       .playOnEnable = false,
                                                                       .drag = 2});
  });
  p->burst(200);
  for (const auto& q : p->particles()) {
    // Forward is +z: every direction lies 80..90 degrees off it, on the disc across it.
    const float offForward = glm::degrees(std::acos(glm::normalize(q.velocity).z));
    // The slack of 0.01 degrees covers rounding in the arc cosine, not a wider band.
    ASSERT_GE(offForward, 80 - 0.01f);
    ASSERT_LE(offForward, 90 + 0.01f);
    // Checked before any time has passed, so these are the birth places: within emitRadius across
    // the forward axis and with no offset along it.
    ASSERT_LE(glm::length(glm::vec2(q.position)), 0.5f + 1e-4f);
    ASSERT_NEAR(q.position.z, 0, 1e-5f);
  }
  p->simulate(0.5f);
  // Drag makes the speed decay exponentially: 4 * exp(-2 * 0.5) = 4 * exp(-1), about 1.47.
  // Subtracting 2 * 0.5 of the speed in one step would leave 0 instead.
  EXPECT_NEAR(glm::length(p->particles()[0].velocity), 4 * std::exp(-1.0f), 1e-3f);
}

TEST_F(Emitters, APlayBurstsAtOnceAndADurationEndsTheEmission) {
  ParticleSystem* p = nullptr;
  load([&](Scene& s) {
    p = &s.create("Blast").add<ParticleSystem>(
        ParticleSystem::Settings{.emissionRate = 10, .lifetime = 5, .burstOnPlay = 12, .duration = 1});
  });
  // Read before the first frame, so the burst must happen on being switched on and not in an
  // update.
  EXPECT_EQ(p->particles().size(), 12u) << "switched on: the burst is out at once";
  // 60 steps are 1.2 s, past the duration of 1. Emission adds 10 * 1 to the burst of 12, giving
  // 22, and a lifetime of 5 keeps them all alive.
  for (int i = 0; i < 60; ++i) engine.frame(0.02);
  EXPECT_FALSE(p->isPlaying()) << "a second of emission, then it stops";
  EXPECT_NEAR(double(p->particles().size()), 22.0, 1.0) << "the particles in flight stay";
}

TEST_F(Emitters, AFollowingSystemCarriesItsParticlesAlongAndAnotherLeavesThemBehind) {
  ParticleSystem *follows = nullptr, *leaves = nullptr;
  load([&](Scene& s) {
    // With a speed of 0 the particles have no motion of their own, so any change of place comes
    // from the emitter.
    const ParticleSystem::Settings still{.lifetime = 5, .speed = 0, .playOnEnable = false};
    ParticleSystem::Settings following = still;
    following.followEmitter = true;
    follows = &s.create("Glow").add<ParticleSystem>(following);
    leaves = &s.create("Jet").add<ParticleSystem>(still);
  });
  for (ParticleSystem* p : {follows, leaves}) {
    p->burst(1);
    // The emitter moves after the burst and before the step; moved earlier, both systems would
    // give birth at x = 3 and the test could not tell them apart.
    p->transform().localPosition = {3, 0, 0};
    p->simulate(0.1f);
  }
  EXPECT_NEAR(follows->particles().at(0).position.x, 3, 1e-5f);
  EXPECT_NEAR(leaves->particles().at(0).position.x, 0, 1e-5f);
}

TEST_F(Emitters, SizeJitterAndFadeInShapeEachParticle) {
  ParticleSystem* p = nullptr;
  load([&](Scene& s) {
    // Start and end are equal in both size and colour, so age changes neither: differences in size
    // come from the jitter alone, and alpha below 1 from the fade-in alone.
    p = &s.create("Smoke").add<ParticleSystem>(ParticleSystem::Settings{.lifetime = 1,
                                                                        .startSize = 2,
                                                                        .endSize = 2,
                                                                        .startColour = {1, 1, 1, 1},
                                                                        .endColour = {1, 1, 1, 1},
                                                                        .maxParticles = 50,
                                                                        .playOnEnable = false,
                                                                        .fadeIn = 0.5f,
                                                                        .sizeJitter = 0.5f});
  });
  p->burst(50);
  float smallest = 2, largest = 0;
  for (const auto& q : p->particles()) {
    EXPECT_EQ(p->colourAt(q).a, 0) << "born clear";
    smallest = std::min(smallest, p->sizeAt(q));
    largest = std::max(largest, p->sizeAt(q));
  }
  // Jitter only shrinks: a value of 0.5 puts sizes between 2 * (1 - 0.5) = 1 and the full 2.
  EXPECT_GE(smallest, 1.0f);
  EXPECT_LE(largest, 2.0f);
  EXPECT_GT(largest - smallest, 0.3f) << "sizes spread over the jitter";
  // The fade-in lasts 0.5 of a one-second life, so after 0.25 s the alpha is 0.25 / 0.5 = 0.5.
  p->simulate(0.25f);
  EXPECT_NEAR(p->colourAt(p->particles()[0]).a, 0.5f, 1e-4f) << "half way through the fade-in";
}

// The particle pictures: opaque where the shape is, clear at the rim, and the
// flame's foot is wider than its tip.
TEST(ParticleTextures, EachPictureHasItsShape) {
  for (const auto& t :
       {Texture::smokePuff(), Texture::flameTongue(), Texture::sparkStreak(), Texture::flashStar()}) {
    const int n = t->width();
    EXPECT_EQ(t->pixel(0, 0).a, 0) << "corner clear";
    EXPECT_GT(t->pixel(n / 2, n / 2).a, 0.3f) << "body shows";
  }
  const auto flame = Texture::flameTongue(64);
  // Counts the pixels of one row that are clearly visible, with alpha over 0.3, as a measure of
  // the flame's width there.
  auto widthAt = [&](int row) {
    int w = 0;
    for (int x = 0; x < 64; ++x) w += flame->pixel(x, row).a > 0.3f;
    return w;
  };
  // Rows count upwards from the foot, so row 20 is nearer the foot than row 50.
  EXPECT_GT(widthAt(20), widthAt(50));
  const auto puff = Texture::smokePuff(64);
  // Both samples lie in the middle column, 12 rows above and below the centre, so only the shading
  // from top to bottom can set them apart.
  EXPECT_GT(puff->pixel(32, 44).r, puff->pixel(32, 20).r) << "lit from above";
}

TEST_F(Emitters, ACopyTakesTheSettingsAndStartsWithNothingInFlight) {
  GameObject* original = nullptr;
  load([&](Scene& s) {
    original = &s.create("Rocket");
    original->add<ParticleSystem>(ParticleSystem::Settings{.emissionRate = 40, .playOnEnable = false});
  });
  // The burst comes before the copy, so the original has particles that could wrongly be carried
  // over.
  original->get<ParticleSystem>()->burst(7);
  GameObject& copy = engine.scene()->instantiate(*original);
  const ParticleSystem* sparks = copy.get<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->settings().emissionRate, 40);
  EXPECT_TRUE(sparks->particles().empty());
  // The copy takes playOnEnable = false along with the rest, so it must not start by itself.
  EXPECT_FALSE(sparks->isPlaying());
  // Copying must leave the original's own particles alone.
  EXPECT_EQ(original->get<ParticleSystem>()->particles().size(), 7u);
}

}  // namespace
}  // namespace skytest
