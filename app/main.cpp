// Skyguard: starts the engine, opens the save file and runs the game.

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/announcement_log.h"
#include "app/autopilot/autopilot.h"
#include "app/flight_demo.h"
#include "app/game_services.h"
#include "app/level_choices.h"
#include "app/options.h"
#include "app/pilot_on_the_way.h"
#include "app/save_folder.h"
#include "app/starting_display.h"
#include "app/windowed_run.h"
#include "content/scenes/gameplay_scene.h"
#include "hud/gp_ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/canvas_service.h"
#include "state/display_prefs.h"
#include "state/game_constants.h"

namespace {

// As near the start of the process as the program can see.
const std::chrono::steady_clock::time_point kStartedAt = std::chrono::steady_clock::now();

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

// The autopilot plays the level: each step it takes and the outcome are printed; the run ends at
// the end screen (once the fail screen has shown its reason), or when the time runs out.
int runAutoplay(sky::Engine& engine, const Options& options) {
  constexpr double kReasonShowsWithin = 3;  // the fail screen stamps its reason 2 s after it opens
  sky::CanvasService canvases(engine);      // the HUD's buttons, laid out as on a 1280 x 720 screen
  engine.addService(canvases, sky::ServicePhase::Draw);
  autopilot::Autopilot pilot(engine);
  pilot.onStep = [](const std::string& line) { fmt::print("{}\n", line); };
  autopilot::PilotOnTheWay walk(engine, options, pilot);
  int code = EXIT_FAILURE;
  if (!engine.loadScene(options.scene)) {
    fmt::print(stderr, "skyguard: there is no scene called '{}'\n", options.scene);
  } else {
    engine.scene()->create("AnnouncementLog").add<AnnouncementLog>();
    const int64_t frames = options.headlessFrames();
    double endedAt = -1;
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
      engine.frame(Options::kHeadlessFrame);
      if (pilot.outcome() == autopilot::Outcome::Playing) continue;
      if (endedAt < 0) endedAt = engine.time().unscaledTime;
      if (pilot.outcome() == autopilot::Outcome::Won || pilot.failReason() >= 0 ||
          engine.time().unscaledTime - endedAt >= kReasonShowsWithin)
        break;
    }
    if (pilot.outcome() == autopilot::Outcome::Playing)
      fmt::print("lost: the run's {:.0f} s ran out before the level ended\n", options.seconds);
    else
      fmt::print("{}\n", pilot.outcomeLine());
    code = pilot.outcome() == autopilot::Outcome::Won ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  engine.quit();
  engine.unloadScene();  // the scene goes while the services it used are still here
  walk.stop();
  engine.removeService(canvases);
  return code;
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
  if (auto exitCode = parseOptions(argc, argv, options, levelChoices())) return *exitCode;

  const std::unique_ptr<sky::Prefs> prefs = openPrefs(options);
  if (!prefs) return EXIT_FAILURE;  // in use by another copy of the game, as the log said

  GameServices services;
  sky::Engine engine(sky::Engine::Settings{.seed = options.seed});
  engine.setPrefs(*prefs);
  services.useSavedControls(*prefs);
  services.addTo(engine);
  registerScenes(engine);

  if (options.level && !options.viaMenus) {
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
    run.onWindowOpened = [&] {
      services.openAudio(engine, false);
      // A screenshot run draws off screen for nobody: it opens no pages either.
      if (options.screenshotPath.empty()) services.useBrowser();
    };
    // Losing the window holds every sound, and a level in play opens its pause dialog.
    run.onFocusLost = [&] {
      services.suspendAudio();
      if (GpUiManager* hud = GpUiManager::instance.get(); hud && hud->isActiveAndEnabled())
        hud->PauseIfPlaying();
    };
    run.onFocusGained = [&] { services.resumeAudio(); };
    // F11 is the player's own choice: it is saved, as a change on the graphics page is.
    run.onFullscreenKey = [&](const sky::DisplayMode& mode) { saveFullscreen(*prefs, mode); };
    services.display.setMode(startingDisplay(options, *prefs));
    WindowedRun::Settings settings;
    settings.scene = options.scene;
    run.onSceneLoaded = [&](sky::Scene& scene) { addRunHelpers(scene, options, nothingToFly); };
    settings.screenshot = options.screenshotPath;
    settings.frames = options.frames;
    settings.startedAt = kStartedAt;
    // Autoplay in the window: the same pilot, at the speed of the real clock, for a person to watch.
    std::optional<autopilot::Autopilot> pilot;
    std::optional<autopilot::PilotOnTheWay> walk;
    if (options.autoplay) {
      pilot.emplace(engine);
      pilot->quitAfter = options.seconds;
      pilot->onStep = [](const std::string& line) { fmt::print("{}\n", line); };
      walk.emplace(engine, options, *pilot);
    }
    result = run.run(engine, settings, services.display);
    if (pilot) {
      fmt::print("{}\n", pilot->outcomeLine());
      walk.reset();
      // A photograph of the play is taken mid-level: only a played run is judged by its outcome.
      const bool played = options.screenshotPath.empty();
      if (played && result == EXIT_SUCCESS && pilot->outcome() != autopilot::Outcome::Won)
        result = EXIT_FAILURE;
    }
  } else {
    services.openAudio(engine, true);  // a headless run makes no sound
    result = options.autoplay ? runAutoplay(engine, options) : runHeadless(engine, options, nothingToFly);
  }
  if (!prefs->flush()) sky::log::error("Some settings could not be saved to {}", prefs->file().string());
  return nothingToFly ? EXIT_FAILURE : result;
}
