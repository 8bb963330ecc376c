#pragma once
// How the game's window shows its pictures, as the game sees it: the drawing
// quality, full screen or a window of a size, a cap on the frame rate and
// vsync. The game reads and changes the mode here; the run that owns the window
// answers `onChange` and applies each change from its next frame on, with no
// restart. A run without a window (tests, headless runs) only keeps the mode.
//
// It sits in the engine's list of services so components find it with
// engine().service<Display>(); it takes no part in the frame.

#include <functional>
#include <string>

#include "platform/engine.h"

namespace sky {

struct DisplayMode {
  std::string quality = "standard";  // a drawing quality by name: low, standard or high
  bool fullscreen = false;
  int width = 1280;  // the window's size while it is not full screen
  int height = 720;
  int frameCap = 60;  // frames a second at most; 0 leaves the pace to the display
  bool vsync = true;

  bool operator==(const DisplayMode&) const = default;
};

class Display : public EngineService {
 public:
  Display() = default;
  explicit Display(DisplayMode mode) : mode_(std::move(mode)) {}

  const DisplayMode& mode() const { return mode_; }
  // A mode equal to the current one changes nothing and calls no one.
  void setMode(const DisplayMode& mode);

  // The window's owner: called with each new mode.
  std::function<void(const DisplayMode&)> onChange;

 private:
  DisplayMode mode_;
};

}  // namespace sky
