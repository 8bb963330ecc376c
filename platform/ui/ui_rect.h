#pragma once
// A rectangle in window pixels: origin at the window's top-left corner, y down
// (the way fingers and the mouse report positions).

#include <glm/vec2.hpp>

namespace sky {

struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the far edges, so two touching rectangles never both hold a point.
  bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace sky
