#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>

struct Options {
  std::string prefsPath;  // empty: the player's data folder
  bool headless = false;
  double seconds = 12.0;  // game time a headless run lasts
  uint64_t seed = 1;
  std::optional<int> level;  // start straight into this level, as if chosen in the menus

  std::string scene;     // the first scene; parsing fills in the default
  bool flyDemo = false;  // fly the robot through its controls

  // In a window (every run but a headless one).
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string screenshotPath;  // draw `frames` frames, write the last to this PNG, exit
  int frames = 60;

  bool windowed() const { return !headless; }
};

// Parses argv. On a bad flag prints usage and the problem and returns an exit
// code; on --help prints usage and returns 0.
std::optional<int> parseOptions(int argc, char** argv, Options& options);
