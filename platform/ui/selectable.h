#pragma once
// The common part of the canvas's controls (Button, Slider): the interactable
// switch and the tint its target graphic shows for each state.
//
//   not interactable   disabledColour (dimmed); fingers still land on it and
//                      stop there (they do not reach what is behind it)
//   pressed            pressedColour, while a finger that went down on it is
//                      down and over it, or while a key holds it (holdByKey);
//                      the control's object and everything under it is drawn
//                      pressedScale times its size about its pivot (the area
//                      that takes fingers keeps its size), and its
//                      pressedGraphic, if it has one, shows
//   otherwise          normalColour; the pressedGraphic is not drawn
//
// The target graphic is, unless set, the first graphic on the control's object.
// Each control keeps these in its own Settings (interactable, targetGraphic,
// normalColour, pressedColour, disabledColour, and for buttons pressedScale and
// pressedGraphic); a copy starts with no finger or key on it.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_checks.h"

namespace sky {

class Selectable : public Component, public PointerTarget {
 public:
  virtual bool interactable() const = 0;
  virtual void setInteractable(bool on) = 0;

  // Active, enabled and interactable.
  bool isInteractable() const { return interactable() && isActiveAndEnabled(); }
  bool isPressed() const;
  // A key standing in for a finger: the pressed look while it is held.
  void holdByKey(bool held) { pressState_->key = held; }
  Graphic* graphic() const;
  glm::vec4 stateTint() const;
  // The drawn size while pressed (1 when not pressed).
  float drawScale() const;

  void pointerDown(const PointerEvent& event) override;
  void pointerDrag(const PointerEvent& event) override;
  void pointerUp(const PointerEvent& event) override;

 protected:
  friend class Canvas;
  struct Tints {
    Handle<Graphic> target;
    glm::vec4 normal, pressed, disabled;
    float pressedScale = 1.0f;
    Handle<Graphic> pressedGraphic{};
  };
  virtual Tints tints() const = 0;
  // The tints out of a control's settings.
  template <class S>
  static Tints tintsOf(const S& s) {
    Tints t{s.targetGraphic, s.normalColour, s.pressedColour, s.disabledColour};
    if constexpr (requires { s.pressedScale; }) t.pressedScale = s.pressedScale;
    if constexpr (requires { s.pressedGraphic; }) t.pressedGraphic = s.pressedGraphic;
    return t;
  }
  // Reports and replaces tints that are not colours (the defaults of S).
  template <class S>
  static void checkTints(const char* owner, S& s) {
    const S defaults;
    ui_checks::colour(owner, s.normalColour, defaults.normalColour);
    ui_checks::colour(owner, s.pressedColour, defaults.pressedColour);
    ui_checks::colour(owner, s.disabledColour, defaults.disabledColour);
  }

  // Gives the target graphic the tint of the current state, and shows or
  // hides the pressed graphic.
  void applyTint() const;
  bool holds(int fingerId) const;
  // Forgets a finger's press: what every lift does, before a control acts on it.
  void release(int fingerId);
  void onDisable() override {
    pressState_->presses.clear();
    pressState_->key = false;
  }

 private:
  struct Press {
    int fingerId;
    bool over;
  };
  struct PressState {
    std::vector<Press> presses;
    bool key = false;
  };
  Fresh<PressState> pressState_;
};

}  // namespace sky
