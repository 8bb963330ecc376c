#pragma once
// A level object on an engine whose clock the test advances, with a listener
// that writes down when each opening hands over to the player.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "missions/atmhack_script.h"
#include "missions/hiest_handler.h"
#include "missions/roof_top_fire_handler.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/subscriptions.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {

class HandOvers : public sky::Component {
 public:
  std::vector<std::string> heard;

 protected:
  void onEnable() override {
    subscriptions.add<&HandOvers::atm>(atmhack_script::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::fire>(RoofTopFireHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::heist>(HiestHandler::ShowLevelObjective, this);
  }
  void onDisable() override { subscriptions.clear(); }

 private:
  void note(const char* who) {
    heard.push_back(fmt::format("{} {:g}s", who, std::round(time().time * 10) / 10));
  }
  void atm() { note("atm"); }
  void fire() { note("fire"); }
  void heist() { note("heist"); }
  sky::Subscriptions subscriptions;
};

class MissionFixture : public testing::Test {
 protected:
  MissionFixture() { GameConstants::reset(); }
  ~MissionFixture() override { GameConstants::reset(); }

  // Builds the scene with `build` filling the level object (switched off), then loads it.
  void load(const std::function<void(sky::Scene&, sky::GameObject&)>& build) {
    engine.registerScene("Mission", [this, build](sky::Scene& s) {
      listener = &s.create("Listener").add<HandOvers>();
      level = &s.create("Level");
      level->setActive(false);
      build(s, *level);
    });
    engine.loadScene("Mission");
  }
  // The level handler's moment: the level object comes on.
  void start() { level->setActive(true); }
  void advance(double seconds) { clock.advance(seconds); }
  sky::GameObject& child(sky::Scene& s, const char* name, bool on = true) {
    sky::GameObject& o = s.create(name, level.get());
    o.setActive(on);
    return o;
  }

  sky::Engine engine;
  TestClock clock{engine};
  sky::Handle<sky::GameObject> level;
  sky::Handle<HandOvers> listener;
};

}  // namespace skytest
