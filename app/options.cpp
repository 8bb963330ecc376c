#include "app/options.h"

#include <CLI/CLI.hpp>

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Skyguard: fly a combat robot over the city, fight crime and rescue people."};
  app.failure_message(CLI::FailureMessage::help);  // a bad flag shows the whole usage
  app.add_option("--prefs", options.prefsPath, "Where saved progress and settings live (a file)");
  app.add_flag("--headless", options.headless, "Run without a window, sound or input");
  app.add_option("--seconds", options.seconds, "Game time a headless run lasts")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed for everything random in the run");
  int level = -1;
  auto* levelOption = app.add_option("--level", level, "Start straight into level N")->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);  // usage and the problem; non-zero for bad flags, 0 for --help
  }
  if (levelOption->count() > 0) options.level = level;
  return std::nullopt;
}
