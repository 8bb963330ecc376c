/*
 * Keeps a short, timed history of where an object has been, to be drawn as a ribbon. Each late
 * update hands the object's position and the clock to record, which drops expired points from the
 * front, then either moves the newest point or adds one. ageFraction measures against the time
 * saved by the last record, so ages stand still between records.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

namespace sky {

TrailRenderer::TrailRenderer(Settings settings) { setSettings(std::move(settings)); }

void TrailRenderer::setSettings(Settings s) {
  const Settings defaults;
  // The negated test also catches NaN, which fails every comparison.
  if (!(s.time >= 0.0f)) {
    log::warn("TrailRenderer: time {} is negative, using {}", s.time, defaults.time);
    s.time = defaults.time;
  }
  if (!(s.minVertexDistance >= 0.0f)) {
    log::warn("TrailRenderer: minVertexDistance {} is negative, using {}", s.minVertexDistance,
              defaults.minVertexDistance);
    s.minVertexDistance = defaults.minVertexDistance;
  }
  settings_ = std::move(s);
}

void TrailRenderer::onEnable() {
  state_->points.reserve(kMaxPoints);
  state_->points.clear();
  Drawable::onEnable();
}

void TrailRenderer::onLateUpdate() { record(transform().position(), time().time); }

void TrailRenderer::listWith(Renderer& renderer) { renderer.add(*this); }

void TrailRenderer::record(const glm::vec3& position, double now) {
  std::vector<Point>& points = state_->points;
  state_->now = now;
  const double life = settings_.time;
  size_t expired = 0;
  while (expired < points.size() && now - points[expired].bornAt > life) ++expired;
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(expired));

  // The newest point follows the object until it is far enough to lay another.
  if (points.size() >= 2 &&
      glm::distance(points[points.size() - 2].position, position) < settings_.minVertexDistance) {
    // Distance is measured from the point before this one, which stays put; otherwise steps of
    // 0.04 would never add up to 0.1.
    points.back() = {position, now};
    return;
  }
  if (points.size() >= kMaxPoints) points.erase(points.begin());
  points.push_back({position, now});
}

float TrailRenderer::ageFraction(size_t i) const {
  if (i >= state_->points.size() || settings_.time <= 0.0f) return 1.0f;
  return std::clamp(static_cast<float>((state_->now - state_->points[i].bornAt) / settings_.time), 0.0f,
                    1.0f);
}

}  // namespace sky
