/*
 * Builds one growing triangle list from draw commands. append() lets appendShape() choose between
 * a whole quad, a cut quad, a shrunk nine-part quad and a radial fan, then turns only the vertices
 * that command added. Texture coordinates are worked out from unturned positions, so the rotation
 * has to come last. Vertices pile up over calls until clear(), which lets many commands share one
 * list.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace sky {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Texture coordinate of a point inside the command's quad.
glm::vec2 uvAt(const UiDrawCommand& c, glm::vec2 p) {
  // Measured against the whole quad, so a cut fill shows a cut texture, not a squeezed one: with x
  // 100, width 200 and u from 0 to 1, a point at 150 gets u 0.25. A side without length gives 0
  // instead of a division by zero.
  const glm::vec2 t{c.rect.width > 0 ? (p.x - c.rect.x) / c.rect.width : 0.0f,
                    c.rect.height > 0 ? (p.y - c.rect.y) / c.rect.height : 0.0f};
  return {c.uv.x + (c.uv.z - c.uv.x) * t.x, c.uv.y + (c.uv.w - c.uv.y) * t.y};
}

// Screen angle (y down, so growing angles turn clockwise) a radial fill starts at.
float startAngle(UiFillOrigin origin) {
  // With y down a positive sine points downwards, so Bottom is plus a quarter turn and Top minus
  // one.
  switch (origin) {
    case UiFillOrigin::Right: return 0.0f;
    case UiFillOrigin::Bottom: return kTwoPi / 4;
    case UiFillOrigin::Left: return kTwoPi / 2;
    case UiFillOrigin::Top: return -kTwoPi / 4;
  }
  return 0.0f;
}

// Where a ray from the centre at `angle` leaves the rectangle.
glm::vec2 edgePoint(glm::vec2 centre, glm::vec2 half, float angle) {
  const glm::vec2 d{std::cos(angle), std::sin(angle)};
  // tx and ty are the distances to the vertical and the horizontal sides; the ray leaves at the
  // nearer one. With half (50, 20) at 45 degrees they are about 70.7 and 28.3, giving centre +
  // (20, 20). A ray parallel to a side never meets it, hence the infinity.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
  return centre + d * std::min(tx, ty);
}

}  // namespace

void UiMesh::addTriangle(const UiDrawCommand& c, glm::vec2 a, glm::vec2 b, glm::vec2 d) {
  vertices.push_back({a, uvAt(c, a)});
  vertices.push_back({b, uvAt(c, b)});
  vertices.push_back({d, uvAt(c, d)});
}

void UiMesh::addRect(const UiDrawCommand& c, glm::vec2 min, glm::vec2 max) {
  if (max.x <= min.x || max.y <= min.y) return;
  addTriangle(c, min, {max.x, min.y}, max);
  addTriangle(c, min, max, {min.x, max.y});
}

void UiMesh::addSliced(const UiDrawCommand& c, glm::vec2 min, glm::vec2 max) {
  if (max.x <= min.x || max.y <= min.y) return;
  // Borders wider than the rectangle shrink together, so the corners never cross.
  const float kx = std::min(1.0f, (max.x - min.x) / std::max(c.slice.x + c.slice.z, 1e-6f));
  // Height 30 with borders of 20 and 20 gives 0.75: each border becomes 15 and the middle row
  // vanishes. The tiny floor avoids dividing by zero when there are no borders.
  const float ky = std::min(1.0f, (max.y - min.y) / std::max(c.slice.y + c.slice.w, 1e-6f));
  const float xs[4] = {min.x, min.x + c.slice.x * kx, max.x - c.slice.z * kx, max.x};
  const float ys[4] = {min.y, min.y + c.slice.y * ky, max.y - c.slice.w * ky, max.y};
  // Not scaled by kx and ky: a shrunken corner still shows its whole piece of the texture, only
  // smaller.
  const float us[4] = {c.uv.x, c.uv.x + c.sliceUv.x, c.uv.z - c.sliceUv.z, c.uv.z};
  const float vs[4] = {c.uv.y, c.uv.y + c.sliceUv.y, c.uv.w - c.sliceUv.w, c.uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const glm::vec2 a{xs[i], ys[j]}, b{xs[i + 1], ys[j + 1]};
      // Parts without area are skipped, such as the left column when the left border is 0.
      if (b.x <= a.x || b.y <= a.y || (i == 1 && j == 1 && !c.sliceCentre)) continue;
      const glm::vec2 ua{us[i], vs[j]}, ub{us[i + 1], vs[j + 1]};
      vertices.push_back({a, ua});
      vertices.push_back({{b.x, a.y}, {ub.x, ua.y}});
      vertices.push_back({b, ub});
      vertices.push_back({a, ua});
      vertices.push_back({b, ub});
      vertices.push_back({{a.x, b.y}, {ua.x, ub.y}});
    }
}

void UiMesh::rotate(const UiDrawCommand& c, size_t from) {
  const glm::vec2 centre = c.rect.center();
  const float cs = std::cos(c.rotation), sn = std::sin(c.rotation);
  // Starts at `from` so that vertices of earlier commands stay where they are.
  for (size_t i = from; i < vertices.size(); ++i) {
    const glm::vec2 d = vertices[i].position - centre;
    // A quarter turn (cs 0, sn 1) takes the offset (10, 0) to (0, -10): from the right to the top,
    // which is anticlockwise on screen.
    vertices[i].position = centre + glm::vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);  // y is down
  }
}

size_t UiMesh::append(const UiDrawCommand& c) {
  const size_t before = vertices.size();
  appendShape(c);
  if (c.rotation != 0.0f && vertices.size() > before) rotate(c, before);
  return vertices.size() - before;
}

void UiMesh::appendShape(const UiDrawCommand& c) {
  const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
  const glm::vec2 min = c.rect.min(), max = c.rect.max();
  // A radial fill ignores the borders, even when it is full.
  const bool sliced = c.slice != glm::vec4(0.0f) && c.fillMethod != UiFillMethod::Radial360;
  if (c.fillMethod == UiFillMethod::None || amount >= 1.0f) {
    if (sliced)
      addSliced(c, min, max);
    else
      addRect(c, min, max);
    return;
  }
  if (amount <= 0.0f) return;
  // Only horizontal and vertical fills get here: None has returned above and radial is never
  // sliced. With width 200 and amount 0.25 the bar is 50 wide and still uses the full texture
  // range.
  if (sliced) {  // a sliced bar keeps its rounded ends: it shrinks rather than being cut
    glm::vec2 lo = min, hi = max;
    if (c.fillMethod == UiFillMethod::Horizontal) {
      const float w = c.rect.width * amount;
      if (c.fillOrigin == UiFillOrigin::Right)
        lo.x = max.x - w;
      else
        hi.x = min.x + w;
    } else {
      const float h = c.rect.height * amount;
      if (c.fillOrigin == UiFillOrigin::Top)
        hi.y = min.y + h;
      else
        lo.y = max.y - h;
    }
    addSliced(c, lo, hi);
    return;
  }

  switch (c.fillMethod) {
    case UiFillMethod::None: break;
    case UiFillMethod::Horizontal: {
      const float w = c.rect.width * amount;
      if (c.fillOrigin == UiFillOrigin::Right)
        addRect(c, {max.x - w, min.y}, max);
      else
        addRect(c, min, {min.x + w, max.y});
      break;
    }
    case UiFillMethod::Vertical: {
      const float h = c.rect.height * amount;
      if (c.fillOrigin == UiFillOrigin::Top)
        addRect(c, min, {max.x, min.y + h});
      else
        addRect(c, {min.x, max.y - h}, max);
      break;
    }
    case UiFillMethod::Radial360: {
      const glm::vec2 centre = c.rect.center();
      const glm::vec2 half = c.rect.size() * 0.5f;
      if (half.x <= 0 || half.y <= 0) break;
      // Screen angles grow clockwise, so an anticlockwise sweep runs through them backwards.
      const float dir = c.fillClockwise ? 1.0f : -1.0f;
      const float start = startAngle(c.fillOrigin);
      const float sweep = amount * kTwoPi;
      // The outline is exact: the start point, the corners the sweep passes, the end point.
      std::array<float, 4> corners{};
      int cornerCount = 0;
      const std::array<glm::vec2, 4> cornerPoints{glm::vec2{max.x, max.y}, glm::vec2{min.x, max.y},
                                                  glm::vec2{min.x, min.y}, glm::vec2{max.x, min.y}};
      for (const glm::vec2& p : cornerPoints) {
        const float a = std::atan2(p.y - centre.y, p.x - centre.x);
        // How far the sweep travels from its start to reach this corner, wrapped into one turn. On
        // a square starting at Top and turning clockwise, the top-right corner lies at 45 degrees
        // and the bottom-right at 135, so an amount of 0.25 (90 degrees) passes only the first.
        float along = std::fmod((a - start) * dir, kTwoPi);
        if (along < 0) along += kTwoPi;
        if (along > 0 && along < sweep) corners[cornerCount++] = along;
      }
      // The corners were visited in a fixed order, not from the start angle: the Top example
      // yields 135, 225, 315, 45. Unsorted, the fan's triangles would overlap.
      for (int i = 1; i < cornerCount; ++i)  // at most four: a plain insertion sort
        for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
      glm::vec2 prev = edgePoint(centre, half, start);
      for (int i = 0; i < cornerCount; ++i) {
        const glm::vec2 next = edgePoint(centre, half, start + dir * corners[i]);
        addTriangle(c, centre, prev, next);
        prev = next;
      }
      // Closes the fan at the sweep's end; when no corner was passed, this is the only triangle.
      addTriangle(c, centre, prev, edgePoint(centre, half, start + dir * sweep));
      break;
    }
  }
}

float UiMesh::area() const {
  float total = 0;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position, d = vertices[i + 2].position;
    // Half the cross product, made positive because anticlockwise fans wind the other way.
    // Overlapping triangles count twice.
    total += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return total;
}

}  // namespace sky
