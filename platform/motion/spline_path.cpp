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

glm::vec3 SplinePath::at(const Span& s, float u) { return ((s.a * u + s.b) * u + s.c) * u + s.d; }

glm::vec3 SplinePath::slope(const Span& s, float u) { return (3.0f * s.a * u + 2.0f * s.b) * u + s.c; }

float SplinePath::roughLength(const Span& s) {
  float length = 0;
  glm::vec3 last = s.d;
  for (int k = 1; k <= kMinSamples; ++k) {
    const float u = static_cast<float>(k) / kMinSamples;
    const glm::vec3 next = at(s, u);
    length += glm::length(next - last);
    last = next;
  }
  return length;
}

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
  curve.param.clear();
  curve.waypoints.clear();
  if (n < 2) {
    // Not a path (a set-up error): it stands at its one point, or at its object.
    const glm::vec3 at = n == 1 ? points[0] : transform().position();
    curve.spans.push_back({glm::vec3(0), glm::vec3(0), glm::vec3(0), at});
    curve.arc = {0, 0};
    curve.param = {0, 1};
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
  // The length table: chords between evenly spaced parameters of each span, as
  // many as the span's length needs.
  float total = 0;
  for (size_t i = 0; i < curve.spans.size(); ++i) {
    const Span& s = curve.spans[i];
    const int samples =
        std::clamp(static_cast<int>(std::ceil(roughLength(s) / kSampleSpacing)), kMinSamples, kMaxSamples);
    glm::vec3 last = s.d;
    for (int k = 0; k < samples; ++k) {
      curve.arc.push_back(total);
      curve.param.push_back(static_cast<float>(i) + static_cast<float>(k) / static_cast<float>(samples));
      const float u = static_cast<float>(k + 1) / static_cast<float>(samples);
      const glm::vec3 next = at(s, u);
      total += glm::length(next - last);
      last = next;
    }
    curve.waypoints.push_back(curve.arc[curve.arc.size() - static_cast<size_t>(samples)]);
  }
  curve.arc.push_back(total);
  curve.param.push_back(static_cast<float>(curve.spans.size()));
  if (!closed) curve.waypoints.push_back(total);
}

float SplinePath::place(const Curve& curve, float distance) const {
  const float total = curve.arc.back();
  if (total <= 0) return 0;
  if (!closed) return std::clamp(distance, 0.0f, total);
  const float wrapped = std::fmod(distance, total);
  return wrapped < 0 ? wrapped + total : wrapped;
}

void SplinePath::locate(const Curve& curve, float distance, Cursor& cursor, int& span, float& u) const {
  const std::vector<float>& arc = curve.arc;
  const size_t last = arc.size() - 2;  // the last sample that starts a step
  const auto holds = [&](size_t i) {
    return i <= last && arc[i] <= distance && (distance < arc[i + 1] || i == last);
  };
  // A walker moves on a little each frame: try where it was and the step after first.
  size_t i = cursor.sample;
  if (!holds(i) && !holds(++i)) {
    const auto found = std::upper_bound(arc.begin(), arc.end(), distance) - arc.begin() - 1;
    i = static_cast<size_t>(std::clamp<ptrdiff_t>(found, 0, static_cast<ptrdiff_t>(last)));
  }
  cursor.sample = i;
  span = static_cast<int>(curve.param[i]);
  const float u0 = curve.param[i] - static_cast<float>(span);
  const float u1 = curve.param[i + 1] - static_cast<float>(span);
  const float ahead = distance - arc[i];
  const float step = arc[i + 1] - arc[i];
  u = step > 0 ? u0 + std::clamp(ahead / step, 0.0f, 1.0f) * (u1 - u0) : u0;
  // The parameter's speed changes inside a step, so reading between samples is a little off;
  // one Newton step on the chord from the sample puts it on the wanted distance.
  const Span& s = curve.spans[static_cast<size_t>(span)];
  const glm::vec3 chord = at(s, u) - at(s, u0);
  const float reached = glm::length(chord);
  if (reached <= 1e-6f) return;
  const float rate = glm::dot(slope(s, u), chord) / reached;
  if (rate > 1e-6f) u = std::clamp(u - (reached - ahead) / rate, u0, u1);
}

float SplinePath::length() const { return curve().arc.back(); }

const SplinePath::Span& SplinePath::spanAt(float distance, Cursor& cursor, float& u) const {
  const Curve& c = curve();
  int span = 0;
  locate(c, place(c, distance), cursor, span, u);
  return c.spans[static_cast<size_t>(span)];
}

glm::vec3 SplinePath::positionAt(float distance) const {
  Cursor cursor;
  float u = 0;
  const Span& s = spanAt(distance, cursor, u);
  return at(s, u);
}

glm::vec3 SplinePath::directionAt(float distance) const { return pointAt(distance).direction; }

PathPoint SplinePath::pointAt(float distance) const {
  Cursor cursor;
  return pointAt(distance, cursor);
}

PathPoint SplinePath::pointAt(float distance, Cursor& cursor) const {
  float u = 0;
  const Span& s = spanAt(distance, cursor, u);
  PathPoint p{at(s, u), slope(s, u)};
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
