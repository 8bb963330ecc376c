/*
 * Reads the saved display mode, then overwrites just the fields whose flags were given.
 */
#include "app/starting_display.h"

#include "state/display_prefs.h"

sky::DisplayMode startingDisplay(const Options& options, const sky::Prefs& prefs) {
  sky::DisplayMode mode = readDisplayMode(prefs);
  if (options.qualityGiven) mode.quality = options.qualityName;
  if (options.windowSizeGiven) {
    mode.width = options.windowWidth;
    mode.height = options.windowHeight;
    mode.fullscreen = false;
  }
  // Comes after the window size, so --windowed with --fullscreen gives full screen.
  if (options.fullscreen) mode.fullscreen = true;
  if (options.frameCap) mode.frameCap = *options.frameCap;
  return mode;
}
