#pragma once
// The autopilot at work in a run: straight away, or after its walk through the
// menus (--via-menus) has brought it to the level. Its service is gone from the
// engine when this goes.

#include <optional>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/menu_walk.h"
#include "app/options.h"
#include "platform/engine.h"

namespace autopilot {

class PilotOnTheWay {
 public:
  PilotOnTheWay(sky::Engine& engine, const Options& options, Autopilot& pilot);
  ~PilotOnTheWay() { stop(); }
  PilotOnTheWay(const PilotOnTheWay&) = delete;
  PilotOnTheWay& operator=(const PilotOnTheWay&) = delete;

  void stop();

 private:
  sky::Engine& engine_;
  std::optional<MenuWalk> walk_;
  sky::EngineService* added_ = nullptr;
};

}  // namespace autopilot
