#pragma once
// The real gameplay scene on an engine whose clock the test advances.

#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/gameplay_scene.h"
#include "content/sounds/game_sounds.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {

class GamePlayFixture : public testing::Test {
 protected:
  GamePlayFixture() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    registerScenes(engine);
  }
  ~GamePlayFixture() override { GameConstants::reset(); }

  void load() { engine.loadScene("GamePlay"); }
  sky::Scene& scene() { return *engine.scene(); }
  bool isOn(const char* name) { return scene().find(name) != nullptr; }
  void advance(double seconds) { clock.advance(seconds); }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::SoundLibrary sounds{gameSounds()};  // the game's sounds, made only if something needs their samples
  sky::Engine engine;
  TestClock clock{engine};
};

}  // namespace skytest
