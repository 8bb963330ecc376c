#pragma once
// Something a canvas draws for a UI object (an Image, a Text). A graphic that is
// a raycast target, active and enabled, also catches fingers: the finger goes to
// the topmost such graphic under it, even a fully transparent one. Disabling the
// component (setEnabled(false)) stops both drawing and catching.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/ui/ui_draw_list.h"

namespace sky {

class TextRasterizer;

// What a graphic needs to know while it adds its draw commands.
struct UiBuildContext {
  TextRasterizer& text;
  float canvasScale;       // window pixels per canvas unit
  glm::vec2 elementScale;  // the same, with the object's and its parents' localScale
};

class Graphic : public Component {
 public:
  glm::vec4 colour{1.0f};  // straight alpha
  bool raycastTarget = true;

  Graphic() = default;
  Graphic(const Graphic& other)
      : Component(other), colour(other.colour), raycastTarget(other.raycastTarget) {}

  // The colour as drawn: a button's state tint times the graphic's own colour.
  glm::vec4 drawColour() const { return colour * tint_; }
  glm::vec4 tint() const { return tint_; }

 protected:
  friend class Canvas;
  friend class Selectable;
  virtual void buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) = 0;

 private:
  glm::vec4 tint_{1.0f};
};

}  // namespace sky
