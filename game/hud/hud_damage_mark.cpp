/*
 * Turns each NPCAttack::PlayerShotFrom event into a timed mark on a ring. The event stores the
 * shot's origin and restarts the countdown. While that runs, each update works out the angle again
 * from the current viewer and player, then sets the fade.
 */
#include "hud/hud_damage_mark.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "enemies/npc_attack.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"
#include "state/tags.h"

void HudDamageMark::handles(sky::HandleFields& fields) const {
  fields.optional("player", player, sky::kSceneWide)
      .optional("viewer", viewer, sky::kSceneWide)
      .required("mark", mark);
}

// Worked case: looking along +z with the shot due +x gives components 1 to the right and 0 ahead,
// so atan2(1, 0) is 90 degrees. A shot from directly above or a vertical view has no flat
// direction and gives 180.
float HudDamageMark::markAngle(glm::vec3 forward, glm::vec3 at, glm::vec3 from) {
  const glm::vec2 ahead(forward.x, forward.z);
  const glm::vec2 towards(from.x - at.x, from.z - at.z);
  if (glm::dot(towards, towards) < 1e-6f || glm::dot(ahead, ahead) < 1e-6f) return 180;
  const glm::vec2 right(ahead.y, -ahead.x);  // +x is to the right of +z
  return glm::degrees(std::atan2(glm::dot(towards, right), glm::dot(towards, ahead)));
}

void HudDamageMark::onEnable() {
  if (mark) {
    state_->colour = mark->colour();
    mark->gameObject().setActive(false);
  }
  subscriptions_.add<&HudDamageMark::shotFrom>(NPCAttack::PlayerShotFrom, this);
}

void HudDamageMark::onDisable() {
  subscriptions_.clear();
  state_->left = 0;
  if (mark) mark->setColour(state_->colour);  // switched off mid-fade, it starts whole next time
}

void HudDamageMark::shotFrom(glm::vec3 from) {
  state_->from = from;
  state_->left = showSeconds;
  if (mark) mark->setColour(state_->colour);
  place();
}

void HudDamageMark::place() {
  State& s = *state_;
  if (!player) player = scene().findWithTag(tags::kPlayer);
  if (!viewer) viewer = scene().findWithTag(tags::kMainCamera);
  const sky::GameObject* look = viewer ? viewer.get() : player.get();
  // The countdown keeps running, so a later frame tries again.
  if (!mark || !player || !look) return;
  s.angle = markAngle(look->transform().forward(), player->transform().position(), s.from);
  const float a = glm::radians(s.angle);
  if (auto* at = mark->gameObject().get<sky::RectTransform>())
    at->setAnchoredPosition(glm::vec2(std::sin(a), std::cos(a)) * radius);
  // The angle grows clockwise but the image's rotation grows the other way, hence the minus.
  mark->setRotation(-s.angle);
  mark->gameObject().setActive(true);
}

void HudDamageMark::onUpdate() {
  State& s = *state_;
  if (s.left <= 0) return;
  s.left -= static_cast<float>(time().deltaTime);
  if (s.left <= 0) {
    if (mark) mark->gameObject().setActive(false);
    return;
  }
  place();  // the mark keeps to the shooter's side as the player turns
  // Alpha stays full for the first half and then falls evenly: with 1.2 seconds in all, 0.9 left
  // gives the full colour and 0.3 left gives half.
  if (mark)
    mark->setColour(
        {s.colour.r, s.colour.g, s.colour.b, s.colour.a * std::min(1.0f, 2 * s.left / showSeconds)});
}
