#pragma once
// The rectangle of a UI object, relative to its parent's rectangle. Laid out by
// its Canvas (see Canvas::layout); the settings are in canvas units with y up,
// like a drawing: (0,0) is the parent's bottom-left corner, (1,1) its top-right.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent
//                        (equal: a point the rectangle hangs from; apart: the
//                        rectangle stretches with the parent)
//   pivot                the point of the rectangle (fractions of its own size)
//                        that anchoredPosition places and localScale grows around
//   anchoredPosition     the pivot's offset from the anchor box's matching point
//   sizeDelta            the size minus the anchor box's size (the plain size for
//                        point anchors)
//
// The object's Transform localScale (x, y) scales the rectangle and everything
// under it about the pivot; its position and rotation play no part.
// An object of a canvas without a RectTransform takes its parent's rectangle.

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  RectTransform() = default;
  RectTransform(const RectTransform& other);

  void setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Corners relative to the anchor box's corners (lower-left and upper-right).
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void setOffsets(glm::vec2 lowerLeft, glm::vec2 upperRight);
  // Fills the parent, each edge moved in by the given insets (canvas units).
  void stretch(glm::vec2 insetLowerLeft = glm::vec2(0.0f), glm::vec2 insetUpperRight = glm::vec2(0.0f));

  // From the last layout of its canvas (empty before one).
  const UiRect& rect() const { return rect_; }
  glm::vec2 size() const { return size_; }  // canvas units, without the scale
  bool laidOut() const { return laidOut_; }
  // A window point in this rectangle's own units, relative to the pivot, y up.
  glm::vec2 windowToLocal(glm::vec2 windowPoint) const;
  // A point given relative to the pivot (canvas units, y up) in window pixels.
  glm::vec2 localToWindow(glm::vec2 localPoint) const;

 private:
  friend class Canvas;
  UiRect rect_;
  glm::vec2 size_{0.0f};
  // Window point = scale_ * p + offset_, for p in this rectangle's own units
  // measured from its lower-left corner.
  glm::vec2 scale_{1.0f};
  glm::vec2 offset_{0.0f};
  bool laidOut_ = false;
};

}  // namespace sky
