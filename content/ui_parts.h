#pragma once
// Small builders the game's canvases share: rectangles hung from an anchor,
// labels that never catch a finger, round textures for touch controls.

#include <memory>

#include <glm/vec2.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_texture.h"

namespace ui_parts {

// A filled disc (innerFraction 0) or a ring, white with soft edges.
std::shared_ptr<const sky::UiTexture> disc(int size, float innerFraction);

// A UI object of `size` whose centre sits `position` away from `anchor` of its parent.
sky::GameObject& element(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size);
// A UI object filling its parent, each edge moved in by the insets.
sky::GameObject& stretched(sky::Scene& scene, const char* name, sky::GameObject& parent,
                           glm::vec2 insetLowerLeft = glm::vec2(0.0f),
                           glm::vec2 insetUpperRight = glm::vec2(0.0f));

// Bold text that lets fingers through to what is under it.
sky::Text& label(sky::GameObject& o, const char* text, int size, sky::TextAlignment alignment);

}  // namespace ui_parts
