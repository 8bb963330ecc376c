#pragma once
// The autopilot: plays the level on screen as a player would, from the loading
// cover to the end screen. At the start of every frame it looks at the screen
// (app/autopilot/screen.h) and presses the player's controls
// (app/autopilot/controls.h): while an advert covers the screen it waits for
// the advert's close button and taps it; it waits through the cover and the opening scene
// (remembering where the opening looked), presses OK on the objective, takes
// off (or, with no fly button shown, walks to the marker shown), and then works
// from what it sees — while the kill counter is short it
// turns to where the opening looked, goes where that place is in clear view
// from above, round the outside, and holds each enemy in view at the aim point
// until the counter moves on, firing a rocket whenever the rocket button is
// ready and an enemy is in sight (with none in sight and a marker shown, it
// goes to the marker first); while a marker is shown it flies to it over the
// roofs and comes down onto it, lifting the person once the robot stands at
// the pick-up spot. An empty stamina bar sets it down until the bar is full
// again. Through a fade of the screen it lets go, and afterwards takes off
// again. It says each step it takes, and how the level ended.
//
// It reads transforms, the HUD's layout and texts, and the physics scene's
// line of sight; it never moves anything itself or calls a game component. It
// has no randomness of its own: a run is as repeatable as the engine's seed.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/autopilot/controls.h"
#include "app/autopilot/screen.h"
#include "app/autopilot/steering.h"
#include "platform/engine.h"

namespace autopilot {

enum class Outcome { Playing, Won, Lost };

class Autopilot : public sky::EngineService {
 public:
  struct Settings {
    glm::vec2 aimAt{0.5f, 0.5f};  // where the minigun's line shows, as a share of the screen
    float aimTolerance = 0.03f;   // share of the screen height the aim may be off and still hold
    float cruiseHeight = 38;      // metres: over every roof of the city
    float glideDegrees = 35;      // the slope of the descent onto a marker
    float huntHeight = 30;        // metres above the enemy it shoots from
    // Metres off the enemy, across the ground: near enough to bring the gang down one after
    // another before their fire wears the shield and the robot through.
    float huntDistance = 25;
    float raiseShieldAt = 0.95f;  // health bar share at which the shield goes up (once)
    // A level whose kill counter starts afresh as each wave falls never ends: the run is
    // over, and counts as won, once this many waves are down.
    int wavesToSurvive = 3;
    FlightFeel flight;
  };

  explicit Autopilot(sky::Engine& engine) : Autopilot(engine, Settings{}) {}
  Autopilot(sky::Engine& engine, Settings settings);

  // Each step it takes, as one line (the run prints them).
  std::function<void(const std::string&)> onStep;

  void readInput(sky::Engine& engine) override;

  Outcome outcome() const { return outcome_; }
  // Why the level was lost, as the fail screen shows it: 0 time ran out, 1 destroyed; -1 not shown.
  int failReason() const { return failReason_; }
  // Waves cleared so far: the kill counter went back to 0 after a kill.
  int wavesCleared() const { return wavesCleared_; }
  // The end screen's outcome as a line: "won", "survived: <n> waves", or "lost: <reason>".
  std::string outcomeLine() const;
  // Stops at the end screen (a test presses Next, Restart or Home itself); true: plays on
  // into the next load, forgetting the outcome once a new level starts.
  bool playOn = false;
  // Set: a run in a window ends itself (the engine quits) once this much game time has passed, or
  // a few seconds after the end screen, so whoever watches sees how it ended.
  std::optional<double> quitAfter;

  const Screen& screen() const { return screen_; }
  Controls& controls() { return controls_; }

 private:
  enum class Phase { Waiting, Playing, Ended };

  void say(const std::string& what);
  void lookAtTheEnd();
  void play();
  // A hand-to-hand fight: face the nearest opponent, close in, strike.
  void fight();
  bool hunt();
  void fireRocketIfReady();
  bool rescue(const glm::vec3& marker);
  void takeOffIfLanded();
  // On the ground with no way to take off: walks to the nearest marker shown.
  void walkToAMarker();
  void search();
  std::optional<std::pair<int, int>> kills() const;
  // Where to hover to see `point`: of a ring of places round it with a clear view, the one the
  // shortest way off; `skip` takes the next ones, by way.
  glm::vec3 postToSee(const glm::vec3& point, int skip) const;
  // The next point on the way to a post on the ring round `centre`: out to the ring, then round
  // it, so the way never crosses the guns in the middle.
  glm::vec3 roundTheRing(const glm::vec3& centre, const glm::vec3& post) const;
  // How full a bar of the HUD shows (1 when it is not shown).
  float barFill(const char* name) const;

  sky::Engine* engine_;
  Settings settings_;
  Screen screen_;
  Controls controls_;
  Steering steering_;
  Phase phase_ = Phase::Waiting;
  Outcome outcome_ = Outcome::Playing;
  int failReason_ = -1;
  bool flying_ = false;
  bool carrying_ = false;
  double lastTap_ = -1e9;
  double lastBlow_ = -1e9;
  double objectiveSince_ = -1;  // unscaled seconds the objective has been up since; -1 while away
  bool shieldRaised_ = false;
  bool recharging_ = false;  // the stamina bar ran out: waiting on the ground for it to fill
  double pickUpShownAt_ = -1;
  int lastKills_ = -1;
  int wavesCleared_ = 0;
  double searchTurned_ = 0;
  std::string lastStep_;
  double endedAt_ = -1;
  // The enemy being hunted, as last seen: it is still chased for a while out of view.
  struct Sighting {
    const void* who = nullptr;  // by identity only
    glm::vec3 at{0.0f};
    double when = -1e9;
  };
  Sighting target_;
  // Where the opening scene was looking when it ended: the scene of the crime.
  std::optional<glm::vec3> openingShowed_;
  bool lookedAtOpening_ = false, lookedFirst_ = false;
  int vantage_ = 0;  // which place round the opening's sight is tried
  std::optional<glm::vec3> vantagePost_;
  std::optional<glm::vec3> post_;  // where the hunt shoots from
  // The spot of the last landing on a marker, and of the last pick-up.
  std::optional<glm::vec3> landedOn_, pickedUpAt_;
};

}  // namespace autopilot
