#pragma once
// A whole game run (see GameRun) for tests that play through the controls, with
// the autopilot. `open` starts a scene
// the way the game's command line does (`--level N` sets the level and the
// play flag before the gameplay scene loads).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "state/game_constants.h"
#include "state/menu_names.h"
#include "tests/support/game_run.h"

namespace skytest {

class PlayFixture : public testing::Test, protected GameRun {
 protected:
  explicit PlayFixture(uint64_t seed = 1) : GameRun(seed) {
    GameConstants::reset();
    pilot.emplace(engine);
    pilot->onStep = [this](const std::string& line) { steps.push_back(line); };
  }
  ~PlayFixture() override {
    if (pilotOn) engine.removeService(*pilot);
    GameConstants::reset();
  }

  // The autopilot presses from the next frame on.
  void startPilot() {
    if (pilotOn) return;
    engine.addService(*pilot, sky::ServicePhase::Input);
    pilotOn = true;
  }
  void stopPilot() {
    if (!pilotOn) return;
    engine.removeService(*pilot);
    pilotOn = false;
    input.releaseAll();
  }

  // As `skyguard --level N`: straight into the level, as if chosen in the menus.
  void openLevel(int level) {
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    engine.loadScene("GamePlay");
  }
  void open(const char* scene) { engine.loadScene(scene); }

  // As a player does after pressing something that may bring up an advert:
  // a frame for it to come up, then, while it shows, waits for its close
  // button and taps it. True when no advert is left on the screen.
  bool closeAdvert() {
    const auto& s = ads.settings();
    const int most = static_cast<int>((std::max(s.videoSeconds, s.interstitialCloseAfter) + 1) * 60);
    for (int frame = 0; frame < most; ++frame) {
      clock.frames(1);
      if (!screen().isShown(menu_names::kAdvert)) return true;
      if (screen().isShown(menu_names::kAdvertCloseButton))
        pilot->controls().tap(menu_names::kAdvertCloseButton);
    }
    return !screen().isShown(menu_names::kAdvert);
  }

  // Plays until the end screen or `seconds` of game time; true when it ended.
  bool playToTheEnd(double seconds) {
    startPilot();
    return clock.advanceUntil(seconds, [&] { return pilot->outcome() != autopilot::Outcome::Playing; });
  }

  sky::Scene& scene() { return *engine.scene(); }
  const autopilot::Screen& screen() { return pilot->screen(); }
  // Everything the pilot said, one step a line, for a failure message.
  std::string log() const {
    std::string all;
    for (const std::string& s : steps) all += s + "\n";
    return all;
  }

  std::optional<autopilot::Autopilot> pilot;
  std::vector<std::string> steps;
  bool pilotOn = false;
};

}  // namespace skytest
