#pragma once
// A run in a window: opens it with its GL context, adds the renderer, loads
// the first scene and runs frames on the real clock until the window closes.
// Also makes screenshots, on F12 (into the save folder) or as a whole run:
// N frames, the last one written to a PNG, then exit (no display needed).
// The window follows the engine's display: its mode when the run starts, and
// each change from the next frame on (quality, full screen, size, vsync, the
// frame-rate cap). F11 switches full screen.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/render/display.h"

union SDL_Event;

class WindowedRun {
 public:
  struct Settings {
    std::string scene = "GamePlay";
    std::filesystem::path screenshot;  // set: a screenshot run
    int frames = 60;                   // how many frames a screenshot run draws
    // When the process started: the first frame drawn says how long it took
    // to come (one log line).
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
  };

  // Right after the window opened, before anything is drawn or loaded.
  std::function<void()> onWindowOpened;
  // Called when the window loses and regains the player's focus.
  std::function<void()> onFocusLost;
  std::function<void()> onFocusGained;
  // Every window event, before the frame that follows it (for the input).
  std::function<void(const SDL_Event&)> onEvent;
  // F11 switched full screen on or off (the display has the new mode).
  std::function<void(const sky::DisplayMode&)> onFullscreenKey;
  // Right after the first scene is loaded.
  std::function<void(sky::Scene&)> onSceneLoaded;

  // Returns the exit code. The run answers the display's changes while it lasts.
  int run(sky::Engine& engine, const Settings& settings, sky::Display& display);
};
