#pragma once
// A whole game run for tests that play through the controls: the game's input
// bindings, physics, sounds, the canvases (laid out at 1280 x 720) and the
// autopilot, on an engine whose clock the test advances. `open` starts a scene
// the way the game's command line does (`--level N` sets the level and the
// play flag before the gameplay scene loads).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "content/gameplay_scene.h"
#include "content/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/ui/canvas_service.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {

class PlayFixture : public testing::Test {
 protected:
  explicit PlayFixture(uint64_t seed = 1) : engine(sky::Engine::Settings{.seed = seed}) {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    engine.addService(canvases, sky::ServicePhase::Draw);
    registerScenes(engine);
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

  sky::Input input{gameInputBindings()};
  sky::PhysicsWorld physics;
  sky::SoundLibrary sounds{gameSounds()};
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  sky::CanvasService canvases{engine};
  TestClock clock{engine};
  std::optional<autopilot::Autopilot> pilot;
  std::vector<std::string> steps;
  bool pilotOn = false;
};

}  // namespace skytest
