/*
 * Runs the game in a window, or offscreen for a screenshot run, until the game quits, the window
 * closes or the picture is taken. Each turn of the loop takes events, applies a pending display
 * change, steps the engine, then swaps and waits for the pace. The renderer, canvases and UI are
 * locals lent to the engine as services, so they must be removed from it before their block ends.
 * A failed scene load skips the loop but still goes through that cleanup.
 */
#include "app/windowed_run.h"

#include <SDL.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/frame_pacer.h"
#include "app/pointer_input.h"
#include "platform/log.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas_service.h"

namespace {

// A frame that took longer (a breakpoint, the window dragged) counts as this long.
constexpr double kLongestFrame = 0.1;
// Screenshot runs step the same time every frame, so the same run draws the same picture.
constexpr double kScreenshotFrame = 1.0 / 60.0;

std::filesystem::path screenshotName(const sky::Engine& engine) {
  const auto now = std::chrono::system_clock::now();
  const auto stamp =
      fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(now)));
  // Two shots within one second differ by their milliseconds, padded to three digits: 7 becomes
  // 007.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return engine.prefs().file().parent_path() / "screenshots" /
         fmt::format("skyguard-{}-{:03}.png", stamp, ms);
}

bool saveScreenshot(const sky::Renderer& renderer, const std::filesystem::path& file) {
  const sky::Screenshot image =
      sky::Screenshot::readFramebuffer(renderer.viewportWidth(), renderer.viewportHeight());
  if (!image.writePng(file)) return false;
  sky::log::info("Screenshot written to {} ({} x {})", file.string(), image.width, image.height);
  return true;
}

int pacedRate(const sky::DisplayMode& mode, const sky::GlWindow& window) {
  return FramePacer::rateFor(mode.frameCap, window.hasVsync(), window.refreshRate());
}

sky::RenderQuality qualityOf(const sky::DisplayMode& mode) {
  // A name that RenderQuality does not know falls back to standard, so a mode with an odd name
  // still draws.
  return sky::RenderQuality::named(mode.quality).value_or(sky::RenderQuality::standard());
}

}  // namespace

int WindowedRun::run(sky::Engine& engine, const Settings& settings, sky::Display& display) {
  const bool screenshotRun = !settings.screenshot.empty();
  // The mode the window has now; applyDisplay compares the wanted mode with it and changes the
  // window only where they differ.
  sky::DisplayMode shown = display.mode();
  sky::GlWindow::Settings ws;
  ws.width = shown.width;
  ws.height = shown.height;
  ws.fullscreen = shown.fullscreen && !screenshotRun;
  ws.vsync = shown.vsync && !screenshotRun;
  ws.display = screenshotRun ? sky::GlWindow::Display::Offscreen : sky::GlWindow::Display::Screen;
  sky::GlWindow::OpenResult opened = sky::GlWindow::open(ws);
  if (!opened.window) {
    fmt::print(stderr, "skyguard: cannot open a window: {}. Use --headless to run without one.\n",
               opened.message);
    return EXIT_FAILURE;
  }
  sky::GlWindow& window = *opened.window;
  if (onWindowOpened) onWindowOpened();

  int code = EXIT_SUCCESS;
  {
    // Declared in this order so the UI goes first, while the GL context is still current.
    sky::Renderer renderer;
    renderer.quality = qualityOf(shown);
    sky::CanvasService canvases(engine);
    sky::UiRenderer ui(canvases);
    PointerInput pointers(canvases);
    // All three must agree on one size in drawable pixels, the unit PointerInput's positions are
    // in as well.
    const auto fitTo = [&](glm::ivec2 size) {
      renderer.setViewport(size.x, size.y);
      canvases.setWindowSize(size.x, size.y);
      ui.setViewport(size.x, size.y);
    };
    fitTo(window.drawableSize());
    engine.addService(renderer, sky::ServicePhase::Draw);  // before the scene, so its drawing parts find it
    engine.addService(canvases, sky::ServicePhase::Draw);  // lays out this frame's UI at the draw moment
    engine.addService(ui, sky::ServicePhase::Draw);        // after the canvases: the UI over the world

    if (!engine.loadScene(settings.scene)) {
      fmt::print(stderr, "skyguard: there is no scene called '{}'\n", settings.scene);
      code = EXIT_FAILURE;
    } else if (onSceneLoaded) {
      onSceneLoaded(*engine.scene());
    }
    const auto eventListener = [this, &pointers](const SDL_Event& e) {
      pointers.handleEvent(e);
      if (onEvent) onEvent(e);
    };
    // Screenshot runs draw as fast as they can: nobody watches them.
    FramePacer pacer(screenshotRun ? 0 : pacedRate(shown, window));
    // A change asked for during a frame applies before the next one.
    bool changed = false;
    display.onChange = [&changed](const sky::DisplayMode&) { changed = true; };
    const auto applyDisplay = [&] {
      const sky::DisplayMode& mode = display.mode();
      renderer.quality = qualityOf(mode);
      if (!screenshotRun) {
        if (mode.fullscreen != shown.fullscreen) window.setFullscreen(mode.fullscreen);
        // A size asked for in full screen is not applied at once, though `shown` records it.
        // Leaving full screen therefore sets the size even when the numbers match: 1280x720 full
        // screen to 1280x720 windowed still calls setSize.
        if (!mode.fullscreen &&
            (mode.width != shown.width || mode.height != shown.height || shown.fullscreen))
          window.setSize(mode.width, mode.height);
        if (mode.vsync != shown.vsync) window.setVsync(mode.vsync);
        pacer.setRate(pacedRate(mode, window));
      }
      shown = mode;
      fitTo(window.drawableSize());
    };
    // The clock starts after the scene has loaded, so loading does not count in the first step.
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    const Uint64 began = last;
    int frame = 0;
    for (; code == EXIT_SUCCESS && !engine.quitRequested(); ++frame) {
      const sky::GlWindow::Events events = window.pollEvents(eventListener);
      if (events.quit) break;
      if (events.focusLost && onFocusLost) onFocusLost();
      if (events.focusGained && onFocusGained) onFocusGained();
      if (events.resized) fitTo(window.drawableSize());
      if (events.toggleFullscreen && !screenshotRun) {
        sky::DisplayMode mode = display.mode();
        mode.fullscreen = !mode.fullscreen;
        display.setMode(mode);
        if (onFullscreenKey) onFullscreenKey(display.mode());
      }
      // A change flagged by the last frame or by the key above takes hold before this frame is
      // drawn.
      if (changed) {
        changed = false;
        applyDisplay();
      }

      const Uint64 now = SDL_GetPerformanceCounter();
      const double real = double(now - last) / ticksPerSecond;
      last = now;
      // A stall of 2 seconds steps the game by 0.1. In a screenshot run, 60 frames are one second
      // of game time however long they take to draw.
      engine.frame(screenshotRun ? kScreenshotFrame : std::clamp(real, 0.0, kLongestFrame));
      if (frame == 0) {
        window.finish();
        const auto took = std::chrono::steady_clock::now() - settings.startedAt;
        sky::log::info("First frame drawn {} ms after start",
                       std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
      }

      // `frame` counts from 0, so a run of 60 frames ends at frame 59, with the picture read
      // before that frame would be swapped.
      if (screenshotRun && frame + 1 >= settings.frames) {
        if (!saveScreenshot(renderer, settings.screenshot)) code = EXIT_FAILURE;
        fmt::print("Drew {} frames: {} draw calls ({} for the UI), {} triangles in the last.\n", frame + 1,
                   renderer.stats().drawCalls + ui.stats().drawCalls, ui.stats().drawCalls,
                   renderer.stats().triangles);
        break;
      }
      // Has to come before the swap, after which the framebuffer may no longer hold this frame. A
      // failed write does not end the run.
      if (events.screenshot) saveScreenshot(renderer, screenshotName(engine));
      window.swap();
      pacer.wait();
    }
    // The callback holds `changed` by reference, and `display` belongs to the caller and outlives
    // it.
    display.onChange = nullptr;
    // The pace the run kept, to check the frame cap against.
    const double ran = double(SDL_GetPerformanceCounter() - began) / ticksPerSecond;
    // A turn that ends on a quit event is not counted, so `frame` is the number of frames drawn.
    if (!screenshotRun && ran > 0)
      sky::log::info("Window: {} frames in {:.1f} s, {:.1f} a second", frame, ran, frame / ran);
    engine.quit();
    // The scene goes while the renderer and its GL context are still here.
    engine.unloadScene();
    // Taken out in the reverse of the order they were added; the engine outlives these locals and
    // must not keep hold of them.
    engine.removeService(ui);
    engine.removeService(canvases);
    engine.removeService(renderer);
  }
  return code;
}
