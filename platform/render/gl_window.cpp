/*
 * Opens a window with an OpenGL context through SDL, then wraps showing frames, changing the
 * window and reading its events. open() checks the settings, lets tryOpen() do the SDL work, and
 * hands out a window only once the context proves to be 3.3 or newer. Failures come back as a
 * message instead of a window. The SDL handles live in one private struct, which the destructor
 * takes down in reverse order of creation. Each swap() also places a fence, which may hold the
 * caller back.
 */
#include "platform/render/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/log.h"
#include "platform/render/frames_in_flight.h"

namespace sky {

// Keeps the SDL types out of the header. The handles are raw, so ~GlWindow() must free them.
struct GlWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
  // Stays null until open() has accepted the context, so the destructor tests it first.
  std::unique_ptr<FramesInFlight> inFlight;
};

namespace {

// An environment variable that is set and not empty.
bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Either a window and context with video running, or an error with both handles null and video
// shut down again. It frees nothing itself: whoever receives a successful attempt must close it.
struct Attempt {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;
};

// Starts video on `driver` (null: the library's own choice) and makes the window and context.
Attempt tryOpen(const GlWindow::Settings& s, const char* driver) {
  Attempt a;
  if (driver)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    a.error = SDL_GetError();
    return a;
  }
  // Attributes outlive a window, so a second attempt starts from the defaults. They must be set
  // before the window is created.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  a.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                              s.height, flags);
  if (!a.window) {
    a.error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return a;
  }
  a.context = SDL_GL_CreateContext(a.window);
  if (!a.context) {
    // The error text is copied before the clean-up, whose own SDL calls could replace it.
    a.error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(a.window);
    a.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return a;
}

}  // namespace

GlWindow::OpenResult GlWindow::open(const Settings& settings) {
  OpenResult result;
  // Checked before video starts, so nothing needs undoing: a width of 0 or 20000 ends here with a
  // message.
  if (settings.width < 1 || settings.height < 1 || settings.width > 16384 || settings.height > 16384) {
    result.message = "window size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                     " is not usable";
    return result;
  }
  int framesInFlight = settings.framesInFlight;
  // A bad count does not stop the run: 0 or 4 is logged and replaced by the default of 2.
  if (framesInFlight < 1 || framesInFlight > FramesInFlight::kMost) {
    log::warn("Window: {} frames in flight is outside 1..{}, using {}", framesInFlight, FramesInFlight::kMost,
              Settings{}.framesInFlight);
    framesInFlight = Settings{}.framesInFlight;
  }
  // The player's own choice of driver (SDL_VIDEODRIVER) always wins.
  const bool askedFor = envSet("SDL_VIDEODRIVER");
  Attempt a;
  if (settings.display == Display::Offscreen && !askedFor) {
    a = tryOpen(settings, "offscreen");
    if (!a.context) {
      log::info("Window: the offscreen driver gave no GL context ({}); trying a real window", a.error);
      // The failed attempt has already shut video down, so this one starts it afresh with the
      // driver hint reset.
      a = tryOpen(settings, nullptr);
    }
  } else {
    a = tryOpen(settings, nullptr);
    // With no display the library may settle on its offscreen driver, which
    // shows nothing: a windowed run there is a mistake, not a run.
    if (a.context && settings.display == Display::Screen && !askedFor &&
        std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
      // Closed by hand because no GlWindow owns these handles yet. Clearing the attempt afterwards
      // makes the context check below report the error.
      SDL_GL_DeleteContext(a.context);
      SDL_DestroyWindow(a.window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      a = {};
      a.error = envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")
                    ? "the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached"
                    : "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
  }
  if (!a.context) {
    result.message = a.error;
    return result;
  }

  // From here the GlWindow owns the handles, so an early return closes them through its
  // destructor.
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->sdl_ = std::make_unique<Sdl>();
  w->sdl_->window = a.window;
  w->sdl_->context = a.context;
  w->sdl_->videoStarted = true;
  w->driver_ = SDL_GetCurrentVideoDriver();
  SDL_GL_MakeCurrent(a.window, a.context);
  // The version reads as ten times the major number plus the minor, so 3.1 gives 31 and is
  // refused. It is asked of the current context, hence after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    result.message = "the graphics driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
    return result;  // w closes everything on the way out
  }
  w->glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->sdl_->inFlight = std::make_unique<FramesInFlight>(framesInFlight);
  // A result of 0 means the interval was accepted. Without the second test, successfully switching
  // vsync off would count as having it.
  w->vsync_ = SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) == 0 && settings.vsync;
  if (settings.vsync && !w->vsync_) log::info("Window: no vsync on this display ({})", SDL_GetError());
  log::info("Window: {} x {} on the {} driver, {}; vsync {}, the display refreshes {} a second",
            settings.width, settings.height, w->driver_, w->glDescription_, w->vsync_ ? "on" : "off",
            w->refreshRate());
  result.window = std::move(w);
  return result;
}

GlWindow::~GlWindow() {
  if (!sdl_) return;
  if (sdl_->inFlight) {
    // Deleting the fences is a GL call, so their context must be current, whichever one was
    // current before.
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);  // its fences go with the context
    sdl_->inFlight.reset();
  }
  if (sdl_->context) SDL_GL_DeleteContext(sdl_->context);
  if (sdl_->window) SDL_DestroyWindow(sdl_->window);
  if (sdl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return {w, h};
}

void GlWindow::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warn("Window: cannot switch {} full screen ({})", on ? "to" : "out of", SDL_GetError());
}

void GlWindow::setSize(int width, int height) { SDL_SetWindowSize(sdl_->window, width, height); }

void GlWindow::setVsync(bool on) {
  vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
  if (on && !vsync_) log::info("Window: no vsync on this display ({})", SDL_GetError());
}

int GlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  // 0 stands both for a failed query and for a display that gives no rate.
  return SDL_GetWindowDisplayMode(sdl_->window, &mode) == 0 ? mode.refresh_rate : 0;
}

void GlWindow::makeCurrent() { SDL_GL_MakeCurrent(sdl_->window, sdl_->context); }

void GlWindow::swap() {
  SDL_GL_SwapWindow(sdl_->window);
  // The fence goes in after the swap, so it covers the whole frame. With a limit of 2, the third
  // call waits for the first frame's fence.
  sdl_->inFlight->frameSubmitted();
}

int GlWindow::framesQueued() const { return sdl_->inFlight->queued(); }

void GlWindow::finish() { glFinish(); }

// Empties the queue and gathers what happened into flags, so several events of one kind in a round
// count once. The listener gets each event before the window reacts to it, including the keys
// handled here.
GlWindow::Events GlWindow::pollEvents(const std::function<void(const SDL_Event&)>& listener) {
  Events events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (listener) listener(e);
    switch (e.type) {
      case SDL_QUIT: events.quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.focusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focusGained = true;
        // SDL sends this for size changes made by the program as well as by the user, so setSize()
        // is reported too.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, or holding F12 or F11 would ask again and again.
        if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) events.screenshot = true;
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) events.toggleFullscreen = true;
        break;
      default: break;
    }
  }
  return events;
}

}  // namespace sky
