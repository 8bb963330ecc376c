#pragma once
// The command line of the game.
//
// Every accepted command line leaves values a run can use: numbers are decimal (no base
// prefixes), in range or refused, a headless run lasts at least one frame and a frame count
// that fits, and flags that would do nothing together are refused. Each problem is one line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/render_quality.h"

struct Options {
  static constexpr double kHeadlessFrame = 1.0 / 60.0;  // game time one headless frame steps
  static constexpr double kLongestRun = 1e7;            // seconds a headless run may last
  static constexpr int kLargestWindow = 16384;          // pixels a window side may have
  static constexpr double kAutoplaySeconds = 300;       // game time an autoplayed level may take

  std::string prefsPath;  // empty: the player's data folder
  bool headless = false;
  double seconds = 12.0;  // game time a headless run (or an autoplayed one) may last
  uint64_t seed = 1;
  std::optional<int> level;  // start straight into this level, as if chosen in the menus

  std::string scene;      // the first scene; parsing fills in the default
  bool flyDemo = false;   // fly the robot through its controls
  bool autoplay = false;  // play the level through the player's controls to its end screen
  bool viaMenus = false;  // autoplay: reach the level from the main menu through the menus' buttons

  // In a window (every run but a headless one). A display setting given here wins over the
  // saved one for this run only (the *Given marks say which were given).
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowSizeGiven = false;  // --windowed: a window of this size, not full screen
  bool fullscreen = false;
  std::optional<int> frameCap;  // frames a second at most, 0 unlimited
  std::string screenshotPath;   // draw `frames` frames, write the last to this PNG, exit
  int frames = 60;
  std::string qualityName = "standard";  // low, standard or high
  sky::RenderQuality quality = sky::RenderQuality::standard();
  bool qualityGiven = false;

  bool windowed() const { return !headless; }
  int64_t headlessFrames() const;  // the frames `seconds` lasts: at least one
};

// A level the command line can name, at its number's place in the list: the title on its card
// and whether its mission is built (only a built one can be played).
struct LevelChoice {
  std::string title;
  bool built = false;
};

struct ParsedOptions {
  std::optional<int> exitCode;  // set: the run stops here with this code
  std::string usage;            // --help: the usage, for the standard output
  std::string error;            // a bad command line: one line saying what is wrong
};

// Parses the arguments after the program's name into `options`; `levels` are the game's levels.
ParsedOptions parseOptions(const std::vector<std::string>& args, Options& options,
                           std::span<const LevelChoice> levels);

// The same for main's argv: prints the usage or the error line and returns the exit code when
// the run should stop.
std::optional<int> parseOptions(int argc, char** argv, Options& options, std::span<const LevelChoice> levels);
