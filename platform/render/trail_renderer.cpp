#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

namespace sky {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColour(other.startColour),
      endColour(other.endColour),
      minVertexDistance(other.minVertexDistance),
      blend(other.blend),
      texture(other.texture) {}

TrailRenderer::~TrailRenderer() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

void TrailRenderer::onEnable() {
  points_.reserve(kMaxPoints);
  points_.clear();
  if (Renderer* r = engine().service<Renderer>()) r->add(*this);
}

void TrailRenderer::onDisable() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

void TrailRenderer::onLateUpdate() { record(transform().position(), Component::time().time); }

void TrailRenderer::record(const glm::vec3& position, double now) {
  now_ = now;
  const double life = time > 0.0f ? time : 0.0;
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].bornAt > life) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));

  // The newest point follows the object until it is far enough to lay another.
  if (points_.size() >= 2 &&
      glm::distance(points_[points_.size() - 2].position, position) < std::max(minVertexDistance, 0.0f)) {
    points_.back() = {position, now};
    return;
  }
  if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({position, now});
}

float TrailRenderer::ageFraction(size_t i, double now) const {
  if (i >= points_.size() || time <= 0.0f) return 1.0f;
  return std::clamp(static_cast<float>((now - points_[i].bornAt) / time), 0.0f, 1.0f);
}

}  // namespace sky
