#include "hud/hud_minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/scene.h"
#include "state/hud_names.h"
#include "state/tags.h"

void HudMinimap::handles(sky::HandleFields& fields) const {
  fields.optional("player", player, sky::kSceneWide)
      .required("dots", dots)
      .optional("streets", streets)
      .optional("robotArrow", robotArrow);
}

void HudMinimap::findMarkers() {
  auto& markers = state_->markers;
  markers.clear();
  for (sky::GameObject* marker : scene().findAll(hud_names::kMapMarker)) markers.emplace_back(marker);
}

void HudMinimap::showStreets(glm::vec3 here, float) {
  sky::Image* image = streets.get();
  const glm::vec2 span = streetsMax - streetsMin;
  if (!image || span.x <= 0 || span.y <= 0) return;
  // The picture's part metresAcross wide around the robot; near the picture's
  // edge the window stops at it rather than reaching past (the picture is empty there).
  const glm::vec2 window = glm::min(glm::vec2(metresAcross) / span, glm::vec2(1.0f));
  glm::vec2 lo{(here.x - streetsMin.x) / span.x, (streetsMax.y - here.z) / span.y};  // v grows southwards
  lo = glm::clamp(lo - window * 0.5f, glm::vec2(0.0f), glm::vec2(1.0f) - window);
  image->setUvRect({lo.x, lo.y, lo.x + window.x, lo.y + window.y});
}

void HudMinimap::onUpdate() {
  State& s = *state_;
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
    showStreets(here, half);
    if (robotArrow) {
      const glm::vec3 f = player->transform().forward();
      if (f.x * f.x + f.z * f.z > 1e-6f) robotArrow->setRotation(glm::degrees(std::atan2(-f.x, f.z)));
    }
    for (const auto& marker : s.markers) {
      if (s.shown >= dots.size()) break;
      if (!marker || !marker->activeInHierarchy()) continue;
      const glm::vec3 d = marker->transform().position() - here;
      glm::vec2 onMap = glm::vec2(d.x, d.z) / metresAcross * (2 * half);  // +z is north
      if (const float far = std::max(std::fabs(onMap.x), std::fabs(onMap.y)); far > inset)
        onMap *= inset / far;
      if (sky::RectTransform* dot = dots[s.shown].get()) {
        dot->setAnchoredPosition(onMap);
        dot->gameObject().setActive(true);
      }
      ++s.shown;
    }
  }
  for (size_t i = s.shown; i < dots.size(); ++i)
    if (dots[i]) dots[i]->gameObject().setActive(false);
}
