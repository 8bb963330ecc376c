#pragma once
// The common part of the canvas's controls (Button, Slider): the interactable
// switch and the tint its target graphic shows for each state.
//
//   not interactable   disabledColour (dimmed); fingers still land on it and
//                      stop there (they do not reach what is behind it)
//   pressed            pressedColour, while a finger that went down on it is
//                      down and over it
//   otherwise          normalColour
//
// The target graphic is, unless set, the first graphic on the control's object.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"

namespace sky {

class Selectable : public Component, public PointerTarget {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  glm::vec4 normalColour{1.0f};
  glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};

  Selectable() = default;
  Selectable(const Selectable& other);

  // Active, enabled and interactable.
  bool isInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const;
  Graphic* graphic() const;
  glm::vec4 stateTint() const;

  void pointerDown(const PointerEvent& event) override;
  void pointerDrag(const PointerEvent& event) override;
  void pointerUp(const PointerEvent& event) override;

 protected:
  friend class Canvas;
  // Gives the target graphic the tint of the current state.
  void applyTint() const;
  bool holds(int fingerId) const;
  void onDisable() override { presses_.clear(); }
  void onCloned(const CloneMap& map) override { targetGraphic = map.remap(targetGraphic); }

 private:
  struct Press {
    int fingerId;
    bool over;
  };
  std::vector<Press> presses_;
};

}  // namespace sky
