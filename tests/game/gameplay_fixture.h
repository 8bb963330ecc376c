#pragma once
// The real gameplay scene on an engine whose clock the test advances.

#include <gtest/gtest.h>

#include <memory>

#include "content/gameplay_scene.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shell/game_constants.h"

namespace skytest {

class GamePlayFixture : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  GamePlayFixture() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    registerScenes(engine);
  }
  ~GamePlayFixture() override { GameConstants::reset(); }

  void load() { engine.loadScene("GamePlay"); }
  sky::Scene& scene() { return *engine.scene(); }
  bool isOn(const char* name) { return scene().find(name) != nullptr; }
  // Runs frames until `seconds` more of scaled game time have passed.
  void advance(double seconds) {
    const double until = engine.time().time + seconds - 1e-9;
    while (engine.time().time < until) engine.frame(kFrame);
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
};

}  // namespace skytest
