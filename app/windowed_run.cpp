#include "app/windowed_run.h"

#include <SDL.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/log.h"
#include "platform/render/gl_window.h"
#include "platform/render/screenshot.h"
#include "platform/render/renderer.h"

namespace {

// A frame that took longer (a breakpoint, the window dragged) counts as this long.
constexpr double kLongestFrame = 0.1;
// Without vsync a frame is held to at least this long, not to spin the processor.
constexpr double kShortestFrame = 1.0 / 60.0;
// Screenshot runs step the same time every frame, so the same run draws the same picture.
constexpr double kScreenshotFrame = 1.0 / 60.0;

std::filesystem::path screenshotName(const sky::Engine& engine) {
  const auto now = std::chrono::system_clock::now();
  const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(now)));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return engine.prefs().file().parent_path() / "screenshots" / fmt::format("skyguard-{}-{:03}.png", stamp, ms);
}

bool saveScreenshot(const sky::Renderer& renderer, const std::filesystem::path& file) {
  const sky::Screenshot image = sky::Screenshot::readFramebuffer(renderer.viewportWidth(), renderer.viewportHeight());
  if (!image.writePng(file)) return false;
  sky::log::info("Screenshot written to {} ({} x {})", file.string(), image.width, image.height);
  return true;
}

}  // namespace

int WindowedRun::run(sky::Engine& engine, const Settings& settings) {
  const bool screenshotRun = !settings.screenshot.empty();
  sky::GlWindow::Settings ws;
  ws.width = settings.width;
  ws.height = settings.height;
  ws.fullscreen = settings.fullscreen;
  ws.vsync = !screenshotRun;
  ws.display = screenshotRun ? sky::GlWindow::Display::Offscreen : sky::GlWindow::Display::Screen;
  sky::GlWindow::OpenResult opened = sky::GlWindow::open(ws);
  if (!opened.window) {
    fmt::print(stderr, "skyguard: cannot open a window: {}. Use --headless to run without one.\n", opened.message);
    return EXIT_FAILURE;
  }
  sky::GlWindow& window = *opened.window;

  int code = EXIT_SUCCESS;
  {
    sky::Renderer renderer;
    const glm::ivec2 size = window.drawableSize();
    renderer.setViewport(size.x, size.y);
    engine.addService(renderer);  // before the scene, so its drawing parts find it

    if (!engine.loadScene(settings.scene)) {
      fmt::print(stderr, "skyguard: there is no scene called '{}'\n", settings.scene);
      code = EXIT_FAILURE;
    }
    const auto eventListener = [this](const SDL_Event& e) {
      if (onEvent) onEvent(e);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    for (int frame = 0; code == EXIT_SUCCESS && !engine.quitRequested(); ++frame) {
      const sky::GlWindow::Events events = window.pollEvents(eventListener);
      if (events.quit) break;
      if (events.focusLost && onFocusLost) onFocusLost();
      if (events.focusGained && onFocusGained) onFocusGained();
      if (events.resized) {
        const glm::ivec2 s = window.drawableSize();
        renderer.setViewport(s.x, s.y);
      }

      const Uint64 now = SDL_GetPerformanceCounter();
      const double real = double(now - last) / ticksPerSecond;
      last = now;
      engine.frame(screenshotRun ? kScreenshotFrame : std::clamp(real, 0.0, kLongestFrame));

      if (screenshotRun && frame + 1 >= settings.frames) {
        if (!saveScreenshot(renderer, settings.screenshot)) code = EXIT_FAILURE;
        fmt::print("Drew {} frames: {} draw calls, {} triangles in the last.\n", frame + 1,
                   renderer.stats().drawCalls, renderer.stats().triangles);
        break;
      }
      if (events.screenshot) saveScreenshot(renderer, screenshotName(engine));
      window.swap();
      if (!window.hasVsync() && !screenshotRun) {
        const double spent = double(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
        if (spent < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
      }
    }
    engine.quit();
    // The scene goes while the renderer and its GL context are still here.
    engine.registerScene("__closing", [](sky::Scene&) {});
    engine.loadScene("__closing");
    engine.removeService(renderer);
  }
  return code;
}
