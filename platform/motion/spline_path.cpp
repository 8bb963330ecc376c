#include "platform/motion/spline_path.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/game_object.h"
#include "platform/setup_check.h"

namespace sky {

namespace {

// Knot spacing of the centripetal curve: the square root of the chord. Points
// on top of each other would give a zero spacing; a tiny one keeps the maths finite.
float knotStep(const glm::vec3& from, const glm::vec3& to) {
  return std::max(std::sqrt(glm::length(to - from)), 1e-4f);
}

}  // namespace

const SplinePath::Curve& SplinePath::curve() const {
  if (!curve_->built) build(*curve_);
  return *curve_;
}

void SplinePath::rebuild() { build(*curve_); }

void SplinePath::build(Curve& curve) const {
  std::vector<glm::vec3> points;
  for (const GameObject* child : gameObject().children()) points.push_back(child->transform().position());
  const int n = static_cast<int>(points.size());
  curve.built = true;
  curve.spans.clear();
  curve.arc.clear();
  curve.waypoints.clear();
  if (n < 2) {
    // Not a path (a set-up error): it stands at its one point, or at its object.
    const glm::vec3 at = n == 1 ? points[0] : transform().position();
    curve.spans.push_back({glm::vec3(0), glm::vec3(0), glm::vec3(0), at});
    curve.arc.assign(kSamples + 1, 0.0f);
    if (n == 1) curve.waypoints.push_back(0);
    return;
  }
  // Ends of an open path get a mirrored neighbour, so the curve leaves them straight.
  const auto point = [&](int i) {
    if (closed) return points[static_cast<size_t>((i % n + n) % n)];
    if (i < 0) return 2.0f * points[0] - points[1];
    if (i >= n) return 2.0f * points[n - 1] - points[n - 2];
    return points[static_cast<size_t>(i)];
  };
  const int spans = closed ? n : n - 1;
  for (int i = 0; i < spans; ++i) {
    const glm::vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
    const float t0 = knotStep(p0, p1), t1 = knotStep(p1, p2), t2 = knotStep(p2, p3);
    // The tangents of the centripetal curve at p1 and p2, for a span whose parameter runs 0..1.
    const glm::vec3 m1 = t1 * ((p1 - p0) / t0 - (p2 - p0) / (t0 + t1) + (p2 - p1) / t1);
    const glm::vec3 m2 = t1 * ((p2 - p1) / t1 - (p3 - p1) / (t1 + t2) + (p3 - p2) / t2);
    curve.spans.push_back({2.0f * (p1 - p2) + m1 + m2, 3.0f * (p2 - p1) - 2.0f * m1 - m2, m1, p1});
  }
  // The length table: chords between evenly spaced parameters of each span.
  float total = 0;
  for (const Span& s : curve.spans) {
    glm::vec3 last = s.d;
    for (int k = 0; k < kSamples; ++k) {
      curve.arc.push_back(total);
      const float u = static_cast<float>(k + 1) / kSamples;
      const glm::vec3 next = ((s.a * u + s.b) * u + s.c) * u + s.d;
      total += glm::length(next - last);
      last = next;
    }
  }
  curve.arc.push_back(total);
  for (int i = 0; i < n; ++i) curve.waypoints.push_back(curve.arc[static_cast<size_t>(i) * kSamples]);
}

float SplinePath::place(const Curve& curve, float distance) const {
  const float total = curve.arc.back();
  if (total <= 0) return 0;
  if (!closed) return std::clamp(distance, 0.0f, total);
  const float wrapped = std::fmod(distance, total);
  return wrapped < 0 ? wrapped + total : wrapped;
}

void SplinePath::locate(const Curve& curve, float distance, int& span, float& u) const {
  const std::vector<float>& arc = curve.arc;
  const auto last = static_cast<ptrdiff_t>(arc.size()) - 2;  // the last sample that starts a step
  const ptrdiff_t i =
      std::clamp<ptrdiff_t>(std::upper_bound(arc.begin(), arc.end(), distance) - arc.begin() - 1, 0, last);
  const float step = arc[static_cast<size_t>(i) + 1] - arc[static_cast<size_t>(i)];
  const float within =
      step > 0 ? std::clamp((distance - arc[static_cast<size_t>(i)]) / step, 0.0f, 1.0f) : 0.0f;
  span = static_cast<int>(i / kSamples);
  u = (static_cast<float>(i % kSamples) + within) / kSamples;
}

float SplinePath::length() const { return curve().arc.back(); }

const SplinePath::Span& SplinePath::spanAt(float distance, float& u) const {
  const Curve& c = curve();
  int span = 0;
  locate(c, place(c, distance), span, u);
  return c.spans[static_cast<size_t>(span)];
}

glm::vec3 SplinePath::positionAt(float distance) const {
  float u = 0;
  const Span& s = spanAt(distance, u);
  return ((s.a * u + s.b) * u + s.c) * u + s.d;
}

glm::vec3 SplinePath::directionAt(float distance) const { return pointAt(distance).direction; }

PathPoint SplinePath::pointAt(float distance) const {
  float u = 0;
  const Span& s = spanAt(distance, u);
  PathPoint p{((s.a * u + s.b) * u + s.c) * u + s.d, (3.0f * s.a * u + 2.0f * s.b) * u + s.c};
  if (glm::length(p.direction) > 1e-6f) {
    p.direction = glm::normalize(p.direction);
  } else {
    // Standing still at this parameter (points on top of each other): the span's chord.
    const glm::vec3 chord = s.a + s.b + s.c;
    p.direction = glm::length(chord) > 1e-6f ? glm::normalize(chord) : glm::vec3(0, 0, 1);
  }
  return p;
}

int SplinePath::waypointCount() const { return static_cast<int>(curve().waypoints.size()); }

float SplinePath::waypointDistance(int index) const {
  const Curve& c = curve();
  SKY_ASSERT(index >= 0 && index < static_cast<int>(c.waypoints.size()),
             "asked for the distance of a control point the path does not have");
  return c.waypoints[static_cast<size_t>(index)];
}

void SplinePath::checkSetup(SetupCheck& check) const {
  const size_t points = gameObject().childCount();
  if (points < 2) check.fail("control points", fmt::format("are {}; a path needs at least 2", points));
}

}  // namespace sky
