/*
 * Draws the map in two rhythms. A timed refresh collects the markers and adds newly seen enemies
 * to a remembered list; every update then places dots from those lists relative to the player,
 * shifts the street picture and turns the arrow. Dots are handed out from the front of their
 * vectors, so the two shown counts also mark where the unused dots begin.
 */
#include "hud/hud_minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "enemies/npc_attack.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "state/hud_names.h"
#include "state/tags.h"

void HudMinimap::handles(sky::HandleFields& fields) const {
  fields.optional("player", player, sky::kSceneWide)
      .required("dots", dots)
      .optional("streets", streets)
      .optional("robotArrow", robotArrow)
      .optional("enemyDots", enemyDots)
      .optional("viewer", viewer, sky::kSceneWide);
}

// Two tests in order: the body's centre must project in front of the lens and inside the frame,
// then a line from the lens to it must meet nothing in sightMask. Without a camera or physics
// world nobody counts as seen.
bool HudMinimap::inSight(const sky::GameObject& enemy) const {
  const sky::Camera* lens = viewer ? viewer->getInChildren<sky::Camera>() : nullptr;
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!lens || !world) return false;
  // A 16:9 picture, as the game is played.
  constexpr int kWide = 1600, kHigh = 900;
  const glm::vec3 middle = NPCAttack::bodyCentre(enemy);
  const glm::vec3 onScreen = lens->worldToScreen(middle, kWide, kHigh);
  if (onScreen.z <= 0 || onScreen.x < 0 || onScreen.x > kWide || onScreen.y < 0 || onScreen.y > kHigh)
    return false;
  return !world->linecast(lens->transform().position(), middle, sightMask);
}

void HudMinimap::lookForEnemies() {
  if (!viewer) viewer = scene().findWithTag(tags::kMainCamera);
  auto& seen = state_->seenEnemies;
  // Dropping dead handles and retagged objects first keeps the list from growing; the check for
  // known enemies below then keeps each one from being listed twice.
  std::erase_if(seen, [](const sky::Handle<sky::GameObject>& e) { return !e || e->tag != tags::kEnemy; });
  for (sky::GameObject* enemy : scene().findAllWithTag(tags::kEnemy)) {
    if (!enemy->activeInHierarchy()) continue;
    const bool known = std::any_of(seen.begin(), seen.end(), [&](const auto& e) { return e.get() == enemy; });
    if (!known && inSight(*enemy)) seen.emplace_back(enemy);
  }
}

// Scales metres to canvas units. With metresAcross 400 and half 100, an offset of 100 east lands
// at 50. An offset of 400 east and 200 north gives (200, 100), beyond the inset of 90, so both
// parts are multiplied by 0.45 to (90, 45), which keeps the direction.
void HudMinimap::placeDot(sky::RectTransform* dot, glm::vec3 offset, float half) const {
  const float inset = half * 0.9f;  // a dot on the edge stays inside the frame
  glm::vec2 onMap = glm::vec2(offset.x, offset.z) / metresAcross * (2 * half);  // +z is north
  if (const float far = std::max(std::fabs(onMap.x), std::fabs(onMap.y)); far > inset) onMap *= inset / far;
  if (!dot) return;
  dot->setAnchoredPosition(onMap);
  dot->gameObject().setActive(true);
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
  // With the default bounds a robot at the origin sits at 0.5, 0.5; the window is 400 / 1024,
  // about 0.39 wide, so it runs from about 0.305 to 0.695.
  glm::vec2 lo{(here.x - streetsMin.x) / span.x, (streetsMax.y - here.z) / span.y};  // v grows southwards
  lo = glm::clamp(lo - window * 0.5f, glm::vec2(0.0f), glm::vec2(1.0f) - window);
  image->setUvRect({lo.x, lo.y, lo.x + window.x, lo.y + window.y});
}

void HudMinimap::onUpdate() {
  State& s = *state_;
  // Unscaled time keeps the refresh going while the game's time scale is close to zero.
  s.sinceRefresh += static_cast<float>(engine().time().unscaledDeltaTime);
  if (s.sinceRefresh >= refreshSeconds) {
    s.sinceRefresh = 0;
    findMarkers();
    if (!enemyDots.empty()) lookForEnemies();
  }
  if (!player) player = scene().findWithTag(tags::kPlayer);
  const auto* area = gameObject().get<sky::RectTransform>();
  // Starting from zero means that without a player or a usable area all dots are hidden below.
  s.shown = 0;
  s.shownEnemies = 0;
  if (player && area && metresAcross > 0) {
    const glm::vec3 here = player->transform().position();
    const float half = std::min(area->settings().sizeDelta.x, area->settings().sizeDelta.y) * 0.5f;
    showStreets(here, half);
    if (robotArrow) {
      const glm::vec3 f = player->transform().forward();
      // Facing east gives atan2(-1, 0), a turn of -90 degrees from north. A nearly vertical
      // forward has no heading, so the arrow keeps its last one.
      if (f.x * f.x + f.z * f.z > 1e-6f) robotArrow->setRotation(glm::degrees(std::atan2(-f.x, f.z)));
    }
    for (const auto& marker : s.markers) {
      if (s.shown >= dots.size()) break;
      if (!marker || !marker->activeInHierarchy()) continue;
      placeDot(dots[s.shown].get(), marker->transform().position() - here, half);
      ++s.shown;
    }
    for (const auto& enemy : s.seenEnemies) {
      if (s.shownEnemies >= enemyDots.size()) break;
      // The list is pruned only at a refresh, so an enemy that died since then is skipped here.
      if (!enemy || enemy->tag != tags::kEnemy || !enemy->activeInHierarchy()) continue;
      placeDot(enemyDots[s.shownEnemies].get(), enemy->transform().position() - here, half);
      ++s.shownEnemies;
    }
  }
  for (size_t i = s.shown; i < dots.size(); ++i)
    if (dots[i]) dots[i]->gameObject().setActive(false);
  for (size_t i = s.shownEnemies; i < enemyDots.size(); ++i)
    if (enemyDots[i]) enemyDots[i]->gameObject().setActive(false);
}
