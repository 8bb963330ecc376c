#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

// "1280x720" into its two numbers; false for anything else.
bool parseSize(const std::string& text, int& width, int& height) {
  char x = 0, rest = 0;
  return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X') &&
         width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Skyguard: fly a combat robot over the city, fight crime and rescue people."};
  app.failure_message(CLI::FailureMessage::help);  // a bad flag shows the whole usage
  app.add_option("--prefs", options.prefsPath, "Where saved progress and settings live (a file)");
  app.add_flag("--headless", options.headless,
               "Run without a window or sound, as fast as the machine allows");
  app.add_option("--seconds", options.seconds, "Game time a headless run lasts")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed for everything random in the run");
  int level = -1;
  auto* levelOption =
      app.add_option("--level", level, "Start straight into level N")->check(CLI::NonNegativeNumber);
  std::string windowSize;
  auto* windowedOption =
      app.add_option("--windowed", windowSize, "Open a window of this size, as WIDTHxHEIGHT (1280x720)")
          ->check([](const std::string& text) {
            int w = 0, h = 0;
            return parseSize(text, w, h) ? std::string()
                                         : "expected WIDTHxHEIGHT, such as 1280x720, got " + text;
          });
  app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  app.add_option("--scene", options.scene,
                 "First scene: Sandbox (the window's default) or GamePlay (the headless default)");
  app.add_option("--screenshot", options.screenshotPath,
                 "Draw --frames frames, write the last to this PNG and exit");
  app.add_option("--frames", options.frames, "Frames a screenshot run draws (default 60)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--fly-demo", options.flyDemo,
               "Fly the robot through its controls: take off, fly, land (prints where it is)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);  // usage and the problem; non-zero for bad flags, 0 for --help
  }
  if (levelOption->count() > 0) options.level = level;
  if (windowedOption->count() > 0) parseSize(windowSize, options.windowWidth, options.windowHeight);
  if (options.scene.empty()) options.scene = options.headless ? "GamePlay" : "Sandbox";
  return std::nullopt;
}
