#pragma once
// The HUD's one look: its colours and the builders of its framed bars, round
// icon buttons, dark dialog panels and tinting dialog buttons.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/hud_icons.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hud_style {

inline constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.11f, 0.92f};
inline constexpr glm::vec4 kFrame{0.55f, 0.8f, 1.0f, 0.9f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kAccent{0.2f, 0.7f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGood{0.3f, 0.9f, 0.4f, 1.0f};
inline constexpr glm::vec4 kBad{0.95f, 0.25f, 0.2f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kPressed{0.6f, 0.6f, 0.6f, 1.0f};

// A frame (the object itself, `frame` coloured) with a dark inside.
sky::GameObject& framed(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 frame = kFrame, float border = 3);

// A framed bar with its caption.
struct Bar {
  sky::GameObject& frame;
  sky::Image& fill;
};
Bar bar(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
        glm::vec2 size, glm::vec4 fill, const char* caption);

// A round button of `colour` with a white icon; the caller adds the Button (or
// HoldButton) that tints its face.
sky::GameObject& roundButton(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                             glm::vec2 position, float diameter, const hud_icons::Icon& icon,
                             glm::vec4 colour);

// The pressed and dimmed tints every HUD button shares.
sky::Button::Settings buttonTints();

// A dialog: a shade over the whole screen that keeps fingers from the game,
// and a framed panel of `size` in its middle with a title. Returns the panel.
sky::GameObject& dialog(sky::Scene& scene, sky::GameObject& shade, glm::vec2 size, const char* title,
                        glm::vec4 titleColour);

// A captioned, tinting button of a dialog.
sky::Button& dialogButton(sky::Scene& scene, const char* name, sky::GameObject& panel, glm::vec2 position,
                          glm::vec2 size, const char* caption, glm::vec4 colour);

}  // namespace hud_style
