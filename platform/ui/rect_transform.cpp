#include "platform/ui/rect_transform.h"

namespace sky {

RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      anchoredPosition(other.anchoredPosition),
      sizeDelta(other.sizeDelta) {}

void RectTransform::setOffsets(glm::vec2 lowerLeft, glm::vec2 upperRight) {
  sizeDelta = upperRight - lowerLeft;
  anchoredPosition = lowerLeft + sizeDelta * pivot;
}

void RectTransform::stretch(glm::vec2 insetLowerLeft, glm::vec2 insetUpperRight) {
  setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  setOffsets(insetLowerLeft, -insetUpperRight);
}

glm::vec2 RectTransform::windowToLocal(glm::vec2 windowPoint) const {
  const glm::vec2 fromCorner{scale_.x != 0 ? (windowPoint.x - offset_.x) / scale_.x : 0.0f,
                             scale_.y != 0 ? (windowPoint.y - offset_.y) / scale_.y : 0.0f};
  return fromCorner - size_ * pivot;
}

glm::vec2 RectTransform::localToWindow(glm::vec2 localPoint) const {
  return scale_ * (localPoint + size_ * pivot) + offset_;
}

}  // namespace sky
