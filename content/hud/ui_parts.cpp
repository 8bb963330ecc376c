/*
 * Draws the game's UI textures in code and builds panels, labels, buttons, sliders and counters
 * that wear them. paint() runs a shading function over a square of pixels, roundedDistance() gives
 * three of those shadings their shape, and the shared textures sit in function-local statics, so
 * they are computed once, on first use. The builders stack: panel() is element() plus panelLook(),
 * and coinCounter() is a panel() with a coin and a label. Creation order matters, since later
 * children draw over earlier ones. In panels, buttons and sliders the body or track takes the
 * finger and the decoration lets it through.
 */
#include "content/hud/ui_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/hud/hud_icons.h"
#include "platform/ui/rect_transform.h"

namespace ui_parts {

namespace {

// Two borders plus 8 pixels of middle for the nine-part image to stretch: 2 * 16 + 8 = 40 here and
// 2 * 24 + 8 = 56 for the shadow. The middle must stay above zero, or there would be nothing to
// stretch between the corners.
constexpr int kRoundedSide = 2 * static_cast<int>(kRoundedBorder) + 8;
constexpr int kShadowSide = 2 * static_cast<int>(kShadowBorder) + 8;

// Distance from a rounded rectangle (corner radius r) filling `side` pixels, negative inside.
float roundedDistance(glm::vec2 p, float side, float inset, float r) {
  const glm::vec2 half{side * 0.5f - inset};
  // Folds all four corners into one and measures from the centre of that corner's arc. With side
  // 40, inset 0.5 and r 16 the arc centre lies 19.5 - 16 = 3.5 pixels from the middle on both
  // axes.
  const glm::vec2 q = glm::abs(p - glm::vec2(side * 0.5f)) - (half - r);
  // The length covers points past the arc centre, the min term covers those deep inside, where
  // both parts of q are negative. For p = (39.5, 20), q = (16, -3.5), so the result is 16 + 0 - 16
  // = 0, right on the outline.
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A square texture whose pixel (x, y) is shade(x, y) = {brightness, alpha}.
template <class Shade>
Texture paint(int side, Shade shade) {
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Shades may overshoot 0 to 1, and the soft edges rely on it: they turn distances straight
      // into alpha and leave the cutting off to this clamp. Without it a negative alpha would wrap
      // round when narrowed to a byte.
      const glm::vec2 v = glm::clamp(shade(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
      uint8_t* px = &rgba[(static_cast<size_t>(y) * side + x) * 4];
      px[0] = px[1] = px[2] = static_cast<uint8_t>(std::lround(v.x * 255));
      px[3] = static_cast<uint8_t>(std::lround(v.y * 255));
    }
  return std::make_shared<sky::UiTexture>(side, side, std::move(rgba));
}

// The weights add up to 1, so a colour with channels from 0 to 1 gives a result from 0 to 1.
// textButton() compares it with 0.6 to pick its caption colour.
float luminance(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Lit from above: full brightness at the top, a little less at the bottom.
float light(float y, float side) { return 1.0f - 0.22f * y / side; }

}  // namespace

// With the smaller ratio deciding, a 2400 x 1080 window has ratios 1.875 and 1.5, takes 1.5 and
// gets a canvas of 1600 x 720 units: the spare width becomes extra room and nothing is cut off.
sky::Canvas::Settings canvasSettings() {
  return {.referenceResolution = {1280, 720}, .screenMatch = sky::Canvas::ScreenMatch::Expand};
}

// Every call computes a new texture, so a caller that needs it repeatedly should hold on to it, as
// slider() does with a static.
Texture disc(int size, float innerFraction, float outerFraction) {
  // Starting from 255 makes every pixel white, and the loop then writes only the alpha byte.
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) / r;
      // d is a fraction of the radius; multiplying the difference by r turns it back into pixels,
      // so the edge fades over one pixel at any size.
      const float outer = glm::clamp((outerFraction - d) * r, 0.0f, 1.0f);
      // A filled disc skips the inner ramp, which would otherwise leave a pinhole: with an even
      // size the four middle pixels are 0.71 pixels from the centre and would get only 0.71 alpha.
      const float inner = innerFraction > 0 ? glm::clamp((d - innerFraction) * r, 0.0f, 1.0f) : 1.0f;
      rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(outer * inner * 255);
    }
  return std::make_shared<sky::UiTexture>(size, size, std::move(rgba));
}

Texture litDisc() {
  static const Texture texture = paint(128, [](glm::vec2 p) {
    const float r = 64, d = glm::length(p - glm::vec2(r)) / r;
    // A soft highlight towards the top, the rim a touch darker, the last few pixels dark.
    const float edge = glm::clamp((d - 0.94f) * r, 0.0f, 1.0f);
    // The rim darkens from d = 0.8 on, by 0.084 at d = 0.94. From there edge climbs to 1 within
    // one pixel and takes the brightness to black for the outer ring.
    const float lit = (light(p.y, 128) - 0.12f * std::max(0.0f, d - 0.8f) / 0.2f) * (1 - edge);
    // The first term fades the last pixel out and goes negative in the square's corners, which
    // paint() cuts to 0. The second holds the dark ring at 0.6 alpha.
    return glm::vec2(lit, std::min((1.0f - d) * r, 1.0f - 0.4f * edge));
  });
  return texture;
}

Texture rounded() {
  static const Texture texture = paint(kRoundedSide, [](glm::vec2 p) {
    // The half pixel of inset runs the outline through the centres of the outermost pixels. Those
    // get alpha 0.5 and the next ones in get 1, so the soft edge fits inside the texture.
    const float d = roundedDistance(p, kRoundedSide, 0.5f, kRoundedBorder);
    return glm::vec2(light(p.y, kRoundedSide), 0.5f - d);
  });
  return texture;
}

Texture roundedFrame() {
  static const Texture texture = paint(kRoundedSide, [](glm::vec2 p) {
    const float d = roundedDistance(p, kRoundedSide, 0.5f, kRoundedBorder);
    constexpr float width = 2.5f;
    // Two ramps facing each other leave a band from d = 0 to d = -2.5. At d = -1 the smaller is
    // 1.5, cut to 1; at d = -4 it is -1, cut to 0.
    return glm::vec2(1.0f, std::min(0.5f - d, 0.5f + d + width));
  });
  return texture;
}

Texture roundedShadow() {
  static const Texture texture = paint(kShadowSide, [](glm::vec2 p) {
    // The shape is inset by 10 pixels to leave room for the blur. At the middle of a side the
    // outermost pixel has d = 9.5 and an alpha of about 0.02, so the cut at the texture's edge
    // hardly shows.
    const float d = roundedDistance(p, kShadowSide, 10, kRoundedBorder);
    const float t = glm::clamp((d + 6) / 18, 0.0f, 1.0f);  // from 6 px inside to 12 px outside
    return glm::vec2(1.0f, (1 - t) * (1 - t));  // white: tinted dark for a shadow, bright for a glow
  });
  return texture;
}

sky::Image::Settings roundedImage(glm::vec4 colour, float radius, bool raycastTarget) {
  return {.colour = colour,
          .raycastTarget = raycastTarget,
          .texture = rounded(),
          .sliceBorder = glm::vec4(kRoundedBorder),
          .sliceScale = radius / kRoundedBorder};
}

// The line scales with the corner: its 2.5 texture pixels become about 2.2 canvas units at radius
// 14. The centre is transparent anyway, so it is not drawn.
sky::Image::Settings roundedFrameImage(glm::vec4 colour, float radius) {
  sky::Image::Settings s = roundedImage(colour, radius);
  s.texture = roundedFrame();
  s.fillCentre = false;
  return s;
}

sky::GameObject& element(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
  sky::GameObject& o = scene.create(name, &parent);
  // Both anchors are the same point, so sizeDelta is the full size and does not follow the
  // parent's.
  o.add<sky::RectTransform>(
      {.anchorMin = anchor, .anchorMax = anchor, .anchoredPosition = position, .sizeDelta = size});
  return o;
}

// Negative insets push the edges out past the parent, which the shadows and the pressed ring use.
sky::GameObject& stretched(sky::Scene& scene, const char* name, sky::GameObject& parent,
                           glm::vec2 insetLowerLeft, glm::vec2 insetUpperRight) {
  sky::GameObject& o = scene.create(name, &parent);
  o.add<sky::RectTransform>().stretch(insetLowerLeft, insetUpperRight);
  return o;
}

sky::Text& label(sky::GameObject& o, const char* text, int size, sky::TextAlignment alignment) {
  return o.add<sky::Text>(
      sky::Text::Settings{.raycastTarget = false,  // never keeps a finger from what is under it
                          .text = text,
                          .fontSize = size,
                          .alignment = alignment,
                          .bold = true,
                          .shadowColour = {0, 0, 0, 0.45f},
                          .shadowOffset = {0, -2}});
}

sky::Text& outlinedLabel(sky::GameObject& o, const char* text, int size, sky::TextAlignment alignment,
                         glm::vec4 colour) {
  return o.add<sky::Text>(sky::Text::Settings{.colour = colour,
                                              .raycastTarget = false,
                                              .text = text,
                                              .fontSize = size,
                                              .alignment = alignment,
                                              .bold = true,
                                              .outlineColour = kOutline,
                                              .outlineWidth = 1.5f,
                                              .shadowColour = {0, 0, 0, 0.5f},
                                              .shadowOffset = {0, -3}});
}

void panelLook(sky::Scene& scene, sky::GameObject& o, glm::vec4 fill, glm::vec4 frame, float radius) {
  const float grow = radius * 0.75f;  // the shadow reaches past the panel, more below it
  // At radius 14, grow is 10.5, so the shadow reaches 10.5 units past the sides, 16.5 below and
  // 6.5 above. It is created first so that the body covers it.
  stretched(scene, "Shadow", o, {-grow, -grow - 6}, {-grow, -grow + 4})
      .add<sky::Image>(
          sky::Image::Settings{.colour = kShadow,
                               .raycastTarget = false,
                               .texture = roundedShadow(),
                               .sliceBorder = glm::vec4(kShadowBorder),
                               .sliceScale = radius / kRoundedBorder,
                               // Under a body that hides nine tenths of it, its middle would not show.
                               .fillCentre = fill.a < 0.9f});
  stretched(scene, "Body", o).add<sky::Image>(roundedImage(fill, radius, true));
  // A frame colour with zero alpha gives a panel without a frame object.
  if (frame.a > 0) stretched(scene, "Frame", o).add<sky::Image>(roundedFrameImage(frame, radius));
}

sky::GameObject& panel(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 fill, glm::vec4 frame, float radius) {
  sky::GameObject& o = element(scene, name, parent, anchor, position, size);
  panelLook(scene, o, fill, frame, radius);
  return o;
}

sky::GameObject& titleBand(sky::Scene& scene, sky::GameObject& panel, const char* title, glm::vec4 colour) {
  sky::GameObject& band = scene.create("TitleBand", &panel);
  // The anchors span the panel's width, so the -16 leaves 8 units free on each side. Hung by its
  // top edge 8 units down, the band takes up the panel from 8 to 76 units below its top.
  band.add<sky::RectTransform>(sky::RectTransform::Settings{.anchorMin = {0, 1},
                                                            .anchorMax = {1, 1},
                                                            .pivot = {0.5f, 1},
                                                            .anchoredPosition = {0, -8},
                                                            .sizeDelta = {-16, 68}});
  band.add<sky::Image>(roundedImage({colour.r * 0.22f, colour.g * 0.22f, colour.b * 0.22f, 0.95f}, 10));
  // A thin line in the title's colour under the band.
  sky::GameObject& line = scene.create("Line", &band);
  line.add<sky::RectTransform>(sky::RectTransform::Settings{
      .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {-40, 3}});
  line.add<sky::Image>(
      sky::Image::Settings{.colour = {colour.r, colour.g, colour.b, 0.8f}, .raycastTarget = false});
  label(stretched(scene, "Title", band), title, kTitleSize, sky::TextAlignment::MiddleCentre)
      .setColour(colour);
  return band;
}

sky::Button::Settings buttonLook() {
  return {.pressedColour = {0.68f, 0.68f, 0.7f, 1},
          .disabledColour = {0.5f, 0.5f, 0.5f, 0.45f},
          .pressedScale = 0.93f};
}

sky::Button& textButton(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const char* caption, glm::vec4 colour,
                        ButtonKind kind) {
  // Low buttons get smaller corners: a height of 40 gives 12, and from about 47 up the radius
  // stays at 14.
  const float radius = std::min(14.0f, size.y * 0.3f);
  sky::GameObject& o = element(scene, name, parent, anchor, position, size);
  const bool primary = kind == ButtonKind::Primary;
  o.add<sky::Image>(roundedImage(primary ? colour : kPanel, radius, true));
  // A primary button's edge is a lighter version of its fill, capped at 1 per channel: kPrimary
  // gives about (0.42, 1, 0.63).
  const glm::vec4 edge = primary
                             ? glm::vec4(glm::min(glm::vec3(colour) * 1.5f + 0.15f, glm::vec3(1.0f)), 0.9f)
                             : glm::vec4(glm::vec3(colour), 1.0f);
  stretched(scene, "Frame", o).add<sky::Image>(roundedFrameImage(edge, radius));
  // The ring lies 3 units outside the button, and its radius is 3 larger to keep the gap even
  // round the corners.
  sky::Image& ring = stretched(scene, "PressedRing", o, glm::vec2(-3), glm::vec2(-3))
                         .add<sky::Image>(roundedFrameImage(kWhite, radius + 3));
  // A secondary caption is its colour lightened to stand out on the dark panel. On a primary
  // button kGold has a luminance of 0.80 and gets dark text, while kPrimary with 0.46 gets white.
  label(stretched(scene, "Caption", o), caption, std::min(kBodySize + 4, static_cast<int>(size.y * 0.42f)),
        sky::TextAlignment::MiddleCentre)
      .setColour(!primary ? glm::vec4(glm::min(glm::vec3(colour) * 1.4f + 0.2f, glm::vec3(1.0f)), 1)
                 : luminance(colour) > 0.6f ? glm::vec4(0.1f, 0.08f, 0.03f, 1)  // dark on a light button
                                            : kWhite);
  sky::Button::Settings look = buttonLook();
  // Set per button, because buttonLook() is shared and cannot know which ring belongs to this one.
  look.pressedGraphic = &ring;
  return o.add<sky::Button>(look);
}

sky::Slider& slider(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
  // Half the height makes the track's ends full half circles. The height must be above 8, since
  // the fill's radius is 4 less than this.
  const float radius = size.y * 0.5f;
  sky::GameObject& o = element(scene, name, parent, anchor, position, size);
  // The track takes the finger for the whole slider.
  o.add<sky::Image>(roundedImage(kWell, radius, true));
  stretched(scene, "Frame", o)
      .add<sky::Image>(roundedFrameImage({kFrame.r, kFrame.g, kFrame.b, 0.6f}, radius));
  // The fill grows from the left inside the track; the knob rides on the fill's end.
  sky::GameObject& fillArea = stretched(scene, "FillArea", o, {4, 4}, {4, 4});
  sky::GameObject& fill = stretched(scene, "Fill", fillArea);
  fill.add<sky::Image>(roundedImage(colour, radius - 4));
  // Inset by the radius, so the range for the knob's centre ends at the middles of the rounded
  // ends, not at the track's tips.
  sky::GameObject& knobArea = stretched(scene, "KnobArea", o, {radius, 0}, {radius, 0});
  const float knob = size.y + 18;
  sky::GameObject& handle = element(scene, "Knob", knobArea, {0, 0.5f}, {0, 0}, {knob, knob});
  static const Texture round = disc(64, 0);  // the knob's shadow and its dot, on every slider
  stretched(scene, "Shadow", handle, {-4, -8}, {-4, 0})
      .add<sky::Image>(sky::Image::Settings{.colour = kShadow, .raycastTarget = false, .texture = round});
  stretched(scene, "Cap", handle)
      .add<sky::Image>(sky::Image::Settings{.colour = kWhite, .raycastTarget = false, .texture = litDisc()});
  // An inset of 0.3 on each side leaves 0.4 of the knob: on a slider 24 high the knob is 42 and
  // the dot 16.8.
  stretched(scene, "Dot", handle, glm::vec2(knob * 0.3f), glm::vec2(knob * 0.3f))
      .add<sky::Image>(sky::Image::Settings{.colour = colour, .raycastTarget = false, .texture = round});
  sky::Slider::Settings s;
  // Only the two tints are taken over; the slider does not copy the button's pressed scale.
  const sky::Button::Settings look = buttonLook();
  s.pressedColour = look.pressedColour;
  s.disabledColour = look.disabledColour;
  s.fillRect = fill.get<sky::RectTransform>();
  s.handleRect = handle.get<sky::RectTransform>();
  return o.add<sky::Slider>(s);
}

sky::Text& coinCounter(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 position, const char* textName) {
  sky::GameObject& o = panel(scene, name, parent, anchor, position, {200, 56}, kPanel, kGold, 12);
  element(scene, "Coin", o, {0, 0.5f}, {30, 0}, {38, 38})
      .add<sky::Image>(
          sky::Image::Settings{.colour = kGold, .raycastTarget = false, .texture = hud_icons::coin()});
  // The coin's right edge is at 30 + 19 = 49, so the number starts 7 units after it and has 130
  // units. Aligned right, it grows towards the coin as digits are added.
  sky::Text& number = label(stretched(scene, textName, o, {56, 0}, {14, 0}), "0", kNumberSize,
                            sky::TextAlignment::MiddleRight);
  number.setColour(kGold);
  return number;
}

}  // namespace ui_parts
