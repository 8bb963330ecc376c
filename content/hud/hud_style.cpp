/*
 * Draws the reusable pieces of the HUD: framed panels, bars, round buttons, sticks, dialogs and
 * full-screen covers. The functions create objects under a given parent and return references to
 * them, leaving behaviour and callbacks largely to the caller; loadingCover is the exception, as
 * it adds its own LoadingIndicator. Some pieces are tied together by child names: roundButton
 * creates the PressedRing that buttonTints later looks up, and framed expects a Body inside the
 * panel. Decorative images refuse raycasts, so touches reach the control beneath them.
 */
#include "content/hud/hud_style.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "hud/loading_indicator.h"
#include "platform/ui/rect_transform.h"

namespace hud_style {

using ui_parts::element;
using ui_parts::label;
using ui_parts::stretched;

namespace {

// The stick's base in one picture (one quad to fill, not three): a dark
// see-through pad, a light ring near its edge and a thin dark line outside it.
ui_parts::Texture stickBase() {
  // The distance d is a fraction of the radius: near 0 at the centre, 1 at the middle of a side
  // and about 1.4 in the corners, which stay transparent.
  constexpr int side = 128;
  constexpr float r = side * 0.5f;
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) / r;
      // Gives 1 inside the band and fades to 0 over one texel at either end, because multiplying
      // by r turns the fraction into texels. For the ring at d = 0.9 the two factors are 3.84 and
      // 3.2, both clamped to 1. The pad's lower limit of -1 keeps its inner end from fading at the
      // centre.
      auto band = [&](float lo, float hi) {
        return glm::clamp((d - lo) * r, 0.0f, 1.0f) * glm::clamp((hi - d) * r, 0.0f, 1.0f);
      };
      const float ring = band(0.84f, 0.95f), edge = band(0.95f, 1.0f), pad = band(-1.0f, 0.84f);
      // Straight colour from the bands' alpha-weighted colours.
      const glm::vec3 premultiplied = ring * 0.8f * glm::vec3(kFrame) + pad * 0.3f * glm::vec3(kWell);
      // The edge adds to the alpha but not to the colour sum, which is what makes that line black.
      const float alpha = ring * 0.8f + edge * 0.45f + pad * 0.3f;
      // Alpha is 0 in the corners, so the division is skipped there.
      const glm::vec4 c{alpha > 0 ? premultiplied / alpha : glm::vec3(0.0f), alpha};
      uint8_t* px = &rgba[(static_cast<size_t>(y) * side + x) * 4];
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255));
      // Rounded to the nearest byte: the ring's 0.8 becomes 204 and the edge's 0.45 becomes 115.
      px[3] = static_cast<uint8_t>(std::lround(glm::clamp(c.a, 0.0f, 1.0f) * 255));
    }
  return std::make_shared<sky::UiTexture>(side, side, std::move(rgba));
}

}  // namespace

sky::GameObject& framed(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 frame, float radius, glm::vec4 fill) {
  sky::GameObject& o = ui_parts::panel(scene, name, parent, anchor, position, size, fill, frame, radius);
  // The panel's Body image would otherwise take touches. The child must exist, as neither lookup
  // is checked for null.
  o.findChild("Body")->get<sky::Image>()->setRaycastTarget(false);
  return o;
}

Bar bar(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
        glm::vec2 size, glm::vec4 fill, const char* caption, const hud_icons::Icon& icon) {
  // Half the height gives fully round ends. The fill is inset by 4 and its radius is 4 smaller, so
  // the two curves run parallel: 15 and 11 for a bar 30 high. Bars therefore need to be more than
  // 8 high.
  const float round = size.y * 0.5f;
  sky::GameObject& frame =
      framed(scene, name, parent, anchor, position, size, {kFrame.r, kFrame.g, kFrame.b, 0.7f}, round, kWell);
  auto& filler = stretched(scene, "Fill", frame, {4, 4}, {4, 4})
                     .add<sky::Image>(ui_parts::roundedImage(fill, round - 4));
  // Copies the rounded image's settings and changes just the fill method, so its colour and shape
  // are kept.
  sky::Image::Settings s = filler.settings();
  s.fillMethod = sky::UiFillMethod::Horizontal;
  filler.setSettings(s);
  // For a bar 30 high the icon is 24 wide and centred at 17, so it ends at 29 and the caption
  // starts at 36.
  const float iconSize = size.y - 6;
  element(scene, "Icon", frame, {0, 0.5f}, {round + 2, 0}, glm::vec2(iconSize))
      .add<sky::Image>(sky::Image::Settings{.colour = kWhite, .raycastTarget = false, .texture = icon});
  // The caption shrinks with low bars: a height of 24 allows at most 14, and 30 at most 18.
  label(stretched(scene, "Caption", frame, {size.y + 6, 0}, {10, 0}), caption,
        std::min(ui_parts::kCaptionSize, static_cast<int>(size.y * 0.62f)), sky::TextAlignment::MiddleLeft);
  return {frame, filler};
}

sky::GameObject& roundButton(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 position, float diameter, const hud_icons::Icon& icon,
                             glm::vec4 colour) {
  static const auto rim = ui_parts::disc(128, 0.84f, 0.93f);
  static const auto glow = ui_parts::disc(128, 0.82f);
  // The base disc is the part that takes touches; the rim, icon and pressed ring laid over it let
  // them through.
  sky::GameObject& o = element(scene, name, parent, anchor, position, glm::vec2(diameter));
  o.add<sky::Image>(
      sky::Image::Settings{.colour = {colour.r, colour.g, colour.b, 1.0f}, .texture = ui_parts::litDisc()});
  stretched(scene, "Rim", o)
      .add<sky::Image>(
          sky::Image::Settings{.colour = {1, 1, 1, 0.55f}, .raycastTarget = false, .texture = rim});
  // Insets of 23% on each side leave the icon 54% of the diameter, about 92 on a button of 170.
  stretched(scene, "Icon", o, glm::vec2(diameter * 0.23f), glm::vec2(diameter * 0.23f))
      .add<sky::Image>(sky::Image::Settings{.colour = kWhite, .raycastTarget = false, .texture = icon});
  // Reaches 6 past the button on each side. Keep the name: buttonTints finds the ring by it.
  stretched(scene, "PressedRing", o, glm::vec2(-6), glm::vec2(-6))
      .add<sky::Image>(
          sky::Image::Settings{.colour = {0.85f, 0.97f, 1, 1}, .raycastTarget = false, .texture = glow});
  return o;
}

sky::GameObject& stick(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 position,
                       float size) {
  static const ui_parts::Texture base = stickBase();
  sky::GameObject& o = element(scene, name, parent, {0, 0}, position, glm::vec2(size));
  o.add<sky::Image>({.texture = base});
  // The knob is 42% of the base, about 101 for a stick of 240, and lets touches through to the
  // base.
  sky::GameObject& knob = element(scene, "Knob", o, {0.5f, 0.5f}, {0, 0}, glm::vec2(size * 0.42f));
  knob.add<sky::Image>(sky::Image::Settings{
      .colour = {0.85f, 0.92f, 1, 0.9f}, .raycastTarget = false, .texture = ui_parts::litDisc()});
  return o;
}

sky::Button::Settings buttonTints(sky::GameObject& button) {
  sky::Button::Settings look = ui_parts::buttonLook();
  // Without a PressedRing child the shared look is returned unchanged, so this has to run after
  // roundButton has added one.
  if (sky::GameObject* ring = button.findChild("PressedRing")) look.pressedGraphic = ring->get<sky::Image>();
  return look;
}

sky::GameObject& dialog(sky::Scene& scene, sky::GameObject& shade, glm::vec2 size, const char* title,
                        glm::vec4 titleColour) {
  // The shade arrives without a transform or image and gets both here. The panel is its child, so
  // switching the shade switches the whole dialog.
  shade.add<sky::RectTransform>().stretch();
  shade.add<sky::Image>({.colour = kShade});
  sky::GameObject& panel =
      ui_parts::panel(scene, "Panel", shade, {0.5f, 0.5f}, {0, 0}, size, kPanel, kFrame, 18);
  ui_parts::titleBand(scene, panel, title, titleColour);
  return panel;
}

sky::Button& dialogButton(sky::Scene& scene, const char* name, sky::GameObject& panel, glm::vec2 position,
                          glm::vec2 size, const char* caption, glm::vec4 colour) {
  // Anchored to the middle of the panel's bottom edge, so a positive y in position moves the
  // button up into the panel.
  return ui_parts::textButton(scene, name, panel, {0.5f, 0}, position, size, caption, colour);
}

sky::GameObject& titleCover(sky::Scene& scene, const char* name, sky::GameObject& parent, float titleHeight) {
  sky::GameObject& o = scene.create(name, &parent);
  o.add<sky::RectTransform>().stretch();
  // Alpha is 1, so nothing behind the cover shows through.
  o.add<sky::Image>({.colour = {0.03f, 0.045f, 0.075f, 1}});
  static const auto glow = ui_parts::roundedShadow();
  // The parts hang off titleHeight: at 70 the title is centred at 70, the glow at 60 and the
  // subtitle at 6.
  element(scene, "Glow", o, {0.5f, 0.5f}, {0, titleHeight - 10}, {760, 220})
      .add<sky::Image>(sky::Image::Settings{.colour = {kAccent.r, kAccent.g, kAccent.b, 0.12f},
                                            .raycastTarget = false,
                                            .texture = glow,
                                            .sliceBorder = glm::vec4(ui_parts::kShadowBorder),
                                            .sliceScale = 4});
  ui_parts::outlinedLabel(element(scene, "Title", o, {0.5f, 0.5f}, {0, titleHeight}, {800, 110}), "SKYGUARD",
                          88, sky::TextAlignment::MiddleCentre, kAccent);
  ui_parts::label(element(scene, "Subtitle", o, {0.5f, 0.5f}, {0, titleHeight - 64}, {600, 30}),
                  "CITY DEFENCE UNIT", ui_parts::kCaptionSize + 1, sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  return o;
}

sky::GameObject& loadingCover(sky::Scene& scene, const char* name, sky::GameObject& parent) {
  // The title, then the bar and a tip under it.
  sky::GameObject& o = titleCover(scene, name, parent, 70);
  sky::GameObject& track = framed(scene, "Progress", o, {0.5f, 0.5f}, {0, -50}, {440, 18},
                                  {kFrame.r, kFrame.g, kFrame.b, 0.6f}, 9, kWell);
  auto& fill =
      stretched(scene, "Fill", track, {3, 3}, {3, 3}).add<sky::Image>(ui_parts::roundedImage(kAccent, 6));
  sky::Image::Settings s = fill.settings();
  // The same horizontal fill as in bar, but set to 0 so that the cover first appears with an empty
  // bar.
  s.fillMethod = sky::UiFillMethod::Horizontal;
  s.fillAmount = 0;
  fill.setSettings(s);
  ui_parts::label(element(scene, "Loading", o, {0.5f, 0.5f}, {0, -84}, {500, 30}), "LOADING",
                  ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  // Starts empty; the LoadingIndicator gets this text together with the list of tips.
  sky::Text& tip = ui_parts::label(element(scene, "Tip", o, {0.5f, 0}, {0, 70}, {1180, 60}), "",
                                   ui_parts::kCaptionSize + 3, sky::TextAlignment::MiddleCentre);
  tip.setColour(ui_parts::kTextDim);
  auto& indicator = o.add<LoadingIndicator>();
  indicator.bar = &fill;
  indicator.tipText = &tip;
  // The tips refer to the HUD by its captions JET and SHIELD and by the gold of the map's dots, so
  // change them together.
  indicator.tips = {
      "TIP: The minigun locks on to a criminal in its sights; hold FIRE to shoot.",
      "TIP: Flying drains the JET bar; land to fill it again.",
      "TIP: The raised SHIELD stops ten shots before it breaks.",
      "TIP: Gold dots on the map mark where you are needed.",
  };
  return o;
}

}  // namespace hud_style
