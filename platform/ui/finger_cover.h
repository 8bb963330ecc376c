#pragma once
// A panel that comes up on its own (not at the player's tap) lets no finger
// reach its controls for a moment, so a tap meant for the screen under it does
// not land on one of its buttons. openUnbidden switches the panel on with an
// invisible cover as its last child: the cover is the topmost raycast target
// over the panel and takes every finger that goes down on it, doing nothing
// with them, until it lifts itself after `seconds` of real time. Opening the
// panel again, even while it is open, puts the cover back for a new moment.
//
//   sky::openUnbidden(rateUsDialogue);   // instead of sky::setActive(…, true)

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/sequence.h"
#include "platform/ui/pointer_target.h"

namespace sky {

class GameObject;

inline constexpr double kUnbiddenSettleSeconds = 0.3;

void openUnbidden(GameObject& panel, double seconds = kUnbiddenSettleSeconds);
// Does nothing for a missing panel, as setActive does.
void openUnbidden(const Handle<GameObject>& panel, double seconds = kUnbiddenSettleSeconds);

class FingerCover : public Component, public PointerTarget {
 public:
  static constexpr const char* kName = "FingerCover";

  double seconds = kUnbiddenSettleSeconds;

  void pointerDown(const PointerEvent&) override {}
  void pointerDrag(const PointerEvent&) override {}
  void pointerUp(const PointerEvent&) override {}

 protected:
  void onEnable() override;

 private:
  Sequence lift();
};

}  // namespace sky
