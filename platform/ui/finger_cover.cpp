/*
 * Shields a panel that opens by itself with a transparent child that catches fingers, then
 * switches that child off after a delay.
 */
#include "platform/ui/finger_cover.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sky {

namespace {

FingerCover& coverOf(GameObject& panel) {
  // Reusing the cover keeps repeated openings from stacking up children.
  if (GameObject* found = panel.findChild(FingerCover::kName))
    if (auto* cover = found->get<FingerCover>()) return *cover;
  GameObject& o = panel.scene().create(FingerCover::kName, &panel);
  o.add<RectTransform>().stretch();
  o.add<Image>(Image::Settings{.colour = {0.0f, 0.0f, 0.0f, 0.0f}});
  return o.add<FingerCover>();
}

}  // namespace

void openUnbidden(GameObject& panel, double seconds) {
  FingerCover& cover = coverOf(panel);
  // Set before the cover is switched on, because lift, started by onEnable, takes its wait from
  // this.
  cover.seconds = seconds;
  // Off first, so that switching it on starts its moment afresh.
  cover.gameObject().setActive(false);
  panel.setActive(true);
  cover.gameObject().setActive(true);
}

void openUnbidden(const Handle<GameObject>& panel, double seconds) {
  if (GameObject* p = panel.get()) openUnbidden(*p, seconds);
}

void FingerCover::onEnable() { startSequence("Lift", lift()); }

Sequence FingerCover::lift() {
  co_await waitRealtime(seconds);
  gameObject().setActive(false);
}

}  // namespace sky
