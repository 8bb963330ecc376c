/*
 * Fits the object's Joystick to its laid-out rectangle on each late update, then moves the first
 * child to where the knob is. It waits until layout and canvas scale are usable.
 */
#include "platform/input/joystick_view.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/input/joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

// The search starts at the object itself, and the nearest canvas wins.
Canvas* canvasAbove(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->get<Canvas>()) return c;
  return nullptr;
}

}  // namespace

void JoystickView::onLateUpdate() {
  Joystick* stick = gameObject().get<Joystick>();
  const RectTransform* area = gameObject().get<RectTransform>();
  Canvas* canvas = canvasAbove(gameObject());
  if (!stick || !area || !area->laidOut() || area->rect().width <= 0 || !canvas || canvas->scale() <= 0)
    return;

  // The stick works in canvas units, y down; the rectangle is in window pixels.
  const float scale = canvas->scale();
  Joystick::Settings settings = stick->settings();
  const glm::vec2 center = area->rect().center() / scale;
  // The shorter side sets the radius: 400 by 300 window pixels at scale 2 give 75.
  const float radius = std::min(area->rect().width, area->rect().height) / scale * 0.5f;
  // setSettings lets go of the stick, so differences up to half a canvas unit are ignored to keep
  // a held finger.
  if (glm::distance(settings.center, center) > 0.5f || std::abs(settings.radius - radius) > 0.5f) {
    settings.center = center;
    settings.radius = radius;
    stick->setSettings(settings);
  }
  if (GameObject* knob = gameObject().child(0))
    if (RectTransform* k = knob->get<RectTransform>()) {
      const glm::vec2 offset = stick->knob() - center;
      k->setAnchoredPosition({offset.x, -offset.y});  // canvas layout runs y up
    }
}

}  // namespace sky
