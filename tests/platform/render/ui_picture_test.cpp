// Canvases drawn over the 3D picture in an offscreen GL context and read back.
// Without any GL context on the machine these skip, saying why.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_texture.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// Checks what the UI renderer puts on screen by building elements, rendering, and comparing pixels
// and the renderer's own counters with expected values. UiPicture sets up a scene whose canvas
// pointer the element and image helpers then build on, so they work only after SetUp has run
// without skipping. Most tests go through frame(), which takes components by way of the canvas to
// the renderer. The atlas tests skip components and hand a UiDrawList straight to ui->render,
// which lets them choose the exact commands and textures. Statistics describe the latest render,
// so they are read right after it, while atlas size and repack counts carry over from one render
// to the next within a test.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
const glm::vec4 kBackground{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Both tests leave slack of a few levels out of 255, so rounding does not matter, yet a pixel
// blended at an edge can count as neither red nor background.
bool isBackground(glm::ivec4 p) { return p.r < 8 && p.g < 8 && p.b < 8; }
bool isRed(glm::ivec4 p) { return p.r > 240 && p.g < 16 && p.b < 16; }

// Per test a scene with a camera over black and one canvas a pixel a unit.
class UiPicture : public PictureTest<PictureSettings{.width = kWidth, .height = kHeight, .ui = true}> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the scene
    // would be loaded with no context to draw in.
    if (IsSkipped()) return;
    load([this](Scene& s) {
      s.create("Camera").add<Camera>(Camera::Settings{.clearColour = kBackground});
      // Kept as a plain pointer because the scene owns the canvas; it is good only while this
      // scene stays loaded.
      canvas = &s.create("Canvas").add<Canvas>(
          Canvas::Settings{.scaleMode = Canvas::ScaleMode::ConstantPixelSize});
    });
  }

  // A UI object covering `r` of the picture.
  GameObject& element(const char* name, PixelRect r, GameObject* parent = nullptr) {
    // Without a parent the element hangs directly under the canvas, where siblings draw in the
    // order they were created.
    GameObject& o = engine.scene()->create(name, parent ? parent : &canvas->gameObject());
    // PixelRect counts y downwards from the top while the canvas counts it upwards, hence the
    // minus sign. With both anchors and the pivot at the top-left corner, {20, 30, 120, 40}
    // becomes position (20, -30) and size (120, 40).
    o.add<RectTransform>(RectTransform::Settings{.anchorMin = {0.0f, 1.0f},  // hung from the top-left corner
                                                 .anchorMax = {0.0f, 1.0f},
                                                 .pivot = {0.0f, 1.0f},
                                                 .anchoredPosition = {float(r.x), -float(r.y)},
                                                 .sizeDelta = {float(r.w), float(r.h)}});
    return o;
  }
  Image& image(const char* name, PixelRect r, glm::vec4 colour) {
    return element(name, r).add<Image>(Image::Settings{.colour = colour});
  }

  Canvas* canvas = nullptr;
};

TEST_F(UiPicture, TextLabelDrawsInsideItsRectangleAndNowhereElse) {
  const PixelRect box{20, 30, 120, 40};
  element("Score", box)
      .add<Text>(Text::Settings{.colour = {1.0f, 0.9f, 0.2f, 1.0f},
                                .text = "SKY 42",
                                .fontSize = 24,
                                .alignment = TextAlignment::MiddleCentre});
  const Screenshot picture = frame();
  const int inside = countPixels(
      picture, [&](int x, int y, glm::ivec4 p) { return box.contains(x, y) && !isBackground(p); });
  const int outside = countPixels(
      picture, [&](int x, int y, glm::ivec4 p) { return !box.contains(x, y) && !isBackground(p); });
  // The box holds 120 * 40 = 4800 pixels, so the label must light more than 60 and fewer than 2400
  // of them.
  EXPECT_GT(inside, 60);                 // real glyphs
  EXPECT_LT(inside, box.w * box.h / 2);  // not a filled box
  EXPECT_EQ(outside, 0);
  // Glyph cores take the text's colour.
  const int yellow =
      countPixels(picture, [](int, int, glm::ivec4 p) { return p.r > 240 && p.g > 215 && p.b < 70; });
  // The text colour comes to about (255, 230, 51) in bytes, inside the limits above; blended glyph
  // edges are darker and drop out, so only solid strokes are counted.
  EXPECT_GT(yellow, 20);
  // The whole string goes out as one batch, not one call per glyph.
  EXPECT_EQ(ui->stats().drawCalls, 1);
}

TEST_F(UiPicture, FilledImageShowsOnlyItsPart) {
  // The box spans x 40 to 120 and y 20 to 100, so its centre is (80, 60) and each sample lies 20
  // pixels from it both ways, well clear of the fill edges.
  const PixelRect box{40, 20, 80, 80};
  // Samples at the middle of each quarter: upper left, upper right, lower left, lower right.
  const glm::ivec2 quarters[4] = {{60, 40}, {100, 40}, {60, 80}, {100, 80}};
  struct Case {
    const char* name;
    UiFillMethod method;
    UiFillOrigin origin;
    float amount;
    bool clockwise;
    bool shown[4];
    float area;  // of the rectangle
  };
  using M = UiFillMethod;
  using O = UiFillOrigin;
  // Radial fills start at the origin side and sweep round the centre. Three quarters clockwise
  // from the left passes upper left, upper right and lower right, leaving only the lower left
  // hidden.
  const Case cases[] = {
      {"horizontal half from the left", M::Horizontal, O::Left, 0.5f, true, {true, false, true, false}, 0.5f},
      {"horizontal half from the right",
       M::Horizontal,
       O::Right,
       0.5f,
       true,
       {false, true, false, true},
       0.5f},
      {"vertical half from the bottom", M::Vertical, O::Bottom, 0.5f, true, {false, false, true, true}, 0.5f},
      {"vertical half from the top", M::Vertical, O::Top, 0.5f, true, {true, true, false, false}, 0.5f},
      {"radial quarter clockwise from the top",
       M::Radial360,
       O::Top,
       0.25f,
       true,
       {false, true, false, false},
       0.25f},
      {"radial quarter anticlockwise from the top",
       M::Radial360,
       O::Top,
       0.25f,
       false,
       {true, false, false, false},
       0.25f},
      {"radial half clockwise from the right",
       M::Radial360,
       O::Right,
       0.5f,
       true,
       {false, false, true, true},
       0.5f},
      {"radial three quarters from the left",
       M::Radial360,
       O::Left,
       0.75f,
       true,
       {true, true, false, true},
       0.75f},
      {"empty bar", M::Horizontal, O::Left, 0.0f, true, {false, false, false, false}, 0.0f},
      {"no fill method ignores the amount", M::None, O::Left, 0.3f, true, {true, true, true, true}, 1.0f},
  };
  Image& bar = image("Bar", box, kRed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One image serves all the cases, so each sets all four fill fields and nothing carries over
    // from the case before.
    Image::Settings s = bar.settings();
    s.fillMethod = c.method;
    s.fillOrigin = c.origin;
    s.fillAmount = c.amount;
    s.fillClockwise = c.clockwise;
    bar.setSettings(s);
    const Screenshot picture = frame();
    for (int q = 0; q < 4; ++q)
      expectColour(picture, quarters[q], c.shown[q] ? kRed : kBackground, c.shown[q] ? "shown" : "hidden");
    const int red =
        countPixels(picture, [&](int x, int y, glm::ivec4 p) { return box.contains(x, y) && isRed(p); });
    // For a half fill this expects 0.5 * 80 * 80 = 3200 red pixels, give or take 80 * 1.5 = 120.
    // The count catches a wrong amount that the four samples alone would miss.
    EXPECT_NEAR(red, c.area * box.w * box.h, box.w * 1.5f);  // within an edge's worth of pixels
    EXPECT_EQ(countPixels(picture, [&](int x, int y,
                                       glm::ivec4 p) { return !box.contains(x, y) && !isBackground(p); }),
              0);
  }
}

TEST_F(UiPicture, ButtonThatIsNotInteractableDrawsDimmed) {
  GameObject& live = element("Fire", {10, 30, 60, 60});
  live.add<Image>();
  live.add<Button>();
  GameObject& dead = element("Jump", {90, 30, 60, 60});
  dead.add<Image>();
  dead.add<Button>(Button::Settings{.interactable = false});
  const Screenshot picture = frame();
  // The two points are the centres of the 60 by 60 buttons: 10 + 30 = 40 and 90 + 30 = 120 across,
  // 30 + 30 = 60 down.
  const glm::ivec4 on = picture.at(40, 60), off = picture.at(120, 60);
  EXPECT_GT(on.r + on.g + on.b, 3 * 240);
  EXPECT_GT(off.r + off.g + off.b, 3 * 40);  // still there
  // Dimming is judged against the live button rather than a fixed shade: if that one sums to 765,
  // the other must stay below 459.
  EXPECT_LT(off.r + off.g + off.b, (on.r + on.g + on.b) * 6 / 10);
}

TEST_F(UiPicture, LaterElementsDrawOverEarlierOnesAndOverTheWorld) {
  // A yellow box right in front of the camera, nearer than any depth the UI could have.
  MeshRenderer& box = engine.scene()->create("Box").add<MeshRenderer>(
      MeshRenderer::Settings{Mesh::box(), Material::make({1, 1, 0, 1})});
  box.transform().localPosition = {0.0f, 0.0f, 0.5f};
  box.transform().localScale = glm::vec3(0.2f);
  // The three rectangles overlap in steps: Back covers x 40 to 100, Front 70 to 130 and Glass 90
  // to 150. Creation order alone decides which ends up on top, so swapping these lines would
  // change the expected colours.
  image("Back", {40, 40, 60, 40}, kRed);
  image("Front", {70, 50, 60, 40}, kGreen);
  image("Glass", {90, 60, 60, 20}, {0.0f, 0.0f, 1.0f, 0.5f});  // half see-through
  const Screenshot picture = frame();
  expectColour(picture, {55, 45}, kRed, "back only");
  expectColour(picture, {80, 60}, kGreen, "front over back, and over the box");
  // This point lies in all three rectangles. Half of Glass's blue over Front's opaque green gives
  // (0, 0.5, 0.5), with no trace of the red beneath.
  expectColour(picture, {95, 70}, {0.0f, 0.5f, 0.5f, 1.0f}, "glass over front");
  expectColour(picture, {140, 70}, {0.0f, 0.0f, 0.5f, 1.0f}, "glass over nothing");
  expectColour(picture, {80, 45}, kRed, "back over the box");
  // Row 35 is above the topmost element, which starts at row 40; seeing yellow here proves the box
  // really was behind the samples taken at column 80.
  expectColour(picture, {80, 35}, {1, 1, 0, 1}, "the box where no UI is");
}

TEST_F(UiPicture, EditedTextureIsUploadedAgainAndUnusedOnesAreFreed) {
  auto pixels = std::make_shared<UiTexture>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pixels->setPixel(x, y, {255, 0, 0, 255});
  Image& picture = image("Icon", {40, 30, 80, 60}, glm::vec4(1.0f));
  Image::Settings withTexture = picture.settings();
  withTexture.texture = pixels;
  picture.setSettings(withTexture);
  expectColour(frame(), {80, 60}, kRed, "first upload");
  EXPECT_EQ(ui->stats().textureUploads, 1);
  frame();
  // The counter covers one frame, so a second frame with the same pixels must report no upload.
  EXPECT_EQ(ui->stats().textureUploads, 0);  // unchanged: kept

  // Asking for the pixels in order to edit them is what the test relies on for a new upload; the
  // image's settings are not touched again. Blue and alpha keep their values, so swapping red for
  // green gives opaque green.
  std::vector<uint8_t>& rgba = pixels->editPixels();
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 0;
    rgba[i + 1] = 255;
  }
  expectColour(frame(), {80, 60}, kGreen, "after the edit");
  EXPECT_EQ(ui->stats().textureUploads, 1);
  // The edited pixels take the place of the old ones, so the texture is still counted once.
  EXPECT_EQ(ui->textureCount(), 1u);

  picture.setEnabled(false);
  // Runs 70 frames past the keep limit, so the test does not depend on the exact frame in which
  // the texture is freed.
  for (uint64_t i = 0; i < UiRenderer::kKeepUnusedFrames + 70; ++i) frame();
  EXPECT_EQ(ui->textureCount(), 0u);
  picture.setEnabled(true);
  // The image still holds the UiTexture and its pixels, so drawing it again needs no further edit.
  expectColour(frame(), {80, 60}, kGreen, "uploaded again after being freed");
}

TEST_F(UiPicture, ListLaidOutForAnotherSizeCoversTheWholePicture) {
  // Canvases laid out in window points while the picture has more pixels (a high-DPI screen).
  canvases->setWindowSize(kWidth / 2, kHeight / 2);
  // The window is 80 by 60 points, so this 40 by 60 rectangle should fill 80 by 120 pixels. Drawn
  // without scaling it would end at (40, 60) and miss the sample at (76, 116).
  image("LeftHalf", {0, 0, kWidth / 4, kHeight / 2}, kRed);
  const Screenshot picture = frame();
  expectColour(picture, {kWidth / 2 - 4, kHeight - 4}, kRed, "left half, far corner");
  expectColour(picture, {kWidth / 2 + 4, kHeight / 2}, kBackground, "right half");
}

TEST_F(UiPicture, TexturesAndPlainColoursShareOneAtlasAndOneDrawCall) {
  const auto a = std::make_shared<UiTexture>(2, 2, std::vector<uint8_t>(16, 255));
  const auto b = std::make_shared<UiTexture>(2, 2, std::vector<uint8_t>(16, 255));
  struct Case {
    const char* commands;  // a, b: textures; -: plain colour; .: invisible; 0: a at fill 0;
                           // w: a shown with coordinates past its edge (a texture of its own)
    int drawCalls;
    int commandsDrawn;
  };
  // Skipped commands do not split a batch: "a.0a" draws two commands in one call. In "awa" the
  // middle one leaves the atlas for its own texture and the last returns to it, making three
  // calls.
  const Case cases[] = {
      {"---", 1, 3}, {"aaa", 1, 3}, {"aba", 1, 3}, {"-ab-", 1, 4}, {"a.0a", 1, 2}, {"", 0, 0}, {"awa", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    UiDrawList list;
    list.windowWidth = kWidth;
    list.windowHeight = kHeight;
    int x = 0;
    for (const char* p = c.commands; *p; ++p, x += 10) {
      UiDrawCommand cmd;
      cmd.rect = {float(x), 0.0f, 8.0f, 8.0f};
      if (*p == '.') cmd.colour.a = 0.0f;
      if (*p == '0') {
        cmd.fillMethod = UiFillMethod::Horizontal;
        cmd.fillAmount = 0.0f;
      }
      // Coordinates from -0.5 to 1.5 run past both sides of the texture; inside an atlas they
      // would reach into its neighbours.
      if (*p == 'w') cmd.uv = {-0.5f, 0.0f, 1.5f, 1.0f};
      list.add(cmd, *p == 'a' || *p == '0' || *p == 'w' ? a : *p == 'b' ? b : nullptr);
    }
    ui->render(list);
    EXPECT_EQ(ui->stats().drawCalls, c.drawCalls);
    EXPECT_EQ(ui->stats().commands, c.commandsDrawn);
    EXPECT_EQ(ui->stats().triangles, 2 * c.commandsDrawn);
  }
}

// Textures of `side` pixels, each of one of the colours, and a way to draw
// [from, to) of them side by side, 20 px each, checking each shows its own colour.
class UiAtlasRoom : public UiPicture {
 protected:
  // Six distinct colours, so a texture drawn from another one's place in the atlas shows up as a
  // wrong colour.
  static constexpr glm::u8vec4 kColours[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                             {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

  void makeTextures(int width, int height) {
    for (const glm::u8vec4 c : kColours) {
      // The cast comes first so that the whole product is worked out in size_t rather than int.
      std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
      for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &c, 4);
      textures.push_back(std::make_shared<UiTexture>(width, height, std::move(rgba)));
    }
  }

  // Needs makeTextures first, and `to` no greater than the six textures made. Six squares of 20
  // pixels take 120 of the picture's 160 columns.
  void drawAndCheck(size_t from, size_t to) {
    UiDrawList list;
    list.windowWidth = kWidth;
    list.windowHeight = kHeight;
    for (size_t i = from; i < to; ++i) {
      UiDrawCommand cmd;
      cmd.rect = {float(20 * (i - from)), 0.0f, 20.0f, 20.0f};
      list.add(cmd, textures[i]);
    }
    // Nothing else clears the picture between calls. Drawing [0, 4) after [0, 1) would otherwise
    // find the first square already there and pass even if it were not drawn again.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->render(list);
    const Screenshot picture = Screenshot::readFramebuffer(kWidth, kHeight);
    for (size_t i = from; i < to; ++i)
      expectColour(picture, {int(20 * (i - from)) + 10, 10}, glm::vec4(kColours[i]) / 255.0f, "own colour");
  }

  // Held across calls so that later draws present the same textures, which the renderer may
  // already have in its atlas.
  std::vector<std::shared_ptr<UiTexture>> textures;
};

TEST_F(UiAtlasRoom, SmallTexturesKeepTheAtlasAtItsFirstSize) {
  makeTextures(100, 100);
  drawAndCheck(0, 6);
  EXPECT_EQ(ui->atlasSide(), UiRenderer::kAtlasFirstSide);
  EXPECT_EQ(ui->stats().drawCalls, 1);
}

TEST_F(UiAtlasRoom, ATextureWiderThanTheAtlasGrowsIt) {
  // A title strip: short enough for the first atlas, too wide for it.
  makeTextures(UiRenderer::kAtlasFirstSide + 100, 40);
  drawAndCheck(0, 2);
  // Only the width is too much, yet the side doubles as a whole, and both strips still go out in
  // one call.
  EXPECT_EQ(ui->atlasSide(), 2 * UiRenderer::kAtlasFirstSide);
  EXPECT_EQ(ui->stats().drawCalls, 1);
}

TEST_F(UiAtlasRoom, AFullAtlasGrowsThenIsPackedAgainAndWhatStillDoesNotFitDrawsOnItsOwn) {
  // Four of these fill the largest atlas.
  makeTextures(1000, 1000);
  drawAndCheck(0, 1);
  EXPECT_EQ(ui->atlasSide(), 1024);
  drawAndCheck(0, 4);
  EXPECT_EQ(ui->atlasSide(), UiRenderer::kAtlasMostSide);
  EXPECT_EQ(ui->stats().drawCalls, 1);
  // Growing is not counted as a repack: the first four textures fit two by two without one.
  EXPECT_EQ(ui->atlasRepacks(), 0);
  drawAndCheck(4, 6);  // no room left: packed again with these two
  // The four textures already packed are not in this list, so repacking can give up their room to
  // the two that are.
  EXPECT_EQ(ui->atlasRepacks(), 1);
  EXPECT_EQ(ui->stats().drawCalls, 1);
  drawAndCheck(0, 6);  // more than ever fits: the last two draw from textures of their own
  EXPECT_EQ(ui->atlasRepacks(), 2);
  // One call for the four textures in the atlas and one for each of the two left out: 1 + 2 = 3.
  EXPECT_EQ(ui->stats().drawCalls, 3);
}

}  // namespace
}  // namespace skytest
