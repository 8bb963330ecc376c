#include "app/autopilot/autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "state/hud_names.h"
#include "state/menu_names.h"

namespace autopilot {
namespace {

namespace hud = hud_names;

constexpr double kWatchTheEnd = 4;       // real seconds the end screen stays up before a windowed run ends
constexpr double kTapEvery = 0.4;        // real seconds between two taps: a dialog closes in between
constexpr double kReadTheDialog = 0.4;   // real seconds a dialog is read before its first tap
constexpr double kLandingSeconds = 1.0;  // from the snap onto a pick-up spot to standing on it
constexpr double kTakeOffSeconds = 1.2;  // the climb a press of fly gives before steering
constexpr float kSameSpot = 4;           // metres: markers this close are the same spot
constexpr double kKeepChasing = 8;       // seconds an enemy out of view is still chased where it was seen
constexpr float kPostRadius = 10;        // metres from the firing post that count as there
constexpr float kStaminaGone = 0.02f;    // a stamina bar this low has set the robot down
constexpr float kStaminaToFly = 0.2f;    // the least it takes off with
constexpr float kStaminaFull = 0.95f;    // what it waits for once the bar ran out
constexpr float kRingInside = 0.8f;      // share of the ring's radius inside which the way is straight out
constexpr float kRingStepDegrees = 35;   // how far round the ring one leg flies
constexpr float kCloseEnoughAbove = 15;  // metres off across the ground that a post straight up may be
constexpr int kPostsRound = 12;          // places tried round an enemy to shoot it from
constexpr float kViewBehind = 8;         // metres the camera sits behind the robot, about
constexpr float kSearchTurn = 0.4f;      // look units a frame while looking round for enemies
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
    case Outcome::Won: return wavesCleared_ > 0 ? fmt::format("survived: {} waves", wavesCleared_) : "won";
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
  if (screen_.isShown(menu_names::kAdvert)) {
    controls_.letGo();
    say("an advert: wait for its close button");
    if (screen_.isShown(menu_names::kAdvertCloseButton)) {
      say("close the advert");
      controls_.tap(menu_names::kAdvertCloseButton);
    }
    return;
  }
  if (phase_ == Phase::Ended) {
    controls_.letGo();
    // Played on: the next level starts when its objective comes up.
    if (playOn && screen_.isShown(hud::kObjectiveDialogue)) {
      phase_ = Phase::Waiting;
      outcome_ = Outcome::Playing;
      failReason_ = -1;
      flying_ = carrying_ = shieldRaised_ = recharging_ = false;
      wavesCleared_ = 0;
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
    // It comes up by itself and takes no taps at first: read it a moment before pressing.
    if (objectiveSince_ < 0) objectiveSince_ = now;
    if (now - objectiveSince_ >= kReadTheDialog && now - lastTap_ >= kTapEvery &&
        screen_.placeOf(hud::kOkButton)) {
      say(fmt::format("objective: \"{}\"; press OK", screen_.textOf(hud::kObjectiveText)));
      controls_.tap(hud::kOkButton);
      lastTap_ = now;
    }
    return;
  }
  objectiveSince_ = -1;
  if (screen_.isShown(hud::kPauseDialogue)) {
    controls_.letGo();
    say("paused");
    return;
  }
  if (screen_.isShown(hud::kThirdPersonJoystick) && !screen_.isShown(hud::kObjectiveDialogue)) {
    phase_ = Phase::Playing;
    fight();
    return;
  }
  if (!screen_.isShown(hud::kFlyButton) && !screen_.isShown(hud::kJoystick) &&
      !screen_.isShown(hud::kPickUpButton)) {
    controls_.letGo();
    say(phase_ == Phase::Playing ? "wait for the controls" : "watch the opening scene");
    if (phase_ == Phase::Waiting)
      if (const auto shown = screen_.middleOfTheView()) openingShowed_ = shown;
    return;
  }
  // A fade through black: whatever the game does while it is dark, the robot stands afterwards.
  if (screen_.isShown(hud::kScreenFade)) {
    controls_.letGo();
    say("the screen fades: wait");
    flying_ = false;
    landedOn_.reset();
    return;
  }
  phase_ = Phase::Playing;
  play();
}

void Autopilot::lookAtTheEnd() {
  if (screen_.isShown(hud::kLevelCompleteDialogue) || screen_.isShown(hud::kTutorialEndDialogue)) {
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

float Autopilot::barFill(const char* name) const {
  const sky::GameObject* bar = screen_.shown(name);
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
    if (pickUpShownAt_ < 0) pickUpShownAt_ = now;
    // The robot lifts only once it stands: wait for the landing to end before pressing.
    if (now - pickUpShownAt_ < kLandingSeconds) {
      say("touch down at the pick-up spot");
      return;
    }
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
  pickUpShownAt_ = -1;
  // An empty stamina bar sets the robot down; it flies again once the bar has filled up some.
  const float stamina = barFill(hud::kStaminaBar);
  if (flying_ && stamina <= kStaminaGone) {
    flying_ = false;
    recharging_ = true;
    say("out of stamina: down to the ground");
  }
  if (recharging_ && stamina >= kStaminaFull) recharging_ = false;
  if (!flying_ && (recharging_ || stamina < kStaminaToFly)) {
    controls_.letGo();
    say("get the stamina back");
    return;
  }
  if (!landedOn_) takeOffIfLanded();
  if (!flying_ && !landedOn_) {
    walkToAMarker();
    return;
  }
  if (now - lastTap_ < kTakeOffSeconds) return;

  // The shield takes a number of shots and then is gone; a second press would lower it again.
  if (!shieldRaised_ && barFill(hud::kHealthBar) <= settings_.raiseShieldAt &&
      screen_.placeOf(hud::kShieldButton)) {
    say("raise the shield");
    controls_.tap(hud::kShieldButton);
    shieldRaised_ = true;
  }

  const auto count = kills();
  // One more down: the one held is gone, the next is chosen from what is in sight.
  if (count && count->first != lastKills_) {
    if (count->first > lastKills_ && lastKills_ >= 0)
      say(fmt::format("enemy down: {}/{}", count->first, count->second));
    if (count->first == 0 && lastKills_ > 0) {
      ++wavesCleared_;
      say(fmt::format("wave {} down; the next one: {}", wavesCleared_, count->second));
    }
    lastKills_ = count->first;
    target_ = {};
    post_.reset();
    lookedAtOpening_ = false;
    if (wavesCleared_ >= settings_.wavesToSurvive) {
      controls_.letGo();
      outcome_ = Outcome::Won;
      phase_ = Phase::Ended;
      return;
    }
  }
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
  // Enemies still to bring down are hunted, unless none is in sight or still chased and a
  // marker shows where to go meanwhile (a gang may turn up only once its first victim is safe).
  const bool chasing = !screen_.enemies().empty() || engine_->time().time - target_.when <= kKeepChasing;
  if (count && count->first < count->second && (markers.empty() || chasing)) {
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
  // No count to make: an enemy in sight is still brought down.
  if (!screen_.enemies().empty()) {
    hunt();
    return;
  }
  // Nobody to bring down and nowhere to go: set down once the fly button allows it, and wait.
  controls_.letGo();
  if (flying_ && now - lastTap_ >= kTapEvery && screen_.placeOf(hud::kFlyButton)) {
    say("nothing left to do here: land");
    controls_.tap(hud::kFlyButton);
    lastTap_ = now;
    flying_ = false;
    return;
  }
  say("hover and wait");
}

bool Autopilot::hunt() {
  const double now = engine_->time().time;
  const std::vector<Screen::Seen> seen = screen_.enemies();
  const Screen::Seen* chosen = nullptr;
  for (const Screen::Seen& s : seen)
    if (s.object == target_.who) chosen = &s;
  if (!chosen && !seen.empty()) chosen = &seen.front();
  if (chosen) {
    target_ = {chosen->object, chosen->world, now};
    fireRocketIfReady();
  }
  if (!chosen && now - target_.when > kKeepChasing) {
    search();
    return false;
  }

  const glm::vec3 robot = steering_.robot();
  // The place to shoot from: held while the enemy is in sight, chosen afresh when it is not.
  if (!chosen || !post_ || glm::distance(*post_, target_.at) > settings_.huntDistance * 2.5f)
    post_ = postToSee(target_.at, 0);
  const glm::vec3 post = *post_;
  if (!chosen && glm::distance(robot, post) > kPostRadius) {
    say("fly towards the enemies");
    controls_.press(steering_.flyTo(roundTheRing(target_.at, post), 3));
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

// The launcher picks its own target among the enemies; a rocket goes whenever one is in sight
// and the button has no cool-down ring on it.
void Autopilot::fireRocketIfReady() {
  const double now = engine_->time().unscaledTime;
  if (now - lastTap_ < kTapEvery || !screen_.placeOf(hud::kRocketButton) ||
      screen_.isShown(hud::kRocketCoolDown))
    return;
  say("fire a rocket");
  controls_.tap(hud::kRocketButton);
  lastTap_ = now;
}

glm::vec3 Autopilot::postToSee(const glm::vec3& point, int skip) const {
  const glm::vec3 robot = steering_.robot();
  const glm::vec3 eye = point + glm::vec3(0, 1, 0);
  std::vector<glm::vec3> clear;
  for (int i = 0; i < kPostsRound; ++i)
    for (const float height : {settings_.huntHeight, settings_.huntHeight * 1.75f}) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kPostsRound;
      const glm::vec3 post =
          point + glm::vec3(std::sin(a), 0, std::cos(a)) * settings_.huntDistance + glm::vec3(0, height, 0);
      // The view comes from a little behind and above the robot.
      const glm::vec3 behind = glm::normalize(post - eye) * kViewBehind;
      if (screen_.clearBetween(post + behind, eye) && screen_.clearBetween(post, post + behind)) {
        clear.push_back(post);
        break;  // the lower of the two, where it is clear
      }
    }
  // Straight up from where the robot is, when that sees it: no way at all.
  const glm::vec3 above{robot.x, point.y + settings_.huntHeight, robot.z};
  const bool fromAbove = horizontal(above - point) >= kCloseEnoughAbove && screen_.clearBetween(above, eye);
  if (clear.empty() && !fromAbove)
    return point + glm::vec3(0, settings_.cruiseHeight, 0);  // from straight above
  // Shortest way first: out to the ring, then round it (the way roundTheRing flies).
  const glm::vec3 fromCentre = robot - point;
  const float robotAngle = std::atan2(fromCentre.x, fromCentre.z);
  const auto wayTo = [&](const glm::vec3& post) {
    const glm::vec3 d = post - point;
    const float gap = std::abs(std::remainder(std::atan2(d.x, d.z) - robotAngle, glm::two_pi<float>()));
    return std::max(0.0f, settings_.huntDistance - horizontal(fromCentre)) + settings_.huntDistance * gap;
  };
  std::sort(clear.begin(), clear.end(),
            [&](const glm::vec3& x, const glm::vec3& y) { return wayTo(x) < wayTo(y); });
  if (fromAbove) clear.insert(clear.begin(), above);
  return clear[static_cast<size_t>(skip) % clear.size()];
}

glm::vec3 Autopilot::roundTheRing(const glm::vec3& centre, const glm::vec3& post) const {
  const glm::vec3 robot = steering_.robot();
  const glm::vec3 fromCentre = robot - centre;
  const glm::vec3 toPost = post - centre;
  if (horizontal(toPost) < settings_.huntDistance * kRingInside) return post;  // not on the ring
  const float robotAngle = std::atan2(fromCentre.x, fromCentre.z);
  const float gap = std::remainder(std::atan2(toPost.x, toPost.z) - robotAngle, glm::two_pi<float>());
  // Inside the guns' reach: straight out, away from them, to the ring.
  if (horizontal(fromCentre) < settings_.huntDistance * kRingInside) {
    const float out = horizontal(fromCentre) > 0.5f ? robotAngle : std::atan2(toPost.x, toPost.z);
    return centre + glm::vec3(std::sin(out), 0, std::cos(out)) * settings_.huntDistance +
           glm::vec3(0, post.y - centre.y, 0);
  }
  if (std::abs(gap) <= glm::radians(kRingStepDegrees)) return post;
  // On the ring: a step round it towards the post, never across the middle.
  const float next = robotAngle + std::copysign(glm::radians(kRingStepDegrees), gap);
  return centre + glm::vec3(std::sin(next), 0, std::cos(next)) * settings_.huntDistance +
         glm::vec3(0, post.y - centre.y, 0);
}

void Autopilot::search() {
  const glm::vec3 robot = steering_.robot();
  Press press;
  // The opening showed where the trouble is: go where that place can be seen, look at it, and look
  // round; nothing there, and the next place round it is tried.
  if (openingShowed_) {
    const sky::Camera* camera = screen_.camera();
    const auto facing = [&] {
      return camera &&
             glm::dot(camera->transform().forward(), glm::normalize(*openingShowed_ - robot)) > 0.98f;
    };
    // First a look from where it is, as a player turns to where the trouble was.
    if (!lookedFirst_) {
      say("turn to where the opening scene was");
      controls_.press(steering_.face(*openingShowed_));
      lookedFirst_ = facing();
      return;
    }
    if (!vantagePost_) vantagePost_ = postToSee(*openingShowed_, vantage_);
    if (glm::distance(robot, *vantagePost_) > kPostRadius) {
      say(fmt::format("fly to see where the opening scene was ({:.0f}, {:.0f}, {:.0f})", openingShowed_->x,
                      openingShowed_->y, openingShowed_->z));
      controls_.press(steering_.flyTo(roundTheRing(*openingShowed_, *vantagePost_), 3));
      return;
    }
    if (!lookedAtOpening_) {
      say("look where the opening scene was");
      controls_.press(steering_.face(*openingShowed_));
      const sky::Camera* camera = screen_.camera();
      if (camera &&
          glm::dot(camera->transform().forward(), glm::normalize(*openingShowed_ - robot)) > 0.98f) {
        lookedAtOpening_ = true;
        searchTurned_ = 0;
      }
      return;
    }
    if (searchTurned_ >= 360) {
      ++vantage_;
      vantagePost_.reset();
      lookedAtOpening_ = false;
      say("nothing from here: try another side");
      return;
    }
  }
  if (robot.y < kSearchHeight) {
    say("climb to look for enemies");
    const glm::vec3 forward =
        glm::normalize(glm::vec3(steering_.driftEnd() - robot) + glm::vec3(0, 0, 1e-3f));
    press = steering_.flyTo(robot + glm::vec3(forward.x, 0, forward.z) * 6.0f + glm::vec3(0, 6, 0), 2);
  } else {
    say("look round for enemies");
    searchTurned_ += kSearchTurn * settings_.flight.hoverTurnDegrees;
    const sky::Camera* camera = screen_.camera();
    const float tilt = camera ? tiltOf(camera->transform().forward()) : kSearchTilt;
    press.look = {kSearchTurn, (tilt - kSearchTilt) * 0.6f / settings_.flight.pitchDegrees};
  }
  controls_.press(press);
}

void Autopilot::walkToAMarker() {
  const std::vector<glm::vec3> markers = screen_.markers();
  if (markers.empty() || screen_.placeOf(hud::kFlyButton)) {
    controls_.letGo();
    return;
  }
  const glm::vec3 robot = steering_.robot();
  const glm::vec3 nearest = *std::min_element(markers.begin(), markers.end(), [&](auto& a, auto& b) {
    return glm::distance(a, robot) < glm::distance(b, robot);
  });
  say("walk to the marker");
  controls_.press(steering_.walkTo(nearest));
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
  // A building on the straight way down (taken off low, close by): up over it first.
  if (!screen_.clearBetween(robot, marker + glm::vec3(0, 1, 0))) {
    say("climb over what stands in the way");
    controls_.press(steering_.flyTo({marker.x, cruise, marker.z}, 3));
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
