#include "content/city/building_rule.h"

#include <algorithm>
#include <cmath>

#include "content/city/city_map.h"

namespace city {

namespace {

// Facades that carry a pitched roof, balconies or moulded bands well: the old
// masonry ones, not the offices and curtain walls.
bool masonry(Facade style) {
  return style == Facade::Stone || style == Facade::Brick || style == Facade::Sandstone;
}

// Gaps wider than a street with a building set back from each kerb are not
// neighbours any more; two buildings on one block stand closer.
constexpr float kNeighbourGap = city_map::kStreetWidth + 5;
constexpr float kLeastOverlap = 1;

}  // namespace

bool DesignRule::neighbours(glm::vec2 centreA, glm::vec2 sizeA, glm::vec2 centreB, glm::vec2 sizeB) {
  const glm::vec2 gap = glm::abs(centreA - centreB) - (sizeA + sizeB) / 2.0f;
  // Apart along one axis and overlapping along the other.
  return (gap.x >= 0 && gap.x <= kNeighbourGap && gap.y <= -kLeastOverlap) ||
         (gap.y >= 0 && gap.y <= kNeighbourGap && gap.x <= -kLeastOverlap);
}

bool DesignRule::taken(const DesignRequest& request, Facade style, int colourway) const {
  return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
    return p.look.style == style && p.look.colourway == colourway &&
           neighbours(request.centre, request.footprint, p.centre, p.size);
  });
}

BuildingDesign DesignRule::design(const DesignRequest& request) {
  BuildingDesign d;
  // The first free look from the one asked for: its other colourway, then
  // (where the rule may) the ordinary styles in turn.
  const int first = static_cast<int>(random_() % kColourways);
  const int styles = request.varied ? kFacadeStyles - 1 : 1;
  d.look.style = request.style;
  d.look.colourway = std::min(first, colourways(request.style) - 1);
  for (int n = 0; n < styles * kColourways; ++n) {
    const int ordinary = kFacadeStyles - 1;
    const auto style =
        request.varied ? static_cast<Facade>((static_cast<int>(request.style) + n / kColourways) % ordinary)
                       : request.style;
    const int colourway = (first + n) % kColourways;
    if (colourway >= colourways(style)) continue;
    if (!taken(request, style, colourway)) {
      d.look.style = style;
      d.look.colourway = colourway;
      break;
    }
  }
  // Windows of their own rhythm: wider or narrower bays, taller or lower storeys.
  d.look.bay = kBayWidth * between(0.86f, 1.18f);
  d.look.storey = kStoreyHeight * between(0.94f, 1.1f);

  const float narrow = std::min(request.footprint.x, request.footprint.y);
  const float roll = between(0, 1);
  if (request.flatRoof)
    d.roof = RoofShape::Flat;
  else if (request.setback && request.height > 22)
    d.roof = RoofShape::Stepped;
  else if (masonry(d.look.style) && request.height <= 14 && narrow >= 4.4f && roll < 0.45f)
    d.roof = RoofShape::Pitched;
  d.balconies = request.varied && d.look.style != Facade::Office && d.look.style != Facade::Glass &&
                request.height >= 10 && between(0, 1) < 0.4f;
  if (masonry(d.look.style) && between(0, 1) < 0.5f) d.bandEvery = 2 + static_cast<int>(random_() % 2);
  placed_.push_back({request.centre, request.footprint, d.look});
  return d;
}

}  // namespace city
