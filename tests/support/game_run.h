#pragma once
// The whole game on one engine whose clock the test advances: the game's input
// bindings, the advertising service, physics, sounds, preferences in memory, the
// canvases and a browser that only logs the pages it opens, with every scene
// registered. Fixtures that play through the controls derive from it beside
// testing::Test and load the scene they need.

#include <cstdint>
#include <memory>

#include "ads/ad_service.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/render/display.h"
#include "platform/ui/canvas_service.h"
#include "tests/support/test_clock.h"

namespace skytest {

struct GameRun {
  explicit GameRun(uint64_t seed = 1) : engine(sky::Engine::Settings{.seed = seed}) {
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(ads, sky::ServicePhase::Input);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    engine.addService(canvases, sky::ServicePhase::Draw);
    engine.addService(browser, sky::ServicePhase::Input);
    engine.addService(display, sky::ServicePhase::Input);
    registerScenes(engine);
  }

  sky::Input input{gameInputBindings()};
  AdService ads;
  sky::PhysicsWorld physics;
  sky::SoundLibrary sounds{gameSounds()};
  sky::Browser browser;  // logs the pages it opens, never hands them on
  sky::Display display;  // keeps the mode the graphics settings set; no window follows it
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  sky::CanvasService canvases{engine};
  TestClock clock{engine};
};

}  // namespace skytest
