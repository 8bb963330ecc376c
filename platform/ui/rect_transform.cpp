/*
 * Validates and stores the layout settings of a UI rectangle, and converts points between window
 * pixels and the rectangle's own units. The setters touch only settings_; size, scale and offset
 * in state_ stay as the last layout left them. The two conversions combine that state with the
 * current pivot, so a pivot change shows in them at once, a size change only after the next
 * layout.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/ui_checks.h"

namespace sky {

namespace {
constexpr const char* kOwner = "rect transform";
}

RectTransform::RectTransform(Settings settings) { setSettings(std::move(settings)); }

void RectTransform::setSettings(Settings settings) {
  const Settings defaults;
  ui_checks::vector(kOwner, "anchor min", settings.anchorMin, defaults.anchorMin);
  ui_checks::vector(kOwner, "anchor max", settings.anchorMax, defaults.anchorMax);
  ui_checks::vector(kOwner, "pivot", settings.pivot, defaults.pivot);
  ui_checks::vector(kOwner, "anchored position", settings.anchoredPosition, defaults.anchoredPosition);
  ui_checks::vector(kOwner, "size delta", settings.sizeDelta, defaults.sizeDelta);
  settings_ = settings;
}

// The partial setters fall back to the value in force, where setSettings falls back to the
// defaults.
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
  ui_checks::vector(kOwner, "anchor min", min, settings_.anchorMin);
  ui_checks::vector(kOwner, "anchor max", max, settings_.anchorMax);
  settings_.anchorMin = min;
  settings_.anchorMax = max;
}

void RectTransform::setPivot(glm::vec2 pivot) {
  ui_checks::vector(kOwner, "pivot", pivot, settings_.pivot);
  settings_.pivot = pivot;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
  ui_checks::vector(kOwner, "anchored position", position, settings_.anchoredPosition);
  settings_.anchoredPosition = position;
}

void RectTransform::setSizeDelta(glm::vec2 sizeDelta) {
  ui_checks::vector(kOwner, "size delta", sizeDelta, settings_.sizeDelta);
  settings_.sizeDelta = sizeDelta;
}

// The inverse of offsetMin and offsetMax under the current pivot. Corners (10, 20) and (110, 60)
// with pivot 0.5 give size (100, 40) and position (60, 40).
void RectTransform::setOffsets(glm::vec2 lowerLeft, glm::vec2 upperRight) {
  const glm::vec2 size = upperRight - lowerLeft;
  setSizeDelta(size);
  setAnchoredPosition(lowerLeft + size * settings_.pivot);
}

void RectTransform::stretch(glm::vec2 insetLowerLeft, glm::vec2 insetUpperRight) {
  setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The upper-right inset is negated because offsets grow right and up. Insets of 10 on both sides
  // give a size delta of -20, so a parent 200 wide leaves 180.
  setOffsets(insetLowerLeft, -insetUpperRight);
}

glm::vec2 RectTransform::windowToLocal(glm::vec2 windowPoint) const {
  const State& s = *state_;
  // Undoes window = scale * p + offset. An axis scaled to zero has no inverse, so its points are
  // taken to be at the corner instead of dividing by zero.
  const glm::vec2 fromCorner{s.scale.x != 0 ? (windowPoint.x - s.offset.x) / s.scale.x : 0.0f,
                             s.scale.y != 0 ? (windowPoint.y - s.offset.y) / s.scale.y : 0.0f};
  return fromCorner - s.size * settings_.pivot;
}

glm::vec2 RectTransform::localToWindow(glm::vec2 localPoint) const {
  // Shifts from the pivot to the lower-left corner before scaling. With size 100, pivot 0.5, scale
  // 2 and offset 30, local 10 becomes 2 * (10 + 50) + 30 = 150.
  return state_->scale * (localPoint + state_->size * settings_.pivot) + state_->offset;
}

}  // namespace sky
