#pragma once
// The HUD's parts in the game's one look (content/hud/ui_parts.h): round icon
// buttons lit from above that sink and light their ring while held, rounded
// bars with an icon and a gradient fill, and dialogs (a shade over the game, a
// rounded panel with a title band, rounded buttons).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/hud/hud_icons.h"
#include "content/hud/ui_parts.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hud_style {

using ui_parts::kAccent;
using ui_parts::kBad;
using ui_parts::kFrame;
using ui_parts::kGold;
using ui_parts::kGood;
using ui_parts::kPanel;
using ui_parts::kPrimary;
using ui_parts::kQuiet;
using ui_parts::kSecondary;
using ui_parts::kShade;
using ui_parts::kWell;
using ui_parts::kWhite;

// A rounded panel (ui_parts::panel) that lets fingers through to the world.
sky::GameObject& framed(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 frame = kFrame, float radius = 12,
                        glm::vec4 fill = kPanel);

// A rounded bar: a dark track with a frame, the fill in `fill` (it shrinks as it
// empties), the icon at its left end and the caption beside it.
struct Bar {
  sky::GameObject& frame;
  sky::Image& fill;
};
Bar bar(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
        glm::vec2 size, glm::vec4 fill, const char* caption, const hud_icons::Icon& icon);

// A round button of `colour` with a white icon; the caller adds the Button (or
// HoldButton) with buttonTints(it).
sky::GameObject& roundButton(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 position, float diameter, const hud_icons::Icon& icon,
                             glm::vec4 colour);

// The look of an on-screen stick of `size`, its centre `position` from the
// parent's bottom-left corner, with a "Knob" child; the caller adds the
// Joystick and its view.
sky::GameObject& stick(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 position,
                       float size);

// The pressed look every HUD button shares, lighting the button's own ring.
sky::Button::Settings buttonTints(sky::GameObject& button);

// A dialog: a shade over the whole screen that keeps fingers from the game,
// and a rounded panel "Panel" of `size` in its middle with a title band.
// Returns the panel.
sky::GameObject& dialog(sky::Scene& scene, sky::GameObject& shade, glm::vec2 size, const char* title,
                        glm::vec4 titleColour);

// A captioned button of a dialog, hung from the bottom of its panel.
sky::Button& dialogButton(sky::Scene& scene, const char* name, sky::GameObject& panel, glm::vec2 position,
                          glm::vec2 size, const char* caption, glm::vec4 colour);

// The game's name on a dark cover over everything, with a glow behind it,
// `titleHeight` canvas units above the middle: the splash, the consent and the
// loading cover start from it.
sky::GameObject& titleCover(sky::Scene& scene, const char* name, sky::GameObject& parent, float titleHeight);

// A cover over everything while a scene gets ready (it also keeps fingers off
// the game): the game's name, a filling bar and a tip. Switched on by the caller.
sky::GameObject& loadingCover(sky::Scene& scene, const char* name, sky::GameObject& parent);

}  // namespace hud_style
