/*
 * Builds the HUD's framed boxes, bars, round buttons and dialogs from the plain rectangle and
 * label builders of ui_parts. framed() is the base: bar() adds a fill and a caption to it, and
 * dialog() puts one on a shade and adds a title. dialogButton() then hangs its buttons from the
 * panel that dialog() returns, so dialog() has to run first.
 */
#include "content/hud_style.h"

#include "content/ui_parts.h"
#include "platform/ui/rect_transform.h"

namespace hud_style {

using ui_parts::element;
using ui_parts::label;
using ui_parts::stretched;

sky::GameObject& framed(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 frame, float border) {
  sky::GameObject& o = element(scene, name, parent, anchor, position, size);
  o.add<sky::Image>({.colour = frame});
  // The frame is a full rectangle with this one laid over it, not an outline. As kPanel has alpha
  // 0.92, about 8 percent of the frame's colour shows through the inside.
  stretched(scene, "Inside", o, glm::vec2(border), glm::vec2(border))
      .add<sky::Image>({.colour = kPanel, .raycastTarget = false});
  return o;
}

Bar bar(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
        glm::vec2 size, glm::vec4 fill, const char* caption) {
  sky::GameObject& frame = framed(scene, name, parent, anchor, position, size, kFrame, 2);
  // A bar only displays a value, so fingers pass through it to whatever is below.
  frame.get<sky::Image>()->setRaycastTarget(false);
  // An inset of 4 against a border of 2 leaves a dark gap of 2 units round the fill. The caller
  // gets this image back in Bar, by reference, to show the value with.
  auto& filler =
      stretched(scene, "Fill", frame, {4, 4}, {4, 4})
          .add<sky::Image>(
              {.colour = fill, .raycastTarget = false, .fillMethod = sky::UiFillMethod::Horizontal});
  label(stretched(scene, "Caption", frame, {10, 0}, {10, 0}), caption, static_cast<int>(size.y * 0.6f),
        sky::TextAlignment::MiddleLeft);
  return {frame, filler};
}

sky::GameObject& roundButton(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 position, float diameter, const hud_icons::Icon& icon,
                             glm::vec4 colour) {
  // Both discs are made on the first call and shared by every round button; colour and size come
  // from the image and its rectangle.
  static const auto face = ui_parts::disc(128, 0);
  static const auto rim = ui_parts::disc(128, 0.88f);
  sky::GameObject& o = element(scene, name, parent, anchor, position, glm::vec2(diameter));
  o.add<sky::Image>({.colour = {colour.r, colour.g, colour.b, 0.8f}, .texture = face});
  stretched(scene, "Rim", o)
      .add<sky::Image>(
          sky::Image::Settings{.colour = {1, 1, 1, 0.85f}, .raycastTarget = false, .texture = rim});
  // 0.22 off each side leaves 0.56 of the diameter: a button of 100 has an icon of 56.
  stretched(scene, "Icon", o, glm::vec2(diameter * 0.22f), glm::vec2(diameter * 0.22f))
      .add<sky::Image>(sky::Image::Settings{.colour = kWhite, .raycastTarget = false, .texture = icon});
  return o;
}

sky::Button::Settings buttonTints() {
  return {.pressedColour = kPressed, .disabledColour = {0.5f, 0.5f, 0.5f, 0.45f}};
}

sky::GameObject& dialog(sky::Scene& scene, sky::GameObject& shade, glm::vec2 size, const char* title,
                        glm::vec4 titleColour) {
  // The shade should arrive without a rectangle or an image, as both are added here.
  shade.add<sky::RectTransform>().stretch();
  shade.add<sky::Image>({.colour = kShade});
  sky::GameObject& panel = framed(scene, "Panel", shade, {0.5f, 0.5f}, {0, 0}, size, kFrame, 4);
  // Centred 44 below the panel's top and 72 high, the band spans 8 to 80 units down. The 8 taken
  // from the width is the frame's 4 on each side.
  sky::GameObject& band = element(scene, "TitleBand", panel, {0.5f, 1}, {0, -44}, {size.x - 8, 72});
  band.add<sky::Image>({.colour = {titleColour.r * 0.25f, titleColour.g * 0.25f, titleColour.b * 0.25f, 1},
                        .raycastTarget = false});
  label(band, title, 40, sky::TextAlignment::MiddleCentre).setColour(titleColour);
  return panel;
}

sky::Button& dialogButton(sky::Scene& scene, const char* name, sky::GameObject& panel, glm::vec2 position,
                          glm::vec2 size, const char* caption, glm::vec4 colour) {
  // Anchored to the middle of the panel's bottom edge, so position.y is the height of the button's
  // centre above that edge.
  sky::GameObject& o = element(scene, name, panel, {0.5f, 0}, position, size);
  o.add<sky::Image>({.colour = colour});
  label(stretched(scene, "Caption", o), caption, static_cast<int>(size.y * 0.42f),
        sky::TextAlignment::MiddleCentre);
  return o.add<sky::Button>(buttonTints());
}

}  // namespace hud_style
