// The autopilot in a fist fight: it turns the fighter (the look drag) to the
// nearest opponent in view, walks up to arm's length and throws punches, a
// few a second, so that every third one comes out as a kick.

#include <cmath>

#include <glm/glm.hpp>

#include "app/autopilot/autopilot.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "state/hud_names.h"

namespace autopilot {
namespace {

constexpr float kArmsLength = 1.0f;  // metres between the two, across the ground
constexpr float kRunFrom = 4.0f;
constexpr float kLookPerDegree = 0.3f;  // look units a frame per degree off
constexpr double kBlowEvery = 0.3;      // game seconds between punches

glm::vec2 ground(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

void Autopilot::fight() {
  const auto me = screen_.robot();
  const sky::Camera* lens = screen_.camera();
  if (!me || !lens) return controls_.letGo();
  const auto seen = screen_.enemies();
  if (seen.empty()) {
    say("look round for the gang");
    controls_.stick(0, 0);
    controls_.look(1, 0);
    return;
  }
  const Screen::Seen* nearest = &seen.front();
  for (const Screen::Seen& s : seen)
    if (glm::distance(ground(s.world), ground(*me)) < glm::distance(ground(nearest->world), ground(*me)))
      nearest = &s;
  const glm::vec2 to = ground(nearest->world) - ground(*me);
  const float distance = glm::length(to);
  const glm::vec2 facing = ground(lens->transform().forward());
  const float off = glm::degrees(std::atan2(facing.x * to.y - facing.y * to.x, glm::dot(facing, to)));
  controls_.look(glm::clamp(-off * kLookPerDegree, -8.0f, 8.0f), 0);
  if (distance > kArmsLength) {
    say("close in on an opponent");
    controls_.stick(0, distance > kRunFrom ? 1.0f : 0.5f);
    return;
  }
  controls_.stick(0, 0);
  say("strike");
  const double now = engine_->time().time;
  if (now - lastBlow_ >= kBlowEvery && controls_.tap(hud_names::kPunchButton)) lastBlow_ = now;
}

}  // namespace autopilot
