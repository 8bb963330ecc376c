/*
 * Validates an image's settings and turns them into a single quad command for the draw list.
 * Values are checked when they are set, so buildDraw can use them directly; it adds the slicing
 * and fill details the settings ask for and skips images that would show nothing.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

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
  // Only the two bar methods are checked; with other fill methods the origin stays as given.
  if (s.fillMethod == UiFillMethod::Horizontal && !horizontalEnd) fallback = UiFillOrigin::Left;
  if (s.fillMethod == UiFillMethod::Vertical && horizontalEnd) fallback = UiFillOrigin::Bottom;
  if (fallback == s.fillOrigin) return;
  log::warn("image: a {} fill cannot start at the {}, filling from the {}",
            s.fillMethod == UiFillMethod::Horizontal ? "horizontal" : "vertical", originName(s.fillOrigin),
            originName(fallback));
  s.fillOrigin = fallback;
}

void checkSlice(Image::Settings& s) {
  const glm::vec4 b = s.sliceBorder;
  const bool usable = std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z) && std::isfinite(b.w) &&
                      b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0 && std::isfinite(s.sliceScale) &&
                      s.sliceScale > 0;
  if (usable) return;
  log::warn("image: slice border ({}, {}, {}, {}) at scale {} is not usable, drawing it whole", b.x, b.y, b.z,
            b.w, s.sliceScale);
  // A zero border is what buildDraw takes to mean not sliced, so the image is stretched as one
  // piece.
  s.sliceBorder = glm::vec4(0.0f);
  s.sliceScale = 1.0f;
}

}  // namespace

Image::Image(Settings settings) { setSettings(std::move(settings)); }

void Image::setSettings(Settings settings) {
  ui_checks::colour("image", settings.colour, Settings{}.colour);
  checkOrigin(settings);
  checkSlice(settings);
  if (!std::isfinite(settings.rotation)) {
    log::warn("image: rotation is not a number, drawing it upright");
    settings.rotation = 0.0f;
  }
  // Passed through setFillAmount after the move, so the clamping and the once-only warning live in
  // one place.
  const float amount = settings.fillAmount;
  settings_ = std::move(settings);
  setFillAmount(amount);
}

void Image::setColour(glm::vec4 colour) {
  ui_checks::colour("image", colour, settings_.colour);
  settings_.colour = colour;
}

void Image::setFillAmount(float amount) {
  // Infinity counts as unusable here as well, so it empties the image instead of being clamped to
  // full.
  if (!std::isfinite(amount)) {
    if (!state_->warnedAmount) log::warn("image: fill amount is not a number, drawing it empty");
    state_->warnedAmount = true;
    amount = 0.0f;
  }
  settings_.fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setUvRect(glm::vec4 uv) {
  if (std::isfinite(uv.x) && std::isfinite(uv.y) && std::isfinite(uv.z) && std::isfinite(uv.w))
    settings_.uvRect = uv;
}

void Image::setRotation(float degrees) {
  if (std::isfinite(degrees)) settings_.rotation = degrees;
}

void Image::buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) {
  const glm::vec4 c = drawColour();
  if (c.a <= 0.0f || rect.width <= 0 || rect.height <= 0) return;
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Quad;
  cmd.rect = rect;
  cmd.colour = c;
  cmd.uv = settings_.uvRect;
  cmd.source = this;
  cmd.rotation = glm::radians(settings_.rotation);
  const UiTexture* texture = settings_.texture.get();
  if (texture && settings_.sliceBorder != glm::vec4(0.0f) && texture->width() > 0 && texture->height() > 0) {
    const glm::vec4 b = settings_.sliceBorder;
    // Window pixels per border texel: with an element scale of 2 and a slice scale of 0.5, a
    // 10-texel border is drawn 10 pixels wide.
    const glm::vec2 px = context.elementScale * settings_.sliceScale;
    cmd.slice = {b.x * px.x, b.y * px.y, b.z * px.x, b.w * px.y};
    // The border's share of the shown uv range: with the full range and a texture 64 wide, a
    // border of 16 covers 0.25. A narrower uvRect reduces it in proportion.
    const float du = (settings_.uvRect.z - settings_.uvRect.x) / static_cast<float>(texture->width());
    const float dv = (settings_.uvRect.w - settings_.uvRect.y) / static_cast<float>(texture->height());
    cmd.sliceUv = {b.x * du, b.y * dv, b.z * du, b.w * dv};
    cmd.sliceCentre = settings_.fillCentre;
  }
  if (settings_.fillMethod != UiFillMethod::None) {
    // Nothing is added to the list for an empty fill. Without a fill method the amount is ignored
    // and the whole image is drawn.
    if (settings_.fillAmount <= 0.0f) return;
    cmd.fillMethod = settings_.fillMethod;
    cmd.fillOrigin = settings_.fillOrigin;
    cmd.fillAmount = settings_.fillAmount;
    cmd.fillClockwise = settings_.fillClockwise;
  }
  list.add(cmd, settings_.texture);
}

}  // namespace sky
