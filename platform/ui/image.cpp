#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/ui/ui_checks.h"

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

// A bar fills from one of its own two ends; anything else falls back to the first.
void checkOrigin(Image::Settings& s) {
  const bool horizontalEnd = s.fillOrigin == UiFillOrigin::Left || s.fillOrigin == UiFillOrigin::Right;
  UiFillOrigin fallback = s.fillOrigin;
  if (s.fillMethod == UiFillMethod::Horizontal && !horizontalEnd) fallback = UiFillOrigin::Left;
  if (s.fillMethod == UiFillMethod::Vertical && horizontalEnd) fallback = UiFillOrigin::Bottom;
  if (fallback == s.fillOrigin) return;
  log::warn("image: a {} fill cannot start at the {}, filling from the {}",
            s.fillMethod == UiFillMethod::Horizontal ? "horizontal" : "vertical", originName(s.fillOrigin),
            originName(fallback));
  s.fillOrigin = fallback;
}

}  // namespace

Image::Image(Settings settings) { setSettings(std::move(settings)); }

void Image::setSettings(Settings settings) {
  ui_checks::colour("image", settings.colour, Settings{}.colour);
  checkOrigin(settings);
  const float amount = settings.fillAmount;
  settings_ = std::move(settings);
  setFillAmount(amount);
}

void Image::setColour(glm::vec4 colour) {
  ui_checks::colour("image", colour, settings_.colour);
  settings_.colour = colour;
}

void Image::setFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    if (!state_->warnedAmount) log::warn("image: fill amount is not a number, drawing it empty");
    state_->warnedAmount = true;
    amount = 0.0f;
  }
  settings_.fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext&) {
  const glm::vec4 c = drawColour();
  if (c.a <= 0.0f || rect.width <= 0 || rect.height <= 0) return;
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Quad;
  cmd.rect = rect;
  cmd.colour = c;
  cmd.uv = settings_.uvRect;
  cmd.source = this;
  if (settings_.fillMethod != UiFillMethod::None) {
    if (settings_.fillAmount <= 0.0f) return;
    cmd.fillMethod = settings_.fillMethod;
    cmd.fillOrigin = settings_.fillOrigin;
    cmd.fillAmount = settings_.fillAmount;
    cmd.fillClockwise = settings_.fillClockwise;
  }
  list.add(cmd, settings_.texture);
}

}  // namespace sky
