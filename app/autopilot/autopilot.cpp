#include "app/autopilot/autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "state/hud_names.h"

namespace autopilot {
namespace {

namespace hud = hud_names;

constexpr double kWatchTheEnd = 4;       // real seconds the end screen stays up before a windowed run ends
constexpr double kTapEvery = 0.4;        // real seconds between two taps: a dialog closes in between
constexpr double kShieldEvery = 10;      // seconds between two raises of the shield
constexpr double kTakeOffSeconds = 1.2;  // the climb a press of fly gives before steering
constexpr float kSameSpot = 4;           // metres: markers this close are the same spot
constexpr double kKeepChasing = 8;       // seconds an enemy out of view is still chased where it was seen
constexpr float kPostRadius = 10;        // metres from the firing post that count as there
constexpr float kSearchTurn = 1.5f;      // look units a frame while looking round for enemies
constexpr float kSearchTilt = 25;        // degrees below the horizon while looking round
constexpr float kSearchHeight = 14;      // metres a search climbs to first

float horizontal(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

Autopilot::Autopilot(sky::Engine& engine, Settings settings)
    : engine_(&engine),
      settings_(settings),
      screen_(engine),
      controls_(engine, screen_),
      steering_(settings.flight) {}

void Autopilot::say(const std::string& what) {
  if (what == lastStep_) return;
  lastStep_ = what;
  if (onStep) onStep(fmt::format("[{:6.2f} s] {}", engine_->time().time, what));
}

std::string Autopilot::outcomeLine() const {
  switch (outcome_) {
    case Outcome::Won: return "won";
    case Outcome::Lost:
      return failReason_ == 0   ? "lost: the time ran out"
             : failReason_ == 1 ? "lost: the robot was destroyed"
                                : "lost";
    case Outcome::Playing: break;
  }
  return "playing";
}

void Autopilot::readInput(sky::Engine& engine) {
  if (!engine.scene()) return;
  const auto robot = screen_.robot();
  if (const sky::Camera* camera = screen_.camera(); robot && camera)
    steering_.see(*robot, camera->transform().forward(), engine.time().deltaTime);

  lookAtTheEnd();
  if (quitAfter) {
    if (phase_ == Phase::Ended && endedAt_ < 0) endedAt_ = engine.time().unscaledTime;
    if (engine.time().time >= *quitAfter ||
        (endedAt_ >= 0 && engine.time().unscaledTime - endedAt_ >= kWatchTheEnd)) {
      if (!engine.quitRequested()) engine.quit();
      return;
    }
  }
  if (phase_ == Phase::Ended) {
    controls_.letGo();
    // Played on: the next level starts when its objective comes up.
    if (playOn && screen_.isShown(hud::kObjectiveDialogue)) {
      phase_ = Phase::Waiting;
      outcome_ = Outcome::Playing;
      failReason_ = -1;
      flying_ = carrying_ = false;
    } else {
      return;
    }
  }
  if (screen_.isShown(hud::kRealLoading) || screen_.isShown(hud::kDummyLoading)) {
    controls_.letGo();
    say("wait through the loading cover");
    return;
  }
  const double now = engine.time().unscaledTime;
  if (screen_.isShown(hud::kObjectiveDialogue)) {
    controls_.letGo();
    if (now - lastTap_ >= kTapEvery && screen_.placeOf(hud::kOkButton)) {
      say(fmt::format("objective: \"{}\"; press OK", screen_.textOf(hud::kObjectiveText)));
      controls_.tap(hud::kOkButton);
      lastTap_ = now;
    }
    return;
  }
  if (screen_.isShown(hud::kPauseDialogue)) {
    controls_.letGo();
    say("paused");
    return;
  }
  if (!screen_.isShown(hud::kFlyButton) && !screen_.isShown(hud::kJoystick) &&
      !screen_.isShown(hud::kPickUpButton)) {
    controls_.letGo();
    say("watch the opening scene");
    return;
  }
  phase_ = Phase::Playing;
  play();
}

void Autopilot::lookAtTheEnd() {
  if (screen_.isShown(hud::kLevelCompleteDialogue)) {
    if (outcome_ != Outcome::Won) say("the level is complete");
    outcome_ = Outcome::Won;
    phase_ = Phase::Ended;
  } else if (screen_.isShown(hud::kLevelFailDialogue)) {
    if (outcome_ != Outcome::Lost) say("the level is lost");
    outcome_ = Outcome::Lost;
    phase_ = Phase::Ended;
    if (screen_.isShown(hud::kReasonTimeUp)) failReason_ = 0;
    if (screen_.isShown(hud::kReasonDestroyed)) failReason_ = 1;
  }
}

std::optional<std::pair<int, int>> Autopilot::kills() const {
  const std::string text = screen_.textOf(hud::kCriminalCount);
  const auto slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  int done = 0, wanted = 0;
  const char* begin = text.data();
  if (std::from_chars(begin, begin + slash, done).ec != std::errc() ||
      std::from_chars(begin + slash + 1, begin + text.size(), wanted).ec != std::errc())
    return std::nullopt;
  return std::pair{done, wanted};
}

float Autopilot::health() const {
  const sky::GameObject* bar = screen_.shown(hud::kHealthBar);
  if (!bar) return 1;
  float least = 1;
  // The bar's filler is the image that shows only part of itself.
  std::vector<const sky::GameObject*> open{bar};
  while (!open.empty()) {
    const sky::GameObject* part = open.back();
    open.pop_back();
    if (const auto* image = part->get<sky::Image>(); image && image->fillAmount() < least)
      least = image->fillAmount();
    for (const sky::GameObject* child : part->children()) open.push_back(child);
  }
  return least;
}

void Autopilot::takeOffIfLanded() {
  if (flying_) return;
  const double now = engine_->time().unscaledTime;
  if (now - lastTap_ < kTapEvery || !screen_.placeOf(hud::kFlyButton)) return;
  controls_.letGo();
  say("take off");
  controls_.tap(hud::kFlyButton);
  lastTap_ = now;
  flying_ = true;
}

void Autopilot::play() {
  const double now = engine_->time().unscaledTime;
  if (screen_.placeOf(hud::kPickUpButton)) {
    controls_.letGo();
    flying_ = false;  // the spot sets the robot down
    if (now - lastTap_ >= kTapEvery) {
      say("press pick up");
      controls_.tap(hud::kPickUpButton);
      lastTap_ = now;
      carrying_ = true;
      pickedUpAt_ = steering_.robot();
      landedOn_.reset();
    }
    return;
  }
  if (!landedOn_) takeOffIfLanded();
  if (!flying_ && !landedOn_) return;
  if (now - lastTap_ < kTakeOffSeconds) return;

  if (health() <= settings_.lowHealth && now - lastShield_ >= kShieldEvery &&
      screen_.placeOf(hud::kShieldButton)) {
    say("raise the shield");
    controls_.tap(hud::kShieldButton);
    lastShield_ = now;
  }

  const auto count = kills();
  std::vector<glm::vec3> markers = screen_.markers();
  // The marker of the spot the person was lifted from is done with.
  if (pickedUpAt_)
    std::erase_if(markers, [&](const glm::vec3& m) { return horizontal(m - *pickedUpAt_) < kSameSpot; });
  // Landed on a marker that is still shown: wait there for what it starts.
  if (landedOn_) {
    const bool stillThere = std::any_of(markers.begin(), markers.end(), [&](const glm::vec3& m) {
      return horizontal(m - *landedOn_) < kSameSpot;
    });
    if (stillThere && horizontal(steering_.robot() - *landedOn_) < kSameSpot) {
      controls_.letGo();
      say("wait on the marker");
      return;
    }
    landedOn_.reset();
  }
  if (count && count->first < count->second) {
    hunt();
    return;
  }
  if (!markers.empty()) {
    const glm::vec3 robot = steering_.robot();
    const glm::vec3 nearest = *std::min_element(markers.begin(), markers.end(), [&](auto& a, auto& b) {
      return glm::distance(a, robot) < glm::distance(b, robot);
    });
    rescue(nearest);
    return;
  }
  if (count) {
    controls_.letGo();  // every criminal down: the level closes by itself
    say("hover while the level closes");
    return;
  }
  hunt();
}

bool Autopilot::hunt() {
  const double now = engine_->time().time;
  const std::vector<Screen::Seen> seen = screen_.enemies();
  const Screen::Seen* chosen = nullptr;
  for (const Screen::Seen& s : seen)
    if (s.object == target_.who) chosen = &s;
  if (!chosen && !seen.empty() && now - target_.when > kKeepChasing / 4) chosen = &seen.front();
  if (chosen) target_ = {chosen->object, chosen->world, now};
  if (!chosen && now - target_.when > kKeepChasing) {
    search();
    return false;
  }

  const glm::vec3 robot = steering_.robot();
  glm::vec3 across = robot - target_.at;
  across.y = 0;
  const float off = horizontal(across);
  const glm::vec3 away = off > 0.1f ? across / off : glm::vec3(0, 0, -1);
  const glm::vec3 post = target_.at + away * settings_.huntDistance + glm::vec3(0, settings_.huntHeight, 0);
  if (glm::distance(robot, post) > kPostRadius) {
    say("fly towards the enemies");
    controls_.press(steering_.flyTo(post, 3));
    return true;
  }
  if (!chosen) {
    say("turn to where the enemy was");
    controls_.press(steering_.face(target_.at));
    return true;
  }
  const glm::vec2 aimAt = screen_.size() * settings_.aimAt;
  const float fov = screen_.camera() ? screen_.camera()->settings().fieldOfView : 60;
  if (glm::distance(chosen->screen, aimAt) <= settings_.aimTolerance * screen_.size().y)
    say("hold the aim on an enemy");
  else
    say("aim at an enemy");
  controls_.press(steering_.aim(chosen->screen, aimAt, fov, screen_.size().y));
  return true;
}

void Autopilot::search() {
  const glm::vec3 robot = steering_.robot();
  Press press;
  if (robot.y < kSearchHeight) {
    say("climb to look for enemies");
    const glm::vec3 forward =
        glm::normalize(glm::vec3(steering_.driftEnd() - robot) + glm::vec3(0, 0, 1e-3f));
    press = steering_.flyTo(robot + glm::vec3(forward.x, 0, forward.z) * 6.0f + glm::vec3(0, 6, 0), 2);
  } else {
    say("look round for enemies");
    const sky::Camera* camera = screen_.camera();
    const float tilt = camera ? tiltOf(camera->transform().forward()) : kSearchTilt;
    press.look = {kSearchTurn, (tilt - kSearchTilt) * 0.6f / settings_.flight.pitchDegrees};
  }
  controls_.press(press);
}

bool Autopilot::rescue(const glm::vec3& marker) {
  const glm::vec3 robot = steering_.robot();
  glm::vec3 across = marker - robot;
  across.y = 0;
  const float off = horizontal(across);
  const float cruise = std::max(settings_.cruiseHeight, marker.y + 8);
  const float glide = (cruise - marker.y) / std::tan(glm::radians(settings_.glideDegrees));
  if (off > glide + 4) {
    const glm::vec3 towards = across / off;
    const glm::vec3 entry = marker - towards * glide;
    say(carrying_ ? "fly the person to the marker" : "fly to the marker");
    controls_.press(steering_.flyTo({entry.x, cruise, entry.z}, 3));
    return false;
  }
  bool there = false;
  say("come down onto the marker");
  controls_.press(steering_.flyTo(marker + glm::vec3(0, 1, 0), 0.8f, &there));
  if (there && flying_ && engine_->time().unscaledTime - lastTap_ >= kTapEvery &&
      screen_.placeOf(hud::kFlyButton)) {
    say("land on the marker");
    controls_.letGo();
    controls_.tap(hud::kFlyButton);
    lastTap_ = engine_->time().unscaledTime;
    flying_ = false;
    landedOn_ = marker;
  }
  return there;
}

}  // namespace autopilot
