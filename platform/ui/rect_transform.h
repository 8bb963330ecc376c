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
// A copy keeps the settings and is not laid out until its canvas lays it out.
//
//   o.add<RectTransform>(RectTransform::Settings{.anchoredPosition = {0, 80}, .sizeDelta = {200, 60}});
//
// The object's Transform localScale (x, y) scales the rectangle and everything
// under it about the pivot; its position and rotation play no part.
// An object of a canvas without a RectTransform takes its parent's rectangle.

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class RectTransform : public Component {
 public:
  struct Settings {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
  };

  RectTransform() = default;
  explicit RectTransform(Settings settings);

  const Settings& settings() const { return settings_; }
  // A value that is not a number is reported and replaced by the default.
  void setSettings(Settings settings);

  void setAnchors(glm::vec2 min, glm::vec2 max);
  void setPivot(glm::vec2 pivot);
  void setAnchoredPosition(glm::vec2 position);
  void setSizeDelta(glm::vec2 sizeDelta);
  // Corners relative to the anchor box's corners (lower-left and upper-right).
  glm::vec2 offsetMin() const { return settings_.anchoredPosition - settings_.sizeDelta * settings_.pivot; }
  glm::vec2 offsetMax() const {
    return settings_.anchoredPosition + settings_.sizeDelta * (glm::vec2(1.0f) - settings_.pivot);
  }
  void setOffsets(glm::vec2 lowerLeft, glm::vec2 upperRight);
  // Fills the parent, each edge moved in by the given insets (canvas units).
  void stretch(glm::vec2 insetLowerLeft = glm::vec2(0.0f), glm::vec2 insetUpperRight = glm::vec2(0.0f));

  // From the last layout of its canvas (empty before one).
  const UiRect& rect() const { return state_->rect; }
  glm::vec2 size() const { return state_->size; }  // canvas units, without the scale
  bool laidOut() const { return state_->laidOut; }
  // A window point in this rectangle's own units, relative to the pivot, y up.
  glm::vec2 windowToLocal(glm::vec2 windowPoint) const;
  // A point given relative to the pivot (canvas units, y up) in window pixels.
  glm::vec2 localToWindow(glm::vec2 localPoint) const;

 private:
  friend class Canvas;
  struct State {
    UiRect rect;
    glm::vec2 size{0.0f};
    // Window point = scale * p + offset, for p in this rectangle's own units
    // measured from its lower-left corner.
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    bool laidOut = false;
  };

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
