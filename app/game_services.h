#pragma once
// The engine services every run of the game has, in the order a frame uses
// them: the player's input, the advertising service's clock, then the walkers on the navigation mesh,
// physics, the game's sounds and the sound output. Declared before the engine, so they outlive every scene
// the engine loads.
//
// The navigation mesh is built from each scene's static geometry (the city's
// boxes, out to a few metres past the ring road: no walker goes further) at
// its first physics step, in tiles on every hardware thread, and kept when a
// scene with the same geometry loads again (a level restarted).
//
// The display keeps the window's mode (quality, full screen, size, frame cap,
// vsync) for the graphics settings; a windowed run applies it.
//
// The browser opens pages only in a run with a window (useBrowser); every
// other run logs the pages it would open.
//
// The sound output opens only when the run asks (openAudio): a windowed run
// opens its window first, so a run without a display stops with one clear line
// before any sound is tried. A run whose output opened starts making the game's
// sounds in the background; a silent one (headless, or no output) makes none.

#include <optional>

#include "ads/ad_service.h"
#include "content/city/city_block.h"
#include "content/scenes/ad_stand_in.h"
#include "content/scenes/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "menus/saved_controls.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_library.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/display.h"

struct GameServices {
  sky::Input input{gameInputBindings()};
  AdService ads{gameAdSettings()};  // like a real ad library, one for the whole run
  sky::NavigationWorld navigation{walkersArea()};
  sky::PhysicsWorld physics;
  sky::SoundLibrary sounds{gameSounds()};
  std::optional<sky::AudioDevice> audio;
  sky::Browser browser;
  sky::Display display;

  static sky::NavigationWorld::Settings walkersArea() {
    const float edge = cityHalfExtent({}) + 5;
    return {.areaMin = {-edge, -edge}, .areaMax = {edge, edge}};
  }

  void addTo(sky::Engine& engine) {
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(ads, sky::ServicePhase::Input);
    engine.addService(navigation, sky::ServicePhase::Simulation);  // before physics: walkers move bodies
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    engine.addService(browser, sky::ServicePhase::Input);  // found by the menus; no part in the frame
    engine.addService(display,
                      sky::ServicePhase::Input);  // found by the graphics settings; no part in the frame
  }

  // The player's own bindings and look, as saved, over the game's.
  void useSavedControls(const sky::Prefs& prefs) { input.setMap(controlsInUse(prefs, gameInputBindings())); }

  // A run with a window hands the pages it opens to the player's browser.
  void useBrowser() { browser.setSettings({.useSystemBrowser = true}); }

  // Before the first scene loads: its sources look for the output when made.
  void openAudio(sky::Engine& engine, bool silent) {
    sky::AudioDevice::Settings settings;
    settings.silent = silent;
    audio.emplace(settings);
    engine.addService(*audio, sky::ServicePhase::Simulation);
    if (audio->isOpen()) sounds.prepareInBackground();
  }

  // Window focus: every sound holds, then carries on.
  void suspendAudio() {
    if (audio) audio->suspend();
  }
  void resumeAudio() {
    if (audio) audio->resume();
  }
};
