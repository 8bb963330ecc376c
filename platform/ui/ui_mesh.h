#pragma once
// Triangles for draw commands: positions in window pixels and texture
// coordinates, three vertices a triangle. Filled images become the part of the
// quad they show (a radial fill becomes a fan around the centre), sliced
// commands become nine parts whose corners keep their size, and turned
// commands are turned about their centre, so a renderer needs to know nothing
// about fills, slices or turns.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/ui_draw_list.h"

namespace sky {

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
};

class UiMesh {
 public:
  std::vector<UiVertex> vertices;

  void clear() { vertices.clear(); }
  // Adds the triangles of `command`; returns how many vertices were added.
  size_t append(const UiDrawCommand& command);
  // Area covered by the triangles (tests and debugging).
  float area() const;

 private:
  void addTriangle(const UiDrawCommand& c, glm::vec2 a, glm::vec2 b, glm::vec2 d);
  void addRect(const UiDrawCommand& c, glm::vec2 min, glm::vec2 max);
  void addSliced(const UiDrawCommand& c, glm::vec2 min, glm::vec2 max);
  void appendShape(const UiDrawCommand& c);
  void rotate(const UiDrawCommand& c, size_t from);
};

}  // namespace sky
