/*
 * Builds each preset from RenderQuality's default member values, so a changed default reaches
 * every preset that does not override that field.
 */
#include "platform/render/render_quality.h"

namespace sky {

RenderQuality RenderQuality::low() {
  RenderQuality q;
  q.shadows = false;
  q.softShadows = false;
  q.specular = false;
  q.ambientOcclusion = false;
  return q;
}

RenderQuality RenderQuality::standard() { return RenderQuality{}; }

RenderQuality RenderQuality::high() {
  RenderQuality q;
  q.shadowMapSize = 2048;
  q.antialiasing = Antialiasing::Msaa4;
  q.anisotropy = 16;
  return q;
}

// The match is exact and case-sensitive: "High" gives nullopt, not high().
std::optional<RenderQuality> RenderQuality::named(std::string_view name) {
  if (name == "low") return low();
  if (name == "standard") return standard();
  if (name == "high") return high();
  return std::nullopt;
}

}  // namespace sky
