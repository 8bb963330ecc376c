// Pictures drawn by the renderer into an offscreen GL context and read back.
// Without any GL context on the machine these skip, saying why.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// Draws small scenes through the engine and the renderer, then judges the result by single pixels,
// by counts of lit or changed pixels and by the renderer's own statistics. A test first hands
// load() a builder, which fills the scene and passes pointers out to the test's locals. It then
// calls frame(), which runs the engine for a sixtieth of a second and reads the picture back.
// World points become pixels through onScreen(), which asks the active camera, so it needs a
// loaded scene with a camera in it. Renderer settings such as fog, quality and sky are set on the
// renderer between load() and the frame they should affect.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The camera's default clear colour, and so what a test expects wherever nothing was drawn. Its
// three channels differ, so a swapped channel would show as well.
const glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};

// NoCamera and SkyPicture derive from this class and so share the static window of the one 160 by
// 120 context type. Each suite opens the window at its start and deletes it at its end, so suites
// with this picture size cannot overlap.
class RenderPicture : public PictureTest<PictureSettings{.width = kWidth, .height = kHeight}> {
 protected:
  // A camera at the origin looking along +Z.
  static Camera& addCamera(Scene& s, glm::vec4 clear = kSky, int depth = 0, const char* name = "Camera") {
    // Only the clear colour and depth are set here; a test that needs another viewpoint moves the
    // returned camera's transform.
    return s.create(name).add<Camera>(Camera::Settings{.clearColour = clear, .depth = depth});
  }
  static MeshRenderer& addBox(Scene& s, glm::vec3 at, glm::vec4 colour, GameObject* parent = nullptr,
                              std::shared_ptr<Mesh> mesh = Mesh::box()) {
    // Each box gets the same object name and a material of its own. A search for "Box" therefore
    // cannot pick out a particular one, and tests that need one keep the returned reference.
    GameObject& o = s.create("Box", parent);
    o.transform().localPosition = at;
    // The colour is the plain material colour. Scenes without a light expect to find it unchanged
    // in the picture, which is why most tests can compare against it directly.
    return o.add<MeshRenderer>(
        MeshRenderer::Settings{.mesh = std::move(mesh), .material = Material::make(colour)});
  }
};

TEST_F(RenderPicture, BoxInFrontOfTheCameraLandsWhereItsProjectionSays) {
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
  load([&](Scene& s) {
    addCamera(s);
    addBox(s, {1.5f, 0.5f, 8.0f}, red);
  });
  const Screenshot image = frame();
  const glm::ivec2 centre = onScreen({1.5f, 0.5f, 8.0f});
  // Looking along +Z with +Y up, +X is to the right and +Y up the picture.
  EXPECT_GT(centre.x, kWidth / 2);
  // Picture rows count down from the top, so a point above the camera's axis has a row smaller
  // than the middle one.
  EXPECT_LT(centre.y, kHeight / 2);
  expectColour(image, centre, red, "box centre");
  // The box is one unit wide, so its near face lies at z = 8 - 0.5 = 7.5 and its edges 0.5 from
  // the centre. An offset of 0.45 stays just inside the lower right corner.
  expectColour(image, onScreen({1.5f + 0.45f, 0.5f - 0.45f, 7.5f}), red, "box corner");
  // 0.9 from the centre is 0.4 past the box's edge. Together with the corner check this pins the
  // drawn width from both sides.
  expectColour(image, onScreen({1.5f + 0.9f, 0.5f, 8.0f}), kSky, "beside the box");
  // The centre reflected through the middle of the picture. A picture flipped on both axes would
  // put the box here.
  expectColour(image, {kWidth - centre.x, kHeight - centre.y}, kSky, "mirror point");
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  // Six faces of two triangles each.
  EXPECT_EQ(renderer->stats().triangles, 12);
}

TEST_F(RenderPicture, ClearColourWhereNothingIsAndFogSwallowsWhatIsFar) {
  const glm::vec4 fogColour{0.7f, 0.7f, 0.75f, 1.0f}, green{0.1f, 0.8f, 0.2f, 1.0f};
  load([&](Scene& s) {
    addCamera(s);
    addBox(s, {-1.5f, 0, 5}, green);                                      // nearer than the fog
    addBox(s, {15, 0, 60}, green).transform().localScale = glm::vec3(8);  // beyond it
    // Ground whose few corners are all deep in the fog, though the part below the camera is near.
    MeshRenderer& ground = addBox(s, {0, -3, 0}, green, nullptr, Mesh::plane());
    ground.transform().localScale = glm::vec3(40, 1, 40);
  });
  // The fog starts at 20 and is complete at 50. The near box at 5 is untouched, while the far
  // box's front face, at 60 - 8 / 2 = 56, is wholly fog.
  renderer->fog = {true, glm::vec3(fogColour), 20.0f, 50.0f};
  const Screenshot image = frame();
  expectColour(image, onScreen({-1.5f, 0, 5}), green, "near box");
  expectColour(image, onScreen({15, 0, 56}), fogColour, "far box");
  // The clear colour stays as it is even with fog on: fog tints what is drawn, not the empty
  // background.
  expectColour(image, {kWidth / 2, 2}, kSky, "empty sky");
  // This point is about 6.7 from the camera, well short of 20. Fog worked out at the plane's
  // corners and blended between them would wrongly cover it, so the check holds the fog to each
  // pixel's own distance.
  expectColour(image, onScreen({0, -3, 6}), green, "ground just ahead");
}

TEST_F(RenderPicture, RendererDrawsNothingWhileSwitchedOffOrItsObjectIsInactive) {
  // The switches are plain function pointers, so their lambdas can capture nothing; the renderer
  // and its parent come in as arguments.
  struct Case {
    const char* name;
    void (*switchOff)(MeshRenderer&, GameObject& parent);
    void (*switchOn)(MeshRenderer&, GameObject& parent);
  };
  const Case cases[] = {
      {"renderer disabled", [](MeshRenderer& r, GameObject&) { r.setEnabled(false); },
       [](MeshRenderer& r, GameObject&) { r.setEnabled(true); }},
      {"object inactive", [](MeshRenderer& r, GameObject&) { r.gameObject().setActive(false); },
       [](MeshRenderer& r, GameObject&) { r.gameObject().setActive(true); }},
      {"parent inactive", [](MeshRenderer&, GameObject& p) { p.setActive(false); },
       [](MeshRenderer&, GameObject& p) { p.setActive(true); }},
  };
  const glm::vec4 yellow{0.9f, 0.9f, 0.1f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* box = nullptr;
    GameObject* parent = nullptr;
    // The engine keeps the builder, which refers to locals of this loop pass. The scene must not
    // be loaded again once the pass is over, unless a new builder has been registered first.
    load([&](Scene& s) {
      addCamera(s);
      parent = &s.create("Parent");
      box = &addBox(s, {0, 0, 4}, yellow, parent);
    });
    // Taken once, before anything is switched off. The camera does not move, so the same pixel
    // serves for the three pictures.
    const glm::ivec2 centre = onScreen({0, 0, 4});
    expectColour(frame(), centre, yellow, "shown");
    c.switchOff(*box, *parent);
    const Screenshot off = frame();
    expectColour(off, centre, kSky, "switched off");
    // The count must be zero as well as the pixel clear, so a box that was submitted but ended up
    // invisible would still fail.
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    c.switchOn(*box, *parent);
    expectColour(frame(), centre, yellow, "back on");
  }
}

TEST_F(RenderPicture, HighestDepthActiveCameraDraws) {
  const glm::vec4 low{0.1f, 0.1f, 0.1f, 1.0f}, mid{0.5f, 0.1f, 0.5f, 1.0f}, high{0.1f, 0.6f, 0.6f, 1.0f};
  Camera *midCamera = nullptr, *highCamera = nullptr;
  // The cameras are added in the order 5, 9, -1, so neither the first nor the last one added is
  // the right answer at the start.
  load([&](Scene& s) {
    midCamera = &addCamera(s, mid, 5, "Mid");
    highCamera = &addCamera(s, high, 9, "CutScene");
    addCamera(s, low, -1, "Low");
  });
  // Nothing is in the scene but cameras, so any pixel tells whose clear colour was used.
  expectColour(frame(), {5, 5}, high, "all on");
  highCamera->setEnabled(false);
  expectColour(frame(), {5, 5}, mid, "cut-scene camera off");
  // Here the camera's object is made inactive, where the one before had its component disabled;
  // both ways must take a camera out of the choice.
  midCamera->gameObject().setActive(false);
  expectColour(frame(), {5, 5}, low, "only the low one left");
  highCamera->setEnabled(true);  // switching the cut-scene camera on takes over
  expectColour(frame(), {5, 5}, high, "cut-scene camera back");
}

TEST_F(RenderPicture, EveryPrimitiveShowsItsOutsideToTheCamera) {
  // Only the outward faces are kept, so a shape seen from the wrong side would vanish.
  const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  };
  const Case cases[] = {{"plane", Mesh::plane()},     {"box", Mesh::box()},   {"sphere", Mesh::sphere()},
                        {"capsule", Mesh::capsule()}, {"cone", Mesh::cone()}, {"cylinder", Mesh::cylinder()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load([&](Scene& s) {
      Camera& cam = addCamera(s);
      cam.transform().localPosition = {0, 6, 0};
      // A quarter turn about +X takes the forward axis +Z to -Y, so the camera, six units up,
      // looks straight at the origin.
      cam.transform().localRotation =
          glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // looking down
      addBox(s, {0, 0, 0}, grey, nullptr, c.mesh);
    });
    // The middle pixel looks straight down through the origin. If a shape's upper faces were wound
    // the wrong way, they would be dropped and this pixel would not show the outside.
    expectColour(frame(), {kWidth / 2, kHeight / 2}, grey, "seen from above");
  }
}

TEST_F(RenderPicture, ManyBoxesShareOneCallAndKeepTheirOwnColours) {
  const glm::vec4 colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
  const glm::vec3 spots[] = {{-2, 0, 10}, {0, 0, 10}, {2, 0, 10}};
  // One mesh is passed to every box, since addBox() would otherwise ask for a mesh at each call.
  // The materials still differ, as addBox() makes one per box.
  auto box = Mesh::box();
  load([&](Scene& s) {
    addCamera(s);
    GameObject& block = s.create("Block");
    for (int i = 0; i < 3; ++i) addBox(s, spots[i], colours[i], &block, box);
    // A few hundred more out of view behind the camera cost nothing.
    for (int i = 0; i < 300; ++i)
      addBox(s, {float(i % 20), 0, -20.0f - float(i / 20)}, colours[0], &block, box);
  });
  const Screenshot image = frame();
  for (int i = 0; i < 3; ++i) expectColour(image, onScreen(spots[i]), colours[i], "box");
  // One call for three materials: the colour must travel with each box and not with the call.
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  // 303 boxes exist, but only the three in view may be counted; the others lie at z = -20 to -34.
  EXPECT_EQ(renderer->stats().meshesDrawn, 3);
}

TEST_F(RenderPicture, AMeshBeyondItsDrawDistanceIsLeftOut) {
  struct Case {
    const char* name;
    float drawDistance;
    bool drawn;
  };
  // The box is 10 from the camera. A limit of 12 keeps it and 8 drops it, while 0 means no limit
  // rather than a distance of nothing.
  const Case cases[] = {{"no limit", 0, true}, {"within reach", 12, true}, {"beyond reach", 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* box = nullptr;
    load([&](Scene& s) {
      addCamera(s);
      box = &addBox(s, {0, 0, 10}, {0.9f, 0.1f, 0.1f, 1});
      // The settings are read, changed in one field and handed back whole, so the mesh and
      // material that addBox() chose are kept.
      MeshRenderer::Settings settings = box->settings();
      settings.drawDistance = c.drawDistance;
      box->setSettings(settings);
    });
    frame();
    EXPECT_EQ(renderer->stats().meshesDrawn, c.drawn ? 1 : 0);
  }
}

TEST_F(RenderPicture, SwappedTextureShowsFromTheNextFrame) {
  // The base colour is white so that the texture's colour reaches the picture unchanged. The test
  // keeps its own pointer to the material the robot uses, which lets it swap the texture later
  // without touching the renderer component.
  std::shared_ptr<Material> paint = Material::make(glm::vec4(1.0f), Texture::solid({0.2f, 0.9f, 0.3f, 1.0f}));
  load([&](Scene& s) {
    addCamera(s);
    s.create("Robot")
        .add<MeshRenderer>(MeshRenderer::Settings{Mesh::box(), paint})
        .transform()
        .localPosition = {0, 0, 4};
  });
  const glm::ivec2 centre = onScreen({0, 0, 4});
  expectColour(frame(), centre, {0.2f, 0.9f, 0.3f, 1}, "new paint");
  paint->setMainTexture(Texture::solid({0.15f, 0.12f, 0.1f, 1.0f}));  // burnt out
  expectColour(frame(), centre, {0.15f, 0.12f, 0.1f, 1}, "burnt");
}

TEST_F(RenderPicture, AFineTextureSeenSmallShowsItsAverageColour) {
  // Black and white texels in turn, 64 of them across the box's face, which
  // covers some twenty pixels: the picture samples the smaller levels.
  constexpr int kSize = 64;
  std::vector<uint8_t> pixels;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // A chequerboard: (0, 0) is black, (1, 0) and (0, 1) are white, (1, 1) is black again. Any
      // block of two by two texels averages (0 + 255 + 255 + 0) / 4, about 127.
      const uint8_t v = (x + y) % 2 == 0 ? 0 : 255;
      pixels.insert(pixels.end(), {v, v, v, 255});
    }
  const auto fine = Material::make(glm::vec4(1.0f), Texture::fromPixels(kSize, kSize, std::move(pixels)));
  load([&](Scene& s) {
    addCamera(s);
    s.create("Board").add<MeshRenderer>(MeshRenderer::Settings{Mesh::box(), fine}).transform().localPosition =
        {0, 0, 5};
  });
  // The near face is at 5 - 0.5 = 4.5. With some three texels to a pixel, sampling the full-size
  // texture would give values far from the middle grey; 0.5 rounds to 128 and the comparison
  // allows 3 either way.
  expectColour(frame(), onScreen({0, 0, 4.5f}), {0.5f, 0.5f, 0.5f, 1}, "face centre");
}

TEST_F(RenderPicture, SunLightsTheFaceTowardItAndAmbientTheRest) {
  const glm::vec4 white{1.0f};
  load([&](Scene& s) {
    Camera& c = addCamera(s);
    // Above and in front, looking down at the box at 45 degrees: top and front faces show.
    c.transform().localPosition = {0, 4, 0};
    // Turned 45 degrees down from (0, 4, 0), the view's axis passes through (0, 0, 4), the middle
    // of the box.
    c.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    GameObject& sun = s.create("Sun");
    sun.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // shining down
    sun.add<DirectionalLight>(
        DirectionalLight::Settings{.colour = glm::vec3(1), .intensity = 0.6f, .ambient = glm::vec3(0.3f)});
    // Scaled to two units, the box has its top at y = 1 and its front at z = 3, the two points
    // checked below.
    addBox(s, {0, 0, 4}, white).transform().localScale = glm::vec3(2);
  });
  // Set before the frame is drawn, because the expected numbers are plain sums on the stored
  // colour values; lighting worked out in linear space would give others.
  renderer->quality = plainLighting();
  const Screenshot image = frame();
  // The top faces the light squarely: 0.3 ambient + 0.6 sun = 0.9.
  expectColour(image, onScreen({0, 1, 4}), glm::vec4(glm::vec3(0.9f), 1), "top face");
  // The front face is edge-on to light falling straight down, so only the 0.3 ambient is left.
  expectColour(image, onScreen({0, 0, 3}), glm::vec4(glm::vec3(0.3f), 1), "front face");
}

TEST_F(RenderPicture, ParticlesAndTrailsBrightenWhereTheyAre) {
  ParticleSystem* sparks = nullptr;
  TrailRenderer* trail = nullptr;
  load([&](Scene& s) {
    // A black background, so any brightness found later comes from the sparks or the trail.
    addCamera(s, {0, 0, 0, 1});
    GameObject& emitter = s.create("Sparks");
    emitter.transform().localPosition = {1.5f, 0, 6};
    sparks = &emitter.add<ParticleSystem>(ParticleSystem::Settings{.lifetime = 10,
                                                                   .speed = 0,
                                                                   .startSize = 1.0f,
                                                                   .endSize = 1.0f,
                                                                   .startColour = {1, 0.5f, 0, 1},
                                                                   .endColour = {1, 0.5f, 0, 1},
                                                                   .playOnEnable = false});
    GameObject& jet = s.create("Jet");
    jet.transform().localPosition = {-1.5f, -1, 6};
    trail = &jet.add<TrailRenderer>(TrailRenderer::Settings{.time = 5,
                                                            .startWidth = 0.6f,
                                                            .endWidth = 0.6f,
                                                            .startColour = {0, 0.8f, 1, 1},
                                                            .endColour = {0, 0.8f, 1, 1}});
  });
  frame();
  GameObject* jet = engine.scene()->find("Jet");
  // The trail is laid as its object moves from frame to frame, so the climb is made in ten drawn
  // steps of 0.2, from y = -1 to y = 1. That takes about a sixth of a second, far less than the
  // trail's 5 seconds, so its middle at y = 0 is still there.
  for (int i = 0; i < 10; ++i) {
    jet->transform().localPosition.y += 0.2f;  // climbs 2 units
    frame();
  }
  sparks->burst(5);
  const Screenshot image = frame();
  EXPECT_GT(pixel(image, {1.5f, 0, 6}).r, 200) << "sparks";
  expectColour(image, onScreen({-1.5f, 0, 6}), {0, 0.8f, 1, 1}, "trail");
  expectColour(image, onScreen({0, 0, 6}), {0, 0, 0, 1}, "between them");
  // One call for the sparks and one for the trail.
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  // Passing true also removes the particles already in flight, which would otherwise live for 10
  // seconds; the next frame must show no red there.
  sparks->stop(true);
  EXPECT_EQ(pixel(frame(), {1.5f, 0, 6}).r, 0);
}

// A still particle, spread over the frame, for the sprite tests: black sky, no
// fog, its system's own settings.
ParticleSystem& stillParticles(Scene& s, const char* name, glm::vec3 at, ParticleSystem::Settings settings) {
  GameObject& o = s.create(name);
  o.transform().localPosition = at;
  // These two override whatever the caller passed. Nothing is emitted until a test calls burst(),
  // and a life of 10 seconds makes one frame's ageing too small to see.
  settings.lifetime = 10;
  settings.playOnEnable = false;
  return o.add<ParticleSystem>(settings);
}

// How many pixels of the row (or column) through `at` are brighter than `level` in red.
int litRun(const Screenshot& image, glm::ivec2 at, bool across) {
  const PixelRect line = across ? PixelRect{0, at.y, kWidth, 1} : PixelRect{at.x, 0, 1, kHeight};
  // Counts lit pixels over the whole row or column, above a fixed 60 of 255, whether or not they
  // touch. The result is the sprite's length only if nothing else on that line is lit.
  return countPixels(image, line, [](glm::ivec4 p) { return p.r > 60; });
}

TEST_F(RenderPicture, StretchedParticlesLieAlongTheirVelocity) {
  ParticleSystem* streak = nullptr;
  load([&](Scene& s) {
    addCamera(s, {0, 0, 0, 1});
    streak = &stillParticles(s, "Spark", {0, 0, 8},
                             {.speed = 6,
                              .spreadDegrees = 0,
                              .startSize = 0.4f,
                              .endSize = 0.4f,
                              .startColour = glm::vec4(1),
                              .endColour = glm::vec4(1),
                              .texture = Texture::solid(glm::vec4(1)),
                              .stretch = 0.5f});
    // Forward turned to +x: the spark flies across the picture.
    streak->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  });
  streak->burst(1);
  const Screenshot image = frame();
  // The spark has already flown for one frame, 6 / 60 = 0.1 units, so its place is read from the
  // system after drawing and not taken from the emitter.
  const glm::ivec2 at = onScreen(streak->particles().at(0).position);
  const int along = litRun(image, at, true), across = litRun(image, at, false);
  // Comparing the two lengths, rather than fixing either, leaves the test independent of how many
  // pixels a unit covers.
  EXPECT_GT(along, 4 * across) << along << " pixels along, " << across << " across";
  EXPECT_GT(across, 2) << "still as wide as its size";
}

TEST_F(RenderPicture, AParticleShowsItsTextureTintedByItsColour) {
  ParticleSystem* p = nullptr;
  load([&](Scene& s) {
    addCamera(s, {0, 0, 0, 1});
    p = &stillParticles(s, "Glow", {0, 0, 6},
                        {.speed = 0,
                         .startSize = 2,
                         .endSize = 2,
                         .startColour = {1, 1, 0.5f, 1},
                         .endColour = {1, 1, 0.5f, 1},
                         .texture = Texture::solid({0, 1, 1, 1})});
  });
  p->burst(1);
  // Texture times tint, channel by channel: (0 x 1, 1 x 1, 1 x 0.5) = (0, 1, 0.5). The start and
  // end colours are equal, so age plays no part.
  expectColour(frame(), onScreen({0, 0, 6}), {0, 1, 0.5f, 1}, "cyan picture under a yellowish tint");
}

// Two see-through systems, the far one listed last: the nearer covers the
// farther. Within the far one, a near particle emitted first (and aged to
// teal) still covers a far one emitted after it (blue).
TEST_F(RenderPicture, SeeThroughParticlesAreDrawnFarToNear) {
  ParticleSystem *near = nullptr, *far = nullptr;
  const auto opaque = [](glm::vec4 from, glm::vec4 to) {
    return ParticleSystem::Settings{.speed = 0,
                                    .startSize = 1.5f,
                                    .endSize = 1.5f,
                                    .startColour = from,
                                    .endColour = to,
                                    .blend = BlendMode::Alpha,
                                    .texture = Texture::solid(glm::vec4(1))};
  };
  const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  load([&](Scene& s) {
    addCamera(s, {0, 0, 0, 1});
    near = &stillParticles(s, "Near", {-1, 0, 5}, opaque(red, red));
    far = &stillParticles(s, "Far", {-1, 0, 9}, opaque(blue, green));
  });
  near->burst(1);
  // The emitter is moved between bursts, and particles already out stay where they were born. One
  // system can thus hold particles at different depths, in a chosen order of emission.
  far->transform().localPosition = {1.2f, 0, 6};
  far->burst(1);
  // 5 of 10 seconds takes blue (0, 0, 1) half way to green (0, 1, 0), which is (0, 0.5, 0.5). Only
  // the particle already emitted ages; the ones that follow stay blue.
  far->simulate(5);  // half its life: half way to green
  far->transform().localPosition = {1.2f, 0, 9};
  far->burst(1);
  far->transform().localPosition = {-1, 0, 9};
  far->burst(1);
  const Screenshot image = frame();
  expectColour(image, onScreen({-1, 0, 5}), red, "near system over far system");
  // The blue particle at depth 9 also covers this pixel: it spans x / z from 0.05 to 0.22, and the
  // point lies at 1.2 / 6 = 0.2. Drawn in order of emission, blue would end up on top.
  expectColour(image, onScreen({1.2f, 0, 6}), {0, 0.5f, 0.5f, 1}, "the system's own near particle on top");
  EXPECT_EQ(renderer->stats().drawCalls, 2) << "one call per system";
}

TEST_F(RenderPicture, DestroyedRenderersLeaveAndARendererGoingFirstIsSafe) {
  load([&](Scene& s) {
    addCamera(s);
    for (int i = 0; i < 3; ++i) addBox(s, {float(i), 0, 5}, glm::vec4(1));
  });
  EXPECT_EQ(renderer->meshRendererCount(), 3u);
  engine.scene()->destroy(*engine.scene()->find("Box"));
  frame();
  // The count is read after a frame has run, not straight after destroy().
  EXPECT_EQ(renderer->meshRendererCount(), 2u);
  // The window's run tears its renderer down before the scene.
  engine.removeService(*renderer);
  // The renderer is taken out of the engine before it is freed, so the engine holds no service
  // that is gone. The pointer is then null, which makes TearDown() skip removing it a second time.
  renderer.reset();
  // Loading the scene again drops the old one, whose two remaining boxes still have to sign off.
  // The test passes by getting through this without a crash.
  engine.loadScene("Test");  // the old scene's components leave a renderer that is gone
  SUCCEED();
}

TEST_F(RenderPicture, CopiesOfATemplateAreListedAndDrawnWhereTheyAre) {
  const glm::vec4 red{1, 0, 0, 1};
  MeshRenderer* original = nullptr;
  load([&](Scene& s) {
    addCamera(s);
    original = &addBox(s, {-1.5f, 0, 6}, red);
  });
  // The copy must be listed as soon as it is made, for the count below is read before any frame.
  // It is moved aside so that each box can be found at its own place.
  GameObject& copy = engine.scene()->instantiate(original->gameObject());
  copy.transform().localPosition = {1.5f, 0, 6};
  EXPECT_EQ(renderer->meshRendererCount(), 2u);
  const Screenshot image = frame();
  expectColour(image, onScreen({-1.5f, 0, 6}), red, "original");
  expectColour(image, onScreen({1.5f, 0, 6}), red, "copy");
  copy.setActive(false);
  // Making an object inactive takes its renderer off the list at once, with no frame in between.
  EXPECT_EQ(renderer->meshRendererCount(), 1u);
  expectColour(frame(), onScreen({-1.5f, 0, 6}), red, "original, with its copy gone");
}

TEST_F(RenderPicture, SwapsKeepAtMostTwoFramesQueued) {
  load([&](Scene& s) {
    addCamera(s);
    addBox(s, {0, 0, 5}, glm::vec4(1));
  });
  for (int i = 0; i < 8; ++i) {
    // The engine is run directly instead of through frame(), because reading the pixels back waits
    // for the drawing to finish and would empty the very queue being measured.
    engine.frame(kFrame);
    window()->swap();
    ASSERT_LE(window()->framesQueued(), 2) << "after swap " << i + 1;
  }
}

// A world with no camera is a fault worth one warning; an empty one, as under a
// loading cover, is said only at debug level.
class NoCamera : public RenderPicture, public testing::WithParamInterface<bool> {};

TEST_P(NoCamera, WarnsOnceOnlyWhenThereIsAWorldToDraw) {
  const bool withBox = GetParam();
  load([&](Scene& s) {
    if (withBox) addBox(s, {0, 0, 5}, glm::vec4(1));
  });
  // The capture starts after loading and before the first picture, so it sees what the two frames
  // below log and nothing from building the scene.
  log::LogCapture log;
  frame();
  const Screenshot image = frame();
  // Two frames were drawn, so a count of one also shows that the message is not repeated. The
  // total below is one in both cases; only the level depends on whether there is a box.
  EXPECT_EQ(log.count("no active camera", log::Level::Warn), withBox ? 1 : 0);
  EXPECT_EQ(log.count("no active camera"), 1);
  // With no camera there is no clear colour to use, and the picture is black. The pixel is given
  // directly because onScreen() needs an active camera.
  expectColour(image, {kWidth / 2, kHeight / 2}, {0, 0, 0, 1}, "centre");
}

INSTANTIATE_TEST_SUITE_P(World, NoCamera, testing::Bool(),
                         [](const auto& info) { return info.param ? "ABox" : "Empty"; });

// The sky over an empty scene: camera level at the origin, the sun ahead, up
// and to the left.
class SkyPicture : public RenderPicture {
 protected:
  // Points from the scene to the sun, so the light itself travels along -toSun. The sun stands
  // about 11 degrees up, below the 20 to 28 degree band in which clouds are counted.
  const glm::vec3 toSun = glm::normalize(glm::vec3(-0.35f, 0.2f, 1.0f));
  const glm::vec3 haze{0.62f, 0.74f, 0.86f};
  const glm::vec4 white{1, 1, 1, 1};

  // Builds the scene, sets fog, sky and quality, and returns one frame. The cloud wind is left as
  // it is, so a test that wants wind sets it afterwards.
  Screenshot skyFrame(bool skyOn, bool withBox = false, float cloudCover = 0.0f) {
    load([&](Scene& s) {
      addCamera(s);
      DirectionalLight& sun = s.create("Sun").add<DirectionalLight>(
          DirectionalLight::Settings{.colour = glm::vec3(1.0f, 0.95f, 0.8f), .intensity = 1.0f});
      // The rotation that carries the forward axis +Z onto the direction in which the light
      // travels.
      sun.transform().localRotation = glm::quat(glm::vec3(0, 0, 1), -toSun);
      if (withBox) addBox(s, {0, 0.6f, 6}, white);
    });
    renderer->fog = {true, haze, 20.0f, 200.0f};
    renderer->sky.enabled = skyOn;
    renderer->sky.cloudCover = cloudCover;
    renderer->quality = plainLighting();
    return frame();
  }

  // The rows between two elevations (degrees above the horizon), top first.
  std::pair<int, int> rowsBetween(float lowDegrees, float highDegrees) const {
    // Projects a point 100 ahead and raised by the tangent of the angle: 20 degrees gives a height
    // of about 36. The row is exact in the middle column; towards the sides the same row looks at
    // a lower elevation.
    const auto row = [&](float degrees) {
      return onScreen({0, std::tan(glm::radians(degrees)) * 100, 100}).y;
    };
    // Rows grow downwards, so the higher elevation gives the smaller row and comes first.
    return {row(highDegrees), row(lowDegrees)};
  }
  // The share of the pixels in `rows` that differ from the cloudless sky.
  static float cloudyShare(const Screenshot& image, const Screenshot& clear, std::pair<int, int> rows) {
    int cloudy = 0, all = 0;
    // Both end rows are included, so rows 10 to 19 make 10 x 160 = 1600 pixels. The pair must be
    // in top-first order, or no pixel is counted and the division has nothing to divide by. A
    // pixel counts as cloudy when its summed channels, out of 765, differ by more than 12.
    for (int y = rows.first; y <= rows.second; ++y)
      for (int x = 0; x < kWidth; ++x, ++all)
        if (std::abs(brightness(image, {x, y}) - brightness(clear, {x, y})) > 12) ++cloudy;
    return float(cloudy) / float(all);
  }
};

TEST_F(SkyPicture, RisesFromTheHazeAtTheHorizonToADeeperBlueOverhead) {
  const Screenshot image = skyFrame(true);
  // Three quarters across is the side away from the sun, whose glow would upset the comparison.
  // Row 59 is the last one above the middle of the picture, where a level camera has its horizon.
  const glm::ivec2 top{kWidth * 3 / 4, 1}, horizon{kWidth * 3 / 4, kHeight / 2 - 1};
  const glm::ivec4 high = image.at(top.x, top.y), low = image.at(horizon.x, horizon.y);
  EXPECT_LT(high.r + high.g + high.b, low.r + low.g + low.b) << "darker overhead";
  // The haze is about (158, 189, 219), so blue leads red by 61 at the horizon; overhead the lead
  // must be greater although the sum is smaller.
  EXPECT_GT(high.b - high.r, low.b - low.r) << "bluer overhead";
  // Below the horizon and right at it the sky is the fog itself, so far
  // buildings fade into it without a seam.
  expectColour(image, {kWidth * 3 / 4, kHeight - 2}, glm::vec4(haze, 1), "below the horizon");
  expectColour(image, horizon, glm::vec4(haze, 1), "at the horizon");
  // The sky itself is the one draw call, as the scene holds no mesh.
  EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(SkyPicture, SunsSideIsBrighterAndItsDiscSitsWhereTheLightComesFrom) {
  const Screenshot image = skyFrame(true);
  // The camera is at the origin, so the distance of 100 does not matter: any point along toSun
  // falls on the same pixel.
  const glm::ivec2 sun = onScreen(toSun * 100.0f);
  ASSERT_LT(sun.x, kWidth / 2);
  ASSERT_LT(sun.y, kHeight / 2);
  // The same row reflected left to right, column 40 to column 119 for instance. Both pixels look
  // at the same elevation, so a difference in brightness comes from the sun's side alone.
  const glm::ivec2 mirror{kWidth - 1 - sun.x, sun.y};
  EXPECT_GT(brightness(image, sun), brightness(image, mirror) + 60) << "disc against the far side";
  // Both points move 12 columns towards the middle and so remain mirror images of each other.
  const glm::ivec2 nearSun{sun.x + 12, sun.y}, nearMirror{mirror.x - 12, mirror.y};
  EXPECT_GT(brightness(image, nearSun), brightness(image, nearMirror) + 6) << "glow beside the disc";
  expectColour(image, sun, glm::vec4(1.0f, 0.95f, 0.8f, 1), "sun disc");
}

TEST_F(SkyPicture, CloudsCoverTheirShareOfTheHighSkyAndLeaveTheHorizonClear) {
  const Screenshot clear = skyFrame(true);
  const std::pair high = rowsBetween(20, 28), low = rowsBetween(0, 5);
  // The upper edge of the band must lie inside the picture, since cloudyShare() reads every row it
  // is given.
  ASSERT_GE(high.first, 0);
  struct Case {
    float cover, fewest, most;
  };
  // No cover must match the reference exactly and full cover must fill nearly the whole band. The
  // range for 0.3 is wide, because the share found in one small band depends on where the clouds
  // happen to lie.
  for (const Case c : {Case{0.0f, 0.0f, 0.0f}, Case{0.3f, 0.05f, 0.7f}, Case{1.0f, 0.95f, 1.0f}}) {
    engine.unloadScene();
    const Screenshot image = skyFrame(true, false, c.cover);
    const float share = cloudyShare(image, clear, high);
    EXPECT_GE(share, c.fewest) << "cover " << c.cover;
    EXPECT_LE(share, c.most) << "cover " << c.cover;
    EXPECT_EQ(cloudyShare(image, clear, low), 0.0f) << "near the horizon, cover " << c.cover;
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "still one pass";
  }
}

TEST_F(SkyPicture, CloudsDriftWithTheWindAsTheGameRuns) {
  const Screenshot before = skyFrame(true, false, 0.5f);
  renderer->sky.cloudWind = {4000, 0};  // a gale, so one frame shows the move
  const Screenshot after = frame();
  // The earlier picture takes the place of the cloudless one, so the share here is that of pixels
  // that changed. The scene is not reloaded, which leaves the drift as the reason.
  EXPECT_GT(cloudyShare(after, before, rowsBetween(20, 28)), 0.05f);
}

TEST_F(SkyPicture, StaysBehindMeshesAndGivesWayToTheClearColourWhenOff) {
  // The sun is ahead of the camera, so the box's near face is turned away from it. White under
  // ambient light alone shows the ambient colour, here the light's default, as skyFrame() sets
  // none.
  const Screenshot withSky = skyFrame(true, true);
  // Its face to the camera is in shade: the sun's ambient light alone.
  expectColour(withSky, onScreen({0, 0.6f, 6}), {0.35f, 0.38f, 0.45f, 1}, "box in front of the sky");
  engine.unloadScene();
  const Screenshot without = skyFrame(false);
  expectColour(without, {kWidth / 2, 1}, kSky, "top, sky off");
  expectColour(without, onScreen(toSun * 100.0f), kSky, "sun's place, sky off");
  // Neither sky nor box is there to draw, so the camera's clear is all that makes the picture,
  // even with fog still enabled.
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

}  // namespace
}  // namespace skytest
