// Skyguard: starts the engine, opens the save file and runs the game.

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/announcement_log.h"
#include "app/options.h"
#include "app/render_demo.h"
#include "app/windowed_run.h"
#include "content/gameplay_scene.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/game_constants.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

std::filesystem::path defaultPrefsPath() {
  char* folder = SDL_GetPrefPath("Skyguard", "Skyguard");
  if (!folder) return "skyguard-prefs.db";  // no data folder: beside the working directory
  std::filesystem::path path = std::filesystem::path(folder) / "prefs.db";
  SDL_free(folder);
  return path;
}

// SDL's own messages go to the game's log like everything else.
void routeSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    sky::log::error("SDL: {}", message);
  else if (priority >= SDL_LOG_PRIORITY_WARN)
    sky::log::warn("SDL: {}", message);
  else
    sky::log::debug("SDL: {}", message);
}

int runHeadless(sky::Engine& engine, const Options& options) {
  engine.loadScene("GamePlay");
  engine.scene()->create("AnnouncementLog").add<AnnouncementLog>();
  const auto frames = static_cast<long>(options.seconds / kHeadlessFrame + 0.5);
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(kHeadlessFrame);
  fmt::print("Ran {:.2f} s of game time in {} frames.\n", engine.time().time, engine.time().frameCount);
  engine.quit();
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_LogSetOutputFunction(routeSdlLog, nullptr);
  Options options;
  if (auto exitCode = parseOptions(argc, argv, options)) return *exitCode;

  const std::filesystem::path prefsPath =
      options.prefsPath.empty() ? defaultPrefsPath() : std::filesystem::path(options.prefsPath);
  sky::Prefs::OpenResult opened = sky::Prefs::open(prefsPath);
  if (!opened.prefs) {
    fmt::print(stderr, "skyguard: {}\n", opened.message);
    return EXIT_FAILURE;
  }

  sky::Engine engine(sky::Engine::Settings{.seed = options.seed});
  engine.setPrefs(*opened.prefs);
  registerScenes(engine);
  registerRenderDemo(engine);

  if (options.level) {
    // As the level and robot selection leave it.
    GameConstants::currentLevel = *options.level;
    GameConstants::PlayLevel = true;
  }
  // Until the game's menus have a window, a run is headless unless asked otherwise.
  int result = EXIT_SUCCESS;
  if (options.windowed()) {
    WindowedRun run;
    WindowedRun::Settings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    if (!options.scene.empty()) settings.scene = options.scene;
    settings.screenshot = options.screenshotPath;
    settings.frames = options.frames;
    result = run.run(engine, settings);
  } else {
    result = runHeadless(engine, options);
  }
  if (!opened.prefs->flush()) sky::log::error("Some settings could not be saved to {}", prefsPath.string());
  return result;
}
