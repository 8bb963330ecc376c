#pragma once
// The game's one UI look and the parts every canvas builds from: the palette,
// the type scale, rounded panels with a frame and a soft drop shadow, title
// bands, primary and secondary buttons that sink when pressed, a coin counter,
// and the plain builders underneath (rectangles hung from an anchor, labels
// that never catch a finger, round and rounded textures drawn by code). The
// HUD, its dialogs, the loading cover, the sandbox and the menus use these, so
// they read as one game.
//
// Every texture here is white shapes on transparent pixels, tinted by its
// image's colour, and small: panels and buttons are nine-part images, so one
// texture serves every size.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_texture.h"

namespace ui_parts {

// The palette.
inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.14f, 0.9f};  // panels and dialog bodies
inline constexpr glm::vec4 kWell{0.02f, 0.03f, 0.05f, 0.75f};  // the tracks of bars, the map
inline constexpr glm::vec4 kFrame{0.5f, 0.78f, 1.0f, 0.85f};   // panel and bar frames
inline constexpr glm::vec4 kShade{0.0f, 0.02f, 0.05f, 0.6f};   // behind a dialog
inline constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.55f};   // drop shadows
inline constexpr glm::vec4 kAccent{0.25f, 0.72f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGood{0.3f, 0.88f, 0.42f, 1.0f};
inline constexpr glm::vec4 kBad{0.95f, 0.27f, 0.22f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kTextDim{0.72f, 0.8f, 0.9f, 1.0f};
inline constexpr glm::vec4 kOutline{0.0f, 0.02f, 0.06f, 0.85f};  // round text over the world
inline constexpr glm::vec4 kPrimary{0.18f, 0.62f, 0.32f, 1.0f};  // go on: OK, next, resume
inline constexpr glm::vec4 kSecondary{0.2f, 0.45f, 0.8f, 1.0f};  // try again: restart
inline constexpr glm::vec4 kQuiet{0.3f, 0.34f, 0.42f, 1.0f};     // leave: home

// The type scale, canvas units.
inline constexpr int kTitleSize = 40;
inline constexpr int kHeadingSize = 30;
inline constexpr int kBodySize = 24;
inline constexpr int kCaptionSize = 17;
inline constexpr int kNumberSize = 30;

// Every canvas of the game: 1280 x 720 units, scaled by the window's smaller
// ratio so the layout fits every shape and keeps its proportions.
sky::Canvas::Settings canvasSettings();

// Textures.
using Texture = std::shared_ptr<const sky::UiTexture>;
// A filled disc (innerFraction 0) or a ring, white with soft edges; a ring may
// stop short of the edge (outerFraction below 1).
Texture disc(int size, float innerFraction, float outerFraction = 1.0f);
// A disc lit from above: white at the top, a little darker at the bottom, with
// a thin dark edge that keeps it apart from a bright sky.
Texture litDisc();
// A rounded rectangle, lit from above, for nine-part images; its border is kRoundedBorder pixels.
Texture rounded();
// The outline of the same rounded rectangle.
Texture roundedFrame();
// The same rounded rectangle blurred, for drop shadows.
Texture roundedShadow();
inline constexpr float kRoundedBorder = 16;  // texture pixels of each rounded corner
inline constexpr float kShadowBorder = 24;

// A nine-part image of one of the rounded textures, corners `radius` canvas units.
sky::Image::Settings roundedImage(glm::vec4 colour, float radius, bool raycastTarget = false);
sky::Image::Settings roundedFrameImage(glm::vec4 colour, float radius);

// A UI object of `size` whose centre sits `position` away from `anchor` of its parent.
sky::GameObject& element(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size);
// A UI object filling its parent, each edge moved in by the insets.
sky::GameObject& stretched(sky::Scene& scene, const char* name, sky::GameObject& parent,
                           glm::vec2 insetLowerLeft = glm::vec2(0.0f),
                           glm::vec2 insetUpperRight = glm::vec2(0.0f));

// Bold text that lets fingers through to what is under it.
sky::Text& label(sky::GameObject& o, const char* text, int size, sky::TextAlignment alignment);
// The same with a dark outline, readable over the sky and the city.
sky::Text& outlinedLabel(sky::GameObject& o, const char* text, int size, sky::TextAlignment alignment,
                         glm::vec4 colour = kWhite);

// A rounded panel on the object `o` (which must have a RectTransform): a soft
// drop shadow, the body in `fill` and a frame; children added later draw over it.
void panelLook(sky::Scene& scene, sky::GameObject& o, glm::vec4 fill = kPanel, glm::vec4 frame = kFrame,
               float radius = 14);
// A panel of `size` hung from `anchor` of its parent.
sky::GameObject& panel(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 fill = kPanel, glm::vec4 frame = kFrame,
                       float radius = 14);
// A title band across the top of a panel, its title in `colour`.
sky::GameObject& titleBand(sky::Scene& scene, sky::GameObject& panel, const char* title, glm::vec4 colour);

// The tints, the sinking and the bright ring every button of the game shares.
sky::Button::Settings buttonLook();
// A rounded button with a caption: primary (filled in `colour`) or secondary
// (dark with a frame in `colour`). Hangs from `anchor` of its parent.
enum class ButtonKind { Primary, Secondary };
sky::Button& textButton(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const char* caption, glm::vec4 colour,
                        ButtonKind kind = ButtonKind::Primary);

// A horizontal slider of `size` (0 to 1): a dark rounded track with a frame,
// the fill in `colour` up to the value and a round knob lit from above. The
// whole rectangle takes the finger. Hangs from `anchor` of its parent.
sky::Slider& slider(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, glm::vec4 colour);

// A coin and a number in a small panel; returns the number's text.
sky::Text& coinCounter(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 position, const char* textName = "Coins");

}  // namespace ui_parts
