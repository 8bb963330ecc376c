#pragma once
// The game's window and its OpenGL 3.3 core context (resizable, high-DPI
// aware). It can also be opened with no screen at all, on the window
// library's offscreen driver, for screenshots and picture tests.
//
// Whatever the driver, swap() keeps at most `framesInFlight` frames queued
// for the graphics card, so a run that is not held back by vsync does not
// pile up frames faster than they are drawn.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace sky {

class GlWindow {
 public:
  enum class Display {
    Screen,     // a real window; refuses to run where there is no display
    Offscreen,  // no window on screen; falls back to a real one if that fails
  };
  struct Settings {
    std::string title = "Skyguard";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    Display display = Display::Screen;
    int framesInFlight = 2;  // 1..3: frames the card may still be drawing when swap() returns
  };
  struct OpenResult {
    std::unique_ptr<GlWindow> window;
    std::string message;  // why it failed
  };
  // What a round of window events asked for.
  struct Events {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool resized = false;
    bool screenshot = false;        // F12
    bool toggleFullscreen = false;  // F11
  };

  static OpenResult open(const Settings& settings);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Pixels to draw into (larger than the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  const std::string& videoDriver() const { return driver_; }
  const std::string& glDescription() const { return glDescription_; }
  // Whether swap() waits for the display (else the run paces itself).
  bool hasVsync() const { return vsync_; }
  // The display's refresh rate in frames a second; 0 when it does not say.
  int refreshRate() const;

  // Full screen on the desktop's own mode, or back to a window.
  void setFullscreen(bool on);
  // The window's size while it is not full screen.
  void setSize(int width, int height);
  // Asks for vsync or switches it off; hasVsync() says what the display gave.
  void setVsync(bool on);

  void makeCurrent();
  // Shows the frame, then waits while more than `framesInFlight` frames are
  // still being drawn.
  void swap();
  // Frames swapped whose drawing is not yet known to be finished.
  int framesQueued() const;
  // Waits until the graphics card has finished everything asked of it.
  void finish();
  // Takes every pending event; each also goes to `listener` (input, the UI).
  Events pollEvents(const std::function<void(const SDL_Event&)>& listener = {});

 private:
  GlWindow() = default;
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  std::string driver_;
  std::string glDescription_;
  bool vsync_ = false;
};

}  // namespace sky
