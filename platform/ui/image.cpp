#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"

namespace sky {

namespace {
const char* originName(UiFillOrigin o) {
  switch (o) {
    case UiFillOrigin::Left: return "left";
    case UiFillOrigin::Right: return "right";
    case UiFillOrigin::Bottom: return "bottom";
    case UiFillOrigin::Top: return "top";
  }
  return "?";
}
}  // namespace

Image::Image(const Image& other)
    : Graphic(other),
      texture(other.texture),
      uvRect(other.uvRect),
      fillMethod(other.fillMethod),
      fillOrigin(other.fillOrigin),
      fillAmount(other.fillAmount),
      fillClockwise(other.fillClockwise) {}

// A bar fills from one of its own two ends; anything else falls back to the first.
UiFillOrigin Image::checkedOrigin() {
  const bool horizontalEnd = fillOrigin == UiFillOrigin::Left || fillOrigin == UiFillOrigin::Right;
  UiFillOrigin fallback = fillOrigin;
  if (fillMethod == UiFillMethod::Horizontal && !horizontalEnd) fallback = UiFillOrigin::Left;
  if (fillMethod == UiFillMethod::Vertical && horizontalEnd) fallback = UiFillOrigin::Bottom;
  if (fallback != fillOrigin && !warnedOrigin_) {
    warnedOrigin_ = true;
    log::warn("Image '{}': a {} fill cannot start at the {}, filling from the {}", gameObject().name,
              fillMethod == UiFillMethod::Horizontal ? "horizontal" : "vertical", originName(fillOrigin),
              originName(fallback));
  }
  return fallback;
}

void Image::buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext&) {
  const glm::vec4 c = drawColour();
  if (c.a <= 0.0f || rect.width <= 0 || rect.height <= 0) return;
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Quad;
  cmd.rect = rect;
  cmd.colour = c;
  cmd.uv = uvRect;
  cmd.source = this;
  if (fillMethod != UiFillMethod::None) {
    float amount = fillAmount;
    if (!std::isfinite(amount)) {
      if (!warnedAmount_)
        log::warn("Image '{}': fill amount is not a number, drawing it empty", gameObject().name);
      warnedAmount_ = true;
      amount = 0.0f;
    }
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    cmd.fillMethod = fillMethod;
    cmd.fillOrigin = checkedOrigin();
    cmd.fillAmount = amount;
    cmd.fillClockwise = fillClockwise;
  }
  list.add(cmd, texture);
}

}  // namespace sky
