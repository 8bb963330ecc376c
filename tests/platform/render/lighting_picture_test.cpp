// The sun's shadows, highlights, linear light, the darkening at the foot of
// walls, and see-through and glowing surfaces, read back from an offscreen
// picture. Without any GL context on the machine these skip, saying why.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

using namespace sky;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
const glm::vec4 kGrey{0.6f, 0.6f, 0.6f, 1.0f};

// The game's default look, which has the sun's shadows.
RenderQuality shadowed() { return RenderQuality::standard(); }

// Helpers for building small scenes of a camera, one sun and a few meshes. They are static and
// take the scene, so the functions handed to load can call them. The ones that return a component
// return a reference, which lets a test keep or adjust what it has just added.
class LightingPicture : public PictureTest<PictureSettings{.width = kWidth, .height = kHeight}> {
 protected:
  static Camera& addCamera(Scene& s, glm::vec3 at, glm::quat rotation) {
    // The camera looks along its own +Z. The identity, glm::quat(1, 0, 0, 0) with w first,
    // therefore looks level towards +Z, and lookingDown turns that by 90 degrees about X so that
    // it points along -Y.
    Camera& c = s.create("Camera").add<Camera>();
    c.transform().localPosition = at;
    c.transform().localRotation = rotation;
    return c;
  }
  static glm::quat lookingDown() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)); }
  // A sun shining from `toSun` (towards the light).
  static DirectionalLight& addSun(Scene& s, glm::vec3 toSun, DirectionalLight::Settings settings = {}) {
    DirectionalLight& sun = s.create("Sun").add<DirectionalLight>(settings);
    // The light travels along the object's own +Z, so +Z is turned onto the direction opposite to
    // toSun. For toSun {0, 1, 0} the light then runs along {0, -1, 0}, straight down. The vector
    // need not be of unit length, but it must not be zero, because it is normalised here.
    sun.transform().localRotation = glm::quat(glm::vec3(0, 0, 1), -glm::normalize(toSun));
    return sun;
  }
  static MeshRenderer& addMesh(Scene& s, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                               glm::vec3 at, glm::vec3 scale = glm::vec3(1)) {
    GameObject& o = s.create("Mesh");
    o.transform().localPosition = at;
    o.transform().localScale = scale;
    return o.add<MeshRenderer>(MeshRenderer::Settings{std::move(mesh), std::move(material)});
  }
  // A 40 m square of ground at height 0.
  static void addGround(Scene& s, glm::vec4 colour = kGrey) {
    // The plane is 10 m wide at scale 1, so a scale of 4 gives the 40 m. Its own height is left at
    // 1.
    addMesh(s, Mesh::plane(), Material::make(colour), {0, 0, 0}, {4, 1, 4});
  }
};

// A 1 x 2 x 1 m pillar standing at the origin under a low sun, seen from above.
TEST_F(LightingPicture, APillarShadowsTheGroundOnTheSideAwayFromTheSun) {
  struct Case {
    const char* name;
    glm::vec3 toSun;
    glm::vec3 shadowSide;  // unit, along the ground
  };
  const Case cases[] = {
      {"sun in the east", {1, 0.6f, 0}, {-1, 0, 0}},
      {"sun in the west", {-1, 0.6f, 0}, {1, 0, 0}},
      {"sun in the north", {0, 0.6f, 1}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load([&](Scene& s) {
      addCamera(s, {0, 16, 0}, lookingDown());
      addSun(s, c.toSun, {.colour = glm::vec3(1), .intensity = 0.8f, .ambient = glm::vec3(0.3f)});
      addGround(s);
      addMesh(s, Mesh::box(), Material::make(kGrey), {0, 1, 0}, {1, 2, 1});
    });
    // Sample points on the ground, measured from the pillar's middle. The pillar's side is 0.5 m
    // out, and from 16 m up its 2 m high top covers the ground to 0.5 * 16 / 14 = 0.57 m, so 0.8 m
    // is the foot of the shadow and still in view. The lit point lies 2 m out on the sun's side.
    const glm::vec3 shaded = c.shadowSide * 2.0f, foot = c.shadowSide * 0.8f, lit = -c.shadowSide * 2.0f;
    const Screenshot on = frame(shadowed());
    EXPECT_LT(brightness(on, shaded) + 60, brightness(on, lit)) << "in the shadow";
    EXPECT_LT(brightness(on, foot) + 60, brightness(on, lit)) << "at the pillar's foot";
    // Beyond the shadow's tip (3.3 m from the pillar) the ground is lit again.
    EXPECT_NEAR(brightness(on, c.shadowSide * 6.0f), brightness(on, lit), 6) << "past the shadow";
    // The same scene without shadows must show both sides alike. This proves that the difference
    // above comes from the shadow and not from the angle of view or the material.
    const Screenshot off = frame([] {
      RenderQuality q = RenderQuality::standard();
      q.shadows = false;
      return q;
    }());
    EXPECT_NEAR(brightness(off, shaded), brightness(off, lit), 3) << "shadows off";
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
    // The counters are read after the frame they belong to: none for the picture without shadows,
    // then at least one once shadows are drawn again. This also shows that switching them off and
    // on works within one scene.
    frame(shadowed());
    EXPECT_GE(renderer->stats().shadowDrawCalls, 1);
  }
}

// Each picture is compared with one of the same scene and quality in which only the shadows are
// off. Nothing stands on the ground, so a pixel darker than its reference can only be the ground
// shading itself.
TEST_F(LightingPicture, GroundOpenToTheSunIsEvenlyLitWithoutSpecklesOfSelfShadow) {
  // The grazing sun is where a shadow map shades its own casters.
  const float elevations[] = {8.0f, 30.0f, 89.0f};
  for (float degrees : elevations) {
    SCOPED_TRACE(degrees);
    load([&](Scene& s) {
      addCamera(s, {0, 10, -6}, glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
      const float e = glm::radians(degrees);
      // The sideways part of 0.3 keeps the light from running straight along an axis of the
      // ground. It also lowers the sun a little: 8 degrees becomes about 7.7.
      addSun(s, {0.3f * std::cos(e), std::sin(e), std::cos(e)});
      addGround(s);
    });
    for (RenderQuality quality : {shadowed(), RenderQuality::high()}) {
      const Screenshot image = frame(quality);
      RenderQuality unshadowed = quality;
      unshadowed.shadows = false;
      const Screenshot reference = frame(unshadowed);
      // A grid of 13 rows by 15 columns, leaving out the first quarter of the rows. The assertion
      // ends the test at the first speckle, so a badly speckled picture does not report up to 195
      // failures.
      for (int y = kHeight / 4; y < kHeight; y += 7)
        for (int x = 3; x < kWidth; x += 11)
          ASSERT_NEAR(image.at(x, y).g, reference.at(x, y).g, 2) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(LightingPicture, AShinySurfaceShowsTheSunsHighlightWhereItMirrorsIt) {
  struct Case {
    const char* name;
    float shininess;
    bool specular;
    bool brighter;
  };
  const Case cases[] = {
      {"shiny", 0.6f, true, true}, {"matte", 0.0f, true, false}, {"highlights off", 0.6f, false, false}};
  // Brightness without any highlight, measured once in the first case and compared with in all of
  // them. Below zero means not measured yet. One value serves every case because only the
  // shininess and the highlight switch differ between them, and neither matters once highlights
  // are off.
  int matte = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load([&](Scene& s) {
      // Looking down at the origin at 45 degrees; the sun mirrored about the ground.
      addCamera(s, {0, 5, -5}, glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
      addSun(s, {0, 1, 1}, {.colour = glm::vec3(1), .intensity = 0.5f, .ambient = glm::vec3(0.2f)});
      auto paint = Material::make({0.4f, 0.4f, 0.4f, 1});
      paint->shininess = c.shininess;
      addMesh(s, Mesh::plane(), paint, {0, 0, 0}, {4, 1, 4});
    });
    RenderQuality q = RenderQuality::standard();
    q.specular = c.specular;
    const int mirrored = brightness(frame(q), {0, 0, 0});
    if (matte < 0) {
      RenderQuality plainPaint = q;
      plainPaint.specular = false;
      matte = brightness(frame(plainPaint), {0, 0, 0});
    }
    if (c.brighter)
      EXPECT_GT(mirrored, matte + 90);
    else
      EXPECT_NEAR(mirrored, matte, 3);
  }
}

TEST_F(LightingPicture, TheFootOfAWallIsDarkerThanItsTopOnlyWithOcclusionOn) {
  load([&](Scene& s) {
    // A wall in shade, seen face on from 8 m.
    addCamera(s, {0, 2, -8}, glm::quat(1, 0, 0, 0));
    // The sun stands behind the wall, so the face towards the camera gets ambient light alone and
    // is evenly lit before any darkening. There is no ground in the scene, so the foot has to
    // darken without a surface next to it.
    addSun(s, {0, 1, 1}, {.colour = glm::vec3(1), .intensity = 0.6f, .ambient = glm::vec3(0.4f)});
    addMesh(s, Mesh::box(), Material::make(glm::vec4(1)), {0, 2, 0}, {6, 4, 1});
  });
  RenderQuality q = RenderQuality::standard();
  q.shadows = false;
  const Screenshot on = frame(q);
  EXPECT_LT(brightness(on, {0, 0.1f, -0.5f}) + 45, brightness(on, {0, 3.5f, -0.5f}));
  q.ambientOcclusion = false;
  const Screenshot off = frame(q);
  EXPECT_NEAR(brightness(off, {0, 0.1f, -0.5f}), brightness(off, {0, 3.5f, -0.5f}), 3);
}

// White under a full overhead sun with no ambient light comes to exactly 1 per channel, and 1
// stays 1 when converted between linear light and sRGB. Both modes must therefore give white,
// where a grey would differ. The limit of 253 leaves room for rounding.
TEST_F(LightingPicture, AWhiteSurfaceInFullSunStaysWhiteInLinearLightAndWithout) {
  load([&](Scene& s) {
    addCamera(s, {0, 6, 0}, lookingDown());
    addSun(s, {0, 1, 0}, {.colour = glm::vec3(1), .intensity = 1.0f, .ambient = glm::vec3(0)});
    addMesh(s, Mesh::box(), Material::make(glm::vec4(1)), {0, 0, 0}, {2, 1, 2});
  });
  for (bool linear : {true, false}) {
    SCOPED_TRACE(linear ? "linear" : "sRGB");
    RenderQuality q = plainLighting();
    q.linearLighting = linear;
    const glm::ivec4 c = pixel(frame(q), {0, 0.5f, 0});
    EXPECT_GE(c.r, 253);
    EXPECT_GE(c.g, 253);
    EXPECT_GE(c.b, 253);
  }
}

// A quad 5 m ahead in front of a blue wall 10 m ahead, both unlit.
TEST_F(LightingPicture, SeeThroughAndGlowingQuadsShowOverWhatIsBehindThem) {
  const glm::vec4 wall{0.2f, 0.2f, 0.8f, 1.0f};
  struct Case {
    const char* name;
    Material::Blend blend;
    glm::vec4 colour;
    bool fogged;  // both far in the fog
    glm::vec3 expected;
  };
  const glm::vec3 fog{0.7f, 0.7f, 0.7f};
  // The expected colours follow from blending over the wall. Half see-through white gives 0.5 * 1
  // + 0.5 * 0.2 = 0.6 in red and 0.5 + 0.4 = 0.9 in blue. Glowing adds: 0.2 + 0.5 = 0.7 in red.
  // Opaque ignores its alpha of 0.5. Deep in the fog the fog's colour alone must remain, so a glow
  // may not brighten it.
  const Case cases[] = {
      {"half see-through", Material::Blend::Alpha, {1, 1, 1, 0.5f}, false, {0.6f, 0.6f, 0.9f}},
      {"glowing", Material::Blend::Additive, {0.5f, 0.3f, 0, 1}, false, {0.7f, 0.5f, 0.8f}},
      {"opaque", Material::Blend::Opaque, {1, 1, 1, 0.5f}, false, {1, 1, 1}},
      {"glowing in the fog", Material::Blend::Additive, {0.5f, 0.3f, 0, 1}, true, fog},
      {"see-through in the fog", Material::Blend::Alpha, {1, 0, 0, 0.8f}, true, fog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float depth = c.fogged ? 100.0f : 0.0f;
    load([&](Scene& s) {
      addCamera(s, {0, 0, 0}, glm::quat(1, 0, 0, 0));
      addSun(s, {0, 1, -1});
      // Listed first, so only the pass order puts it over the wall.
      auto glass = Material::make(c.colour);
      glass->blend = c.blend;
      glass->unlit = true;
      // The quad grows with its distance to look equally large in every case: 3 m wide at 5 m, or
      // 63 m wide at 105 m. The wall does the same with 20 m at 10 m and 420 m at 210 m. The turn
      // by -90 degrees makes the plane's upper face look back at the camera.
      addMesh(s, Mesh::plane(), glass, {0, 0, 5 + depth}, glm::vec3(0.3f + depth * 0.06f))
          .transform()
          .localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
      auto paint = Material::make(wall);
      paint->unlit = true;
      addMesh(s, Mesh::box(), paint, {0, 0, 10 + depth * 2}, glm::vec3(20 + depth * 4, 20 + depth * 4, 1));
    });
    // Fog belongs to the renderer and not to the scene, so it is set for every case, also to
    // switch it off.
    renderer->fog = {c.fogged, fog, 20.0f, 60.0f};
    const glm::ivec4 got = frame(RenderQuality::standard()).at(kWidth / 2, kHeight / 2);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], int(c.expected[i] * 255 + 0.5f), 3) << "channel " << i;
  }
}

TEST_F(LightingPicture, GlowingAndSeeThroughSurfacesAndOnesToldNotToCastNoShadow) {
  struct Case {
    const char* name;
    Material::Blend blend;
    bool castsShadows;
  };
  const Case cases[] = {{"see-through", Material::Blend::Alpha, true},
                        {"glowing", Material::Blend::Additive, true},
                        {"opaque, casting none", Material::Blend::Opaque, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load([&](Scene& s) {
      addCamera(s, {0, 16, 0}, lookingDown());
      addSun(s, {1, 0.6f, 0});
      addGround(s);
      auto glass = Material::make({1, 1, 1, 0.5f});
      glass->blend = c.blend;
      MeshRenderer& box = addMesh(s, Mesh::box(), glass, {0, 1, 0}, {1, 2, 1});
      // Changes a copy of the settings and hands it back, so the mesh and material given by
      // addMesh are kept.
      MeshRenderer::Settings settings = box.settings();
      settings.castsShadows = c.castsShadows;
      box.setSettings(settings);
    });
    const Screenshot image = frame(shadowed());
    // The sun is in the east, so a shadow would darken the western point at x = -2 only.
    EXPECT_NEAR(brightness(image, {-2, 0, 0}), brightness(image, {2, 0, 0}), 3);
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 1);  // the ground alone
  }
}

// A street seen from above under a low sun from the east (shadows fall 3.3 m
// west of a 2 m box): a box that stands still (the city) and one that moves.
class KeptShadows : public LightingPicture {
 protected:
  static constexpr float kSettled = 40;  // frames: longer than anything takes to join the city
  void SetUp() override {
    LightingPicture::SetUp();
    if (IsSkipped()) return;
    load([&](Scene& s) {
      camera = &addCamera(s, {0, 16, 0}, lookingDown());
      sun = &addSun(s, {1, 0.6f, 0}, {.colour = glm::vec3(1), .intensity = 0.8f, .ambient = glm::vec3(0.3f)});
      addGround(s);
      tower = &addMesh(s, Mesh::box(), Material::make(kGrey), {4, 1, 4}, {1, 2, 1}).gameObject();
      mover = &addMesh(s, Mesh::box(), Material::make(kGrey), {3, 1, -4}, {1, 2, 1}).gameObject();
    });
    // The mover shifts by 1 cm in every frame, 0.4 m in all, so it never counts as standing still,
    // while the tower does nothing and joins the city. Without the shifts both boxes would settle
    // and no mover would be left to test.
    for (int i = 0; i < kSettled; ++i) moveTo(mover->transform().localPosition + glm::vec3(0, 0, 0.01f));
  }
  // Puts the mover at `at` (on the ground) and draws a frame.
  Screenshot moveTo(glm::vec3 at) {
    mover->transform().localPosition = {at.x, 1, at.z};
    return frame(shadowed());
  }
  // Whether the ground 2 m west of a box standing at `at` lies in shade.
  bool shadeWestOf(const Screenshot& image, glm::vec3 at) const {
    // The eastern point is the measure of full light, so it must be open to the sun. If another
    // box shaded it, the answer would be false even with a shadow in place. The tests keep their
    // boxes in separate rows along z for this.
    const glm::vec3 shade{at.x - 2, 0, at.z}, sunny{at.x + 2, 0, at.z};
    return brightness(image, shade) + 60 < brightness(image, sunny);
  }

  Camera* camera = nullptr;
  DirectionalLight* sun = nullptr;
  GameObject* tower = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(KeptShadows, AMoversShadowGoesWithItOverTheKeptCityWhoseOwnStays) {
  const glm::vec3 first{3, 0, -4}, second{-3, 0, -1};
  Screenshot image = moveTo(first);
  EXPECT_TRUE(shadeWestOf(image, first)) << "under the mover";
  EXPECT_TRUE(shadeWestOf(image, {4, 0, 4})) << "under the still box";
  EXPECT_FALSE(shadeWestOf(image, second)) << "where nothing casts";
  EXPECT_EQ(renderer->stats().cityShadowDrawCalls, 0) << "the city's part was kept";

  image = moveTo(second);
  EXPECT_TRUE(shadeWestOf(image, second)) << "the mover's shadow came along";
  EXPECT_FALSE(shadeWestOf(image, first)) << "and left nothing where it was";
  EXPECT_TRUE(shadeWestOf(image, {4, 0, 4})) << "the still box's stays";

  // The still box moving leaves the city; its shadow moves with it from then on.
  tower->transform().localPosition = {-4, 1, 4};
  image = moveTo(second);
  EXPECT_GE(renderer->stats().cityShadowDrawCalls, 1) << "the city's part is drawn again without it";
  EXPECT_TRUE(shadeWestOf(image, {-4, 0, 4}));
  EXPECT_FALSE(shadeWestOf(image, {4, 0, 4}));
}

TEST_F(KeptShadows, TheCitysPartIsDrawnAgainOnlyWhenTheCityTheSunOrTheBoxChange) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool redrawn;
  };
  // The changes capture this and not the objects, because every case builds the scene anew: the
  // pointers are read when the change runs, after SetUp has set them.
  const Case cases[] = {
      {"only the mover moves", [] {}, false},
      {"the camera turns",
       [this] {
         camera->transform().localRotation = glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0));
       },
       false},
      {"the camera flies a few metres", [this] { camera->transform().localPosition.x += 5; }, false},
      {"a still box is switched off", [this] { tower->setActive(false); }, true},
      {"the camera climbs far", [this] { camera->transform().localPosition.y += 60; }, true},
      {"the sun turns",
       [this] { sun->transform().localRotation *= glm::angleAxis(glm::radians(1.0f), glm::vec3(0, 1, 0)); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a settled city, since a change to the camera, sun or tower would
    // otherwise carry over into the next one.
    TearDown();
    SetUp();
    c.change();
    moveTo({3, 0, -3});
    EXPECT_EQ(renderer->stats().cityShadowDrawCalls > 0, c.redrawn);
    // The mover moves in this frame too, so the zero shows that one redraw is enough after a
    // change and that a moving box alone causes none.
    moveTo({3, 0, -2});
    EXPECT_EQ(renderer->stats().cityShadowDrawCalls, 0) << "and then kept";
  }
}

}  // namespace
}  // namespace skytest
