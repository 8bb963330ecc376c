// Skyguard: starts the engine, opens the save file and runs the game.

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/announcement_log.h"
#include "app/flight_demo.h"
#include "app/game_services.h"
#include "app/options.h"
#include "app/windowed_run.h"
#include "content/gameplay_scene.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/game_constants.h"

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

// What a run adds to its first scene: the printed announcements of a level, the flight demo.
void addRunHelpers(sky::Scene& scene, const Options& options) {
  if (options.headless) scene.create("AnnouncementLog").add<AnnouncementLog>();
  if (options.flyDemo) scene.create("FlightDemo").add<FlightDemo>();
}

int runHeadless(sky::Engine& engine, const Options& options) {
  if (!engine.loadScene(options.scene)) {
    fmt::print(stderr, "skyguard: there is no scene called '{}'\n", options.scene);
    return EXIT_FAILURE;
  }
  addRunHelpers(*engine.scene(), options);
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

  GameServices services;
  sky::Engine engine(sky::Engine::Settings{.seed = options.seed});
  engine.setPrefs(*opened.prefs);
  services.addTo(engine);
  registerScenes(engine);

  if (options.level) {
    // As the level and robot selection leave it.
    GameConstants::currentLevel = *options.level;
    GameConstants::PlayLevel = true;
  }
  int result = EXIT_SUCCESS;
  if (options.windowed()) {
    WindowedRun run;
    run.onEvent = [&](const SDL_Event& e) { services.input.handleEvent(e); };
    // Sound opens once there is a window to play under.
    run.onWindowOpened = [&] { services.openAudio(engine, false); };
    // Losing the window holds every sound; the game's pause dialog comes with the HUD.
    run.onFocusLost = [&] { services.suspendAudio(); };
    run.onFocusGained = [&] { services.resumeAudio(); };
    WindowedRun::Settings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    settings.scene = options.scene;
    run.onSceneLoaded = [&](sky::Scene& scene) { addRunHelpers(scene, options); };
    settings.screenshot = options.screenshotPath;
    settings.frames = options.frames;
    result = run.run(engine, settings);
  } else {
    services.openAudio(engine, true);  // a headless run makes no sound
    result = runHeadless(engine, options);
  }
  if (!opened.prefs->flush()) sky::log::error("Some settings could not be saved to {}", prefsPath.string());
  return result;
}
