/*
 * Collects the vertices and triangles of simple solids in one pair of arrays, which build() makes
 * into a mesh. Flat sides go through face(), which gives each its own vertices and normal so that
 * edges stay sharp, while the round sides of cylinders, frustums and ellipsoids write shared
 * vertices with smooth normals. swatch() and projectedUvs() change stored state that affects
 * texture coordinates, so they have to come before the shapes they are meant for. Shape calls
 * return the builder and can be chained.
 */
#include "content/models/shape_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace shapes {

// Drops the axis the normal points along most and uses the other two as the texture plane; on a
// tie x wins, then y. With 2 tiles per metre, the point (3, 1, 4) on a level face maps to (6, 8).
glm::vec2 MeshBuilder::projectedUv(glm::vec3 p, glm::vec3 n) const {
  const glm::vec3 a = glm::abs(n);
  if (a.x >= a.y && a.x >= a.z) return glm::vec2(p.z, p.y) * tilesPerMetre_;
  if (a.y >= a.z) return glm::vec2(p.x, p.z) * tilesPerMetre_;
  return glm::vec2(p.x, p.y) * tilesPerMetre_;
}

// Adds one flat polygon facing away from `inside`, so callers may list corners in either
// direction. The triangles fan out from the first corner, which must therefore see all the others;
// a convex outline meets this from any corner.
void MeshBuilder::face(const std::vector<glm::vec3>& corners, glm::vec3 inside) {
  glm::vec3 centroid(0.0f), normal(0.0f);
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
    // Summed over all edges, this gives a normal whose length is twice the polygon's area. It
    // still works when some corners coincide, where a cross product of two chosen edges could be
    // zero.
    normal += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    centroid += a;
  }
  centroid /= float(corners.size());
  // Leaves before any vertex is stored. A plate without a bevel relies on this: its 12 edge strips
  // and 8 corner triangles have no area, and only the 6 sides remain.
  if (glm::length(normal) < 1e-9f) return;  // a bevel of nothing
  normal = glm::normalize(normal);
  const bool reversed = glm::dot(normal, centroid - inside) < 0;
  if (reversed) normal = -normal;
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const glm::vec3& c : corners) vertices_.push_back({c, normal, uvOf(projectedUv(c, normal))});
  // Turning the normal round is not enough: the triangles must be wound the other way too, or they
  // would face inwards.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    if (reversed)
      indices_.insert(indices_.end(), {base, base + i + 1, base + i});
    else
      indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  }
}

// Makes 6 sides, 12 bevel strips and 8 corner triangles, tapered in x and z towards the top and
// then turned about the centre. size.y must be above zero, as the taper divides by it.
MeshBuilder& MeshBuilder::plate(glm::vec3 centre, glm::vec3 size, float bevel, glm::vec2 topScale,
                                glm::quat turn) {
  const glm::vec3 h = size * 0.5f;
  // Staying under half the smallest side keeps opposite bevels from crossing: on a side of 0.1, a
  // bevel of 0.05 is cut to 0.045.
  bevel = std::clamp(bevel, 0.0f, 0.45f * std::min({size.x, size.y, size.z}));
  // Each corner (sx, sy, sz) gives three points, one on each face it touches.
  auto point = [&](int corner, int axis) {
    // Bits 0, 1 and 2 of the corner number choose the x, y and z side: corner 5 is +x, -y, +z.
    const glm::vec3 s((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
    // Pulled in by the bevel on all three axes, then pushed back out to the full size on the axis
    // of the face it belongs to.
    glm::vec3 p = s * (h - glm::vec3(bevel));
    p[axis] = s[axis] * h[axis];
    const float up = (p.y + h.y) / (2 * h.y);  // 0 at the bottom, 1 at the top
    p.x *= 1 + (topScale.x - 1) * up;
    p.z *= 1 + (topScale.y - 1) * up;
    return centre + turn * p;
  };
  auto cornerOf = [](int axis, int sign, int u, int v) {
    // The corner with `axis` on side `sign` and the other two axes on sides u and v.
    const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
    // For axis 1 (y), sign 1, u = 1 and v = 0 this gives 2 + 4 = 6, the corner at -x, +y, +z.
    return (sign << axis) | (u << other1) | (v << other2);
  };
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = 0; sign < 2; ++sign) {
      face({point(cornerOf(axis, sign, 0, 0), axis), point(cornerOf(axis, sign, 1, 0), axis),
            point(cornerOf(axis, sign, 1, 1), axis), point(cornerOf(axis, sign, 0, 1), axis)},
           centre);
      // The bevels along this face's edges with the next axis round.
      const int b = (axis + 1) % 3, c = (axis + 2) % 3;
      for (int sb = 0; sb < 2; ++sb) {
        // The strip runs along axis c, between the faces of `axis` and b. Pairing each axis only
        // with the next one round makes every one of the 12 edges once.
        const int low = (sign << axis) | (sb << b), high = low | (1 << c);
        face({point(low, axis), point(high, axis), point(high, b), point(low, b)}, centre);
      }
    }
  for (int corner = 0; corner < 8; ++corner)
    face({point(corner, 0), point(corner, 1), point(corner, 2)}, centre);
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(glm::vec3 centre, float radius, float length, glm::vec3 axis,
                                   int segments) {
  segments = std::max(segments, 3);
  const glm::vec3 along = glm::normalize(axis);
  // A cross product with a parallel vector is zero and can't be normalized, so an almost upright
  // axis is paired with x instead of y.
  const glm::vec3 helper = std::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(along, helper)), v = glm::cross(along, u);
  const glm::vec3 bottom = centre - along * (length / 2), top = centre + along * (length / 2);
  const float circumference = 2 * glm::pi<float>() * radius;
  auto ring = [&](int s) {
    const float a = 2 * glm::pi<float>() * float(s) / float(segments);
    return u * std::cos(a) + v * std::sin(a);
  };
  // The side, smooth: one ring of vertices at each end.
  const auto base = static_cast<uint32_t>(vertices_.size());
  // One step past the last segment: the first and last columns share a place but not a texture
  // coordinate, so the texture meets at a seam instead of running backwards over one segment.
  for (int s = 0; s <= segments; ++s) {
    const glm::vec3 r = ring(s);
    const float across = circumference * float(s) / float(segments) * tilesPerMetre_;
    vertices_.push_back({bottom + r * radius, r, uvOf({across, 0})});
    vertices_.push_back({top + r * radius, r, uvOf({across, length * tilesPerMetre_})});
  }
  // Wound counter-clockwise from outside whichever way `axis` points.
  const bool flip = glm::dot(glm::cross(ring(1) - ring(0), along), ring(0)) > 0;
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    const uint32_t a = base + 2 * s, b = a + 1, c = a + 2, d = a + 3;
    if (flip)
      indices_.insert(indices_.end(), {a, c, b, c, d, b});
    else
      indices_.insert(indices_.end(), {a, b, c, c, b, d});
  }
  for (const glm::vec3& end : {bottom, top}) {
    std::vector<glm::vec3> cap;
    cap.reserve(size_t(segments));
    // The caps get vertices of their own, because the rim needs a flat normal here and a round one
    // on the side.
    for (int s = 0; s < segments; ++s) cap.push_back(end + ring(s) * radius);
    face(cap, centre);
  }
  return *this;
}

MeshBuilder& MeshBuilder::frustum(glm::vec3 centre, glm::vec2 bottomRadii, glm::vec2 topRadii, float length,
                                  glm::vec3 axis, int segments) {
  segments = std::max(segments, 3);
  bottomRadii = glm::max(bottomRadii, glm::vec2(0.0f));
  topRadii = glm::max(topRadii, glm::vec2(0.0f));
  const glm::vec3 along = glm::normalize(axis);
  // For an upright axis u is x, so the first radius is the width and the second the depth. Only an
  // axis lying mostly along x switches to z, which keeps `across` from being parallel to it.
  const glm::vec3 across =
      std::abs(along.y) < 0.7f && std::abs(along.x) >= 0.7f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(across - along * glm::dot(across, along)), v = glm::cross(along, u);
  const glm::vec3 bottom = centre - along * (length / 2);
  const glm::vec2 slope = (topRadii - bottomRadii) / std::max(length, 1e-6f);
  auto angle = [&](int s) { return 2 * glm::pi<float>() * float(s) / float(segments); };
  auto at = [&](int s, float t) {
    const glm::vec2 r = glm::mix(bottomRadii, topRadii, t);
    return bottom + along * (t * length) + u * (r.x * std::cos(angle(s))) + v * (r.y * std::sin(angle(s)));
  };
  // The surface normal from the two directions along it; at a cone's point,
  // the one from the other end.
  auto normalAt = [&](int s, float t) {
    const float c = std::cos(angle(s)), sn = std::sin(angle(s));
    // At a cone's point the radii are zero, so the direction round the surface vanishes and the
    // cross product with it; the second pass takes the radii of the other end.
    for (const float end : {t, 1 - t}) {
      const glm::vec2 r = glm::mix(bottomRadii, topRadii, end);
      const glm::vec3 round = -u * (r.x * sn) + v * (r.y * c);
      const glm::vec3 up = along + u * (slope.x * c) + v * (slope.y * sn);
      const glm::vec3 n = glm::cross(round, up);
      if (glm::length(n) > 1e-9f) return glm::normalize(n);
    }
    return u * c + v * sn;
  };
  // The mean of both ends, taking an ellipse's perimeter as pi times the sum of its radii. Four
  // radii of 0.2 give 1.257, the exact circle.
  const float perimeter = glm::pi<float>() * (bottomRadii.x + bottomRadii.y + topRadii.x + topRadii.y) / 2;
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (int s = 0; s <= segments; ++s) {
    const float round = perimeter * float(s) / float(segments) * tilesPerMetre_;
    vertices_.push_back({at(s, 0), normalAt(s, 0), uvOf({round, 0})});
    vertices_.push_back({at(s, 1), normalAt(s, 1), uvOf({round, length * tilesPerMetre_})});
  }
  const bool bottomPoint = std::max(bottomRadii.x, bottomRadii.y) <= 0,
             topPoint = std::max(topRadii.x, topRadii.y) <= 0;
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    const uint32_t a = base + 2 * s, b = a + 1, c = a + 2, d = a + 3;
    // Where an end is a point, the triangle with two corners on that end has no area and is left
    // out.
    if (!bottomPoint) indices_.insert(indices_.end(), {a, c, b});
    if (!topPoint) indices_.insert(indices_.end(), {c, d, b});
  }
  for (const float end : {0.0f, 1.0f}) {
    if ((end == 0 && bottomPoint) || (end == 1 && topPoint)) continue;
    std::vector<glm::vec3> cap;
    cap.reserve(size_t(segments));
    for (int s = 0; s < segments; ++s) cap.push_back(at(s, end));
    face(cap, centre);
  }
  return *this;
}

MeshBuilder& MeshBuilder::ellipsoid(glm::vec3 centre, glm::vec3 radii, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const auto base = static_cast<uint32_t>(vertices_.size());
  const auto columns = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i <= rings; ++i) {
    const float up = glm::pi<float>() * (float(i) / float(rings) - 0.5f);
    for (int s = 0; s <= segments; ++s) {
      const float round = 2 * glm::pi<float>() * float(s) / float(segments);
      const glm::vec3 onUnit(std::cos(up) * std::cos(round), std::sin(up), std::cos(up) * std::sin(round));
      // Dividing by the radii tilts the normal towards the flatter side. Radii (2, 1, 1) turn the
      // direction (0.707, 0.707, 0) into about (0.45, 0.89, 0). No radius may be zero.
      vertices_.push_back({centre + onUnit * radii, glm::normalize(onUnit / radii),
                           uvOf({float(s) / float(segments), float(i) / float(rings)})});
    }
  }
  for (uint32_t i = 0; i < uint32_t(rings); ++i)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      const uint32_t a = base + i * columns + s, b = a + columns, c = a + 1, d = b + 1;
      if (i > 0) indices_.insert(indices_.end(), {a, b, c});  // no sliver at the south pole
      // The same at the north pole, so a ball of 6 segments and 3 rings has 24 triangles.
      if (i + 1 < uint32_t(rings)) indices_.insert(indices_.end(), {c, b, d});
    }
  return *this;
}

// Stretches a side view of (z, y) points across x, with `width` at the lowest point and width
// times topScale at the highest.
MeshBuilder& MeshBuilder::prism(glm::vec3 centre, const std::vector<glm::vec2>& profile, float width,
                                float topScale) {
  if (profile.size() < 3) return *this;
  float low = profile[0].y, high = profile[0].y;
  glm::vec2 middle(0.0f);
  for (const glm::vec2 p : profile) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
    middle += p;
  }
  middle /= float(profile.size());
  // The mean of the points decides which way each side faces, so it has to lie behind every edge
  // of the outline, even a dented one.
  const glm::vec3 inside = centre + glm::vec3(0, middle.y, middle.x);
  auto side = [&](glm::vec2 p, float sign) {
    // A profile with no height would divide by zero, so it gets no taper.
    const float up = high > low ? (p.y - low) / (high - low) : 0;
    const float half = width / 2 * (1 + (topScale - 1) * up);
    return centre + glm::vec3(sign * half, p.y, p.x);
  };
  std::vector<glm::vec3> left, right;
  for (const glm::vec2 p : profile) {
    left.push_back(side(p, -1));
    right.push_back(side(p, 1));
  }
  face(left, inside);
  face(right, inside);
  for (size_t i = 0; i < profile.size(); ++i) {
    const size_t j = (i + 1) % profile.size();
    face({right[i], right[j], left[j], left[i]}, inside);
  }
  return *this;
}

MeshBuilder& MeshBuilder::beam(glm::vec3 from, glm::vec3 to, glm::vec2 thickness) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-6f) return *this;
  // A plate made along y and given the turn that takes y to the beam's direction. For a beam along
  // z, thickness.x stays the width and thickness.y becomes the height.
  return plate((from + to) / 2.0f, {thickness.x, length, thickness.y}, 0, glm::vec2(1),
               glm::quat(glm::vec3(0, 1, 0), d / length));
}

MeshBuilder& MeshBuilder::swatch(glm::vec2 uv) {
  swatch_ = uv;
  return *this;
}

MeshBuilder& MeshBuilder::projectedUvs() {
  swatch_.reset();
  return *this;
}

// Leaves the arrays as they are, so shapes added later join the earlier ones in the next mesh
// built.
std::shared_ptr<sky::Mesh> MeshBuilder::build() const {
  return std::make_shared<sky::Mesh>(vertices_, indices_);
}

}  // namespace shapes
