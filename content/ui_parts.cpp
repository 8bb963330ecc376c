/*
 * Makes the basic pieces of a canvas: a round texture computed pixel by pixel, and child objects
 * that are either fixed in size at an anchor or stretched with their parent.
 */
#include "content/ui_parts.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/ui/rect_transform.h"

namespace ui_parts {

std::shared_ptr<const sky::UiTexture> disc(int size, float innerFraction) {
  // Every byte starts at 255, so the colour is already white and the loop writes alpha alone.
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance from the centre to the middle of the pixel, as a fraction of the radius.
      const float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) / r;
      // A ramp one pixel wide at the rim: with size 4, pixel (0, 1) has d = 0.79, so outer is 0.42
      // and a filled disc's alpha is 106.
      const float outer = glm::clamp((1.0f - d) * r, 0.0f, 1.0f);
      // A filled disc skips this ramp, which at fraction 0 would fade the pixels nearest the
      // centre.
      const float inner = innerFraction > 0 ? glm::clamp((d - innerFraction) * r, 0.0f, 1.0f) : 1.0f;
      rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(outer * inner * 255);
    }
  return std::make_shared<sky::UiTexture>(size, size, std::move(rgba));
}

sky::GameObject& element(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
  sky::GameObject& o = scene.create(name, &parent);
  o.add<sky::RectTransform>(
      {.anchorMin = anchor, .anchorMax = anchor, .anchoredPosition = position, .sizeDelta = size});
  return o;
}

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
                          .bold = true});
}

}  // namespace ui_parts
