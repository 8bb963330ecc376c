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
#include "app/save_folder.h"
#include "app/windowed_run.h"
#include "content/gameplay_scene.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/game_constants.h"

namespace {

// The save file the options name, or the player's data folder; a store in memory when there is
// nowhere to keep one. Null when another copy of the game holds the file (already said).
std::unique_ptr<sky::Prefs> openPrefs(const Options& options) {
  std::filesystem::path file = options.prefsPath;
  if (file.empty()) {
    const SaveFolder folder = findSaveFolder();
    if (!folder.message.empty()) sky::log::warn("Settings: {}", folder.message);
    if (folder.file.empty()) return sky::Prefs::inMemory();
    file = folder.file;
  }
  return sky::Prefs::open(file).prefs;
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

// What a run adds to its first scene: the printed announcements of a level, the flight demo
// (which sets `nothingToFly` when it finds no robot: the run then ends with an error).
void addRunHelpers(sky::Scene& scene, const Options& options, bool& nothingToFly) {
  if (options.headless) scene.create("AnnouncementLog").add<AnnouncementLog>();
  if (options.flyDemo)
    scene.create("FlightDemo").add<FlightDemo>().onNothingToFly = [&nothingToFly] { nothingToFly = true; };
}

int runHeadless(sky::Engine& engine, const Options& options, bool& nothingToFly) {
  if (!engine.loadScene(options.scene)) {
    fmt::print(stderr, "skyguard: there is no scene called '{}'\n", options.scene);
    return EXIT_FAILURE;
  }
  addRunHelpers(*engine.scene(), options, nothingToFly);
  const int64_t frames = options.headlessFrames();
  for (int64_t i = 0; i < frames && !engine.quitRequested() && !nothingToFly; ++i)
    engine.frame(Options::kHeadlessFrame);
  fmt::print("Ran {:.2f} s of game time in {} frames.\n", engine.time().time, engine.time().frameCount);
  engine.quit();
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_LogSetOutputFunction(routeSdlLog, nullptr);
  Options options;
  if (auto exitCode = parseOptions(argc, argv, options)) return *exitCode;

  const std::unique_ptr<sky::Prefs> prefs = openPrefs(options);
  if (!prefs) return EXIT_FAILURE;  // in use by another copy of the game, as the log said

  GameServices services;
  sky::Engine engine(sky::Engine::Settings{.seed = options.seed});
  engine.setPrefs(*prefs);
  services.addTo(engine);
  registerScenes(engine);

  if (options.level) {
    // As the level and robot selection leave it.
    GameConstants::currentLevel = *options.level;
    GameConstants::PlayLevel = true;
  }
  int result = EXIT_SUCCESS;
  bool nothingToFly = false;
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
    run.onSceneLoaded = [&](sky::Scene& scene) { addRunHelpers(scene, options, nothingToFly); };
    settings.screenshot = options.screenshotPath;
    settings.frames = options.frames;
    result = run.run(engine, settings);
  } else {
    services.openAudio(engine, true);  // a headless run makes no sound
    result = runHeadless(engine, options, nothingToFly);
  }
  if (!prefs->flush()) sky::log::error("Some settings could not be saved to {}", prefs->file().string());
  return nothingToFly ? EXIT_FAILURE : result;
}
