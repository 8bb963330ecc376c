#pragma once
// Something a canvas draws for a UI object (an Image, a Text). A graphic that is
// a raycast target, active and enabled, also catches fingers: the finger goes to
// the topmost such graphic under it, even a fully transparent one. Disabling the
// component (setEnabled(false)) stops both drawing and catching.
//
// Each kind of graphic keeps its colour and raycast switch in its own Settings;
// the canvas and the controls reach them through this base.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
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
  virtual glm::vec4 colour() const = 0;  // straight alpha
  virtual void setColour(glm::vec4 colour) = 0;
  virtual bool raycastTarget() const = 0;
  virtual void setRaycastTarget(bool on) = 0;

  // The colour as drawn: a button's state tint times the graphic's own colour.
  glm::vec4 drawColour() const { return colour() * tint(); }
  glm::vec4 tint() const { return graphicState_->tint; }

 protected:
  friend class Canvas;
  friend class Selectable;
  virtual void buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) = 0;

 private:
  struct GraphicState {
    glm::vec4 tint{1.0f};  // set by the canvas at each layout
  };
  Fresh<GraphicState> graphicState_;
};

}  // namespace sky
