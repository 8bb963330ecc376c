/*
 * Projects cached map markers onto a fixed pool of dots every frame, while the costlier scene
 * search runs only at intervals. Dots are filled from the front, and those left over are hidden.
 */
#include "hud/hud_minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/scene.h"
#include "state/hud_names.h"
#include "state/tags.h"

void HudMinimap::checkSetup(sky::SetupCheck& check) const {
  if (dots.empty()) check.fail("dots", "is empty");
  for (const auto& dot : dots) check.require(dot, "dots");
}

void HudMinimap::findMarkers() {
  auto& markers = state_->markers;
  markers.clear();
  for (sky::GameObject* marker : scene().findAll(hud_names::kMapMarker)) markers.emplace_back(marker);
}

void HudMinimap::onUpdate() {
  State& s = *state_;
  // Unscaled time keeps the search going while the game's time scale is 0.
  s.sinceRefresh += static_cast<float>(engine().time().unscaledDeltaTime);
  if (s.sinceRefresh >= refreshSeconds) {
    s.sinceRefresh = 0;
    findMarkers();
  }
  if (!player) player = scene().findWithTag(tags::kPlayer);
  const auto* area = gameObject().get<sky::RectTransform>();
  s.shown = 0;
  if (player && area && metresAcross > 0) {
    const glm::vec3 here = player->transform().position();
    const float half = std::min(area->settings().sizeDelta.x, area->settings().sizeDelta.y) * 0.5f;
    const float inset = half * 0.9f;  // a dot on the edge stays inside the frame
    for (const auto& marker : s.markers) {
      // With more markers than dots, the later ones found are left out.
      if (s.shown >= dots.size()) break;
      if (!marker || !marker->activeInHierarchy()) continue;
      const glm::vec3 d = marker->transform().position() - here;
      // With 400 m across and half = 100, a marker 100 m east lands 50 units right.
      glm::vec2 onMap = glm::vec2(d.x, d.z) / metresAcross * (2 * half);  // +z is north
      // Scaling both axes by one factor keeps the direction: with inset 90, (200, 100) becomes
      // (90, 45).
      if (const float far = std::max(std::fabs(onMap.x), std::fabs(onMap.y)); far > inset)
        onMap *= inset / far;
      if (sky::RectTransform* dot = dots[s.shown].get()) {
        dot->setAnchoredPosition(onMap);
        dot->gameObject().setActive(true);
      }
      ++s.shown;
    }
  }
  // Without a player or map area shown is still 0, so this hides the whole pool.
  for (size_t i = s.shown; i < dots.size(); ++i)
    if (dots[i]) dots[i]->gameObject().setActive(false);
}
