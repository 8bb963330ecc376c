#pragma once
// The saved display settings: the drawing quality, full screen, the window's
// size, the frame-rate cap and vsync, each under a key of its own. A damaged
// stored value (a quality with no name, a cap that is not one of the choices,
// a size out of range) reads as its default with one warning naming the key.
// Each setting is saved alone, so saving one never writes the others (a value
// given on the command line for one run stays out of the save).

#include <array>

#include "platform/prefs.h"
#include "platform/render/display.h"

struct DisplayPrefs {
  static constexpr const char* quality = "graphicsQuality";  // string: low, standard or high
  static constexpr const char* fullscreen = "fullScreen";    // int, 1 full screen
  static constexpr const char* windowWidth = "windowWidth";  // int, pixels
  static constexpr const char* windowHeight = "windowHeight";
  static constexpr const char* frameCap = "frameCap";  // int, frames a second; 0 unlimited
  static constexpr const char* vsync = "vsync";        // int, 1 on

  static constexpr std::array<int, 4> kFrameCaps{30, 60, 120, 0};
  static constexpr int kSmallestSide = 320;
  static constexpr int kLargestSide = 16384;
};

sky::DisplayMode readDisplayMode(const sky::Prefs& prefs);

void saveQuality(sky::Prefs& prefs, const sky::DisplayMode& mode);
void saveFullscreen(sky::Prefs& prefs, const sky::DisplayMode& mode);
void saveWindowSize(sky::Prefs& prefs, const sky::DisplayMode& mode);
void saveFrameCap(sky::Prefs& prefs, const sky::DisplayMode& mode);
void saveVsync(sky::Prefs& prefs, const sky::DisplayMode& mode);
