#pragma once
// A path laid out in the scene: its control points are the children of the
// path's object, in order, and the path is the centripetal Catmull-Rom curve
// through their world positions (it passes through every point and makes no
// cusp or loop at a sharp corner, however unevenly the points are spaced).
//
//   GameObject& route = scene.create("CarRoute");
//   route.add<sky::SplinePath>().closed = true;
//   for (glm::vec3 p : corners) scene.create("point", &route).transform().localPosition = p;
//
// Everything is measured by arc length, from the first point. The curve and its
// length table are worked out on first use and kept; call rebuild() after
// moving a point. A path needs at least two points: fewer is a set-up error
// reported when the scene is built (such a path has length 0 and stands at its
// one point, or at its object).

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"

namespace sky {

// Where a path is at one distance, and which way it runs there.
struct PathPoint {
  glm::vec3 position;
  glm::vec3 direction;  // unit tangent
};

class SplinePath : public Component {
 public:
  bool closed = false;  // a loop: the last point joins the first

  float length() const;
  glm::vec3 positionAt(float distance) const;   // clamped, or wrapped when closed
  glm::vec3 directionAt(float distance) const;  // unit tangent
  PathPoint pointAt(float distance) const;      // both of the above, found once
  // Where a walker along the path was last found in the length table: a lookup
  // near the last one starts there instead of searching the whole table.
  struct Cursor {
    size_t sample = 0;
  };
  PathPoint pointAt(float distance, Cursor& cursor) const;
  int waypointCount() const;
  float waypointDistance(int index) const;  // arc length from the start to control point `index`

  // Reads the control points again (after one was moved or added).
  void rebuild();

  void checkSetup(SetupCheck& check) const override;

 private:
  // One span between two control points, as a cubic in u = 0..1: ((a u + b) u + c) u + d.
  struct Span {
    glm::vec3 a, b, c, d;
  };
  struct Curve {
    bool built = false;
    std::vector<Span> spans;
    // The length table: arc length at each sample, and the sample's place on the
    // curve as span index + u. Samples are spaced closely enough by arc length that
    // reading between two of them keeps the speed even.
    std::vector<float> arc;
    std::vector<float> param;
    std::vector<float> waypoints;
  };
  static constexpr float kSampleSpacing = 0.25f;  // metres of chord
  static constexpr int kMinSamples = 8;           // per span, however short
  static constexpr int kMaxSamples = 512;

  static glm::vec3 at(const Span& span, float u);
  static glm::vec3 slope(const Span& span, float u);  // d position / du
  static float roughLength(const Span& span);         // from a few chords, to size its samples
  const Curve& curve() const;
  void build(Curve& curve) const;
  // The span and its parameter at `distance` along the path (already clamped or wrapped).
  void locate(const Curve& curve, float distance, Cursor& cursor, int& span, float& u) const;
  float place(const Curve& curve, float distance) const;
  const Span& spanAt(float distance, Cursor& cursor, float& u) const;

  mutable Fresh<Curve> curve_;
};

}  // namespace sky
