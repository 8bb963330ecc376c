#pragma once
// The way from the start to a level, walked as a player walks it: the privacy
// consent accepted if it is asked, then from the main menu PLAY,
// the level's card (through the contracts for a contract, or a video for a
// locked level), then SELECT on the robot selection. On the way it closes
// adverts, claims a daily award that comes up, answers "not now" to the
// rating and "no" to the exit dialog. It reads the
// screen and taps buttons only (app/autopilot/screen.h, controls.h); once
// SELECT has taken it to the loading screen it has arrived, and from then on
// hands every frame to `next` (the autopilot that plays the level).

#include <functional>
#include <string>

#include "app/autopilot/controls.h"
#include "app/autopilot/screen.h"
#include "platform/engine.h"

namespace autopilot {

class MenuWalk : public sky::EngineService {
 public:
  MenuWalk(sky::Engine& engine, int level, sky::EngineService& next)
      : engine_(&engine), level_(level), next_(&next), screen_(engine), controls_(engine, screen_) {}

  // Each step it takes, as one line.
  std::function<void(const std::string&)> onStep;
  bool arrived() const { return arrived_; }

  void readInput(sky::Engine& engine) override;

 private:
  // Taps `button` with `why` said, at most once every little while so a screen can change in
  // between; false when it did not.
  bool tap(const std::string& button, const std::string& why);
  void chooseTheLevel();

  sky::Engine* engine_;
  int level_;
  sky::EngineService* next_;
  Screen screen_;
  Controls controls_;
  double lastTap_ = -1;     // unscaled seconds; -1 before the first screen
  std::string seenButton_;  // the button last asked for, and since when (unscaled seconds)
  double seenSince_ = 0;
  bool selected_ = false;
  bool arrived_ = false;
};

}  // namespace autopilot
