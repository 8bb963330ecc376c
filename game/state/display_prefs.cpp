/*
 * Converts between the saved display settings and sky::DisplayMode. Reading checks each value
 * separately, so one damaged entry costs only its own setting and the rest of the player's choices
 * survive. Saving writes the mode's values without checking them; a bad one is caught at the next
 * read.
 */
#include "state/display_prefs.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/render/render_quality.h"

namespace {

// A stored int that `valid` refuses reads as `fallback`, with one warning.
template <class Valid>
int readIntIf(const sky::Prefs& prefs, const char* key, int fallback, Valid valid) {
  // A missing key yields the fallback, which then passes through the same test, so a default must
  // itself be a valid choice or a fresh save would log a warning.
  const int stored = prefs.getInt(key, fallback);
  if (valid(stored)) return stored;
  sky::log::warn("Saved \"{}\" is {}, which is not a choice; using {}", key, stored, fallback);
  return fallback;
}

bool readFlag(const sky::Prefs& prefs, const char* key, bool fallback) {
  // Only 0 and 1 count as flags: a stored 2 gives the default rather than true.
  return readIntIf(prefs, key, fallback ? 1 : 0, [](int v) { return v == 0 || v == 1; }) == 1;
}

int readSide(const sky::Prefs& prefs, const char* key, int fallback) {
  // Both limits are included: 320 is kept, 319 becomes the default. Width and height are judged
  // apart, so a default width can end up beside a saved height.
  return readIntIf(prefs, key, fallback,
                   [](int v) { return v >= DisplayPrefs::kSmallestSide && v <= DisplayPrefs::kLargestSide; });
}

}  // namespace

sky::DisplayMode readDisplayMode(const sky::Prefs& prefs) {
  const sky::DisplayMode defaults;
  sky::DisplayMode mode;
  mode.quality = prefs.getString(DisplayPrefs::quality, defaults.quality);
  if (!sky::RenderQuality::named(mode.quality)) {
    sky::log::warn("Saved \"{}\" is '{}', which is not a quality; using {}", DisplayPrefs::quality,
                   mode.quality, defaults.quality);
    mode.quality = defaults.quality;
  }
  mode.fullscreen = readFlag(prefs, DisplayPrefs::fullscreen, defaults.fullscreen);
  mode.width = readSide(prefs, DisplayPrefs::windowWidth, defaults.width);
  mode.height = readSide(prefs, DisplayPrefs::windowHeight, defaults.height);
  // The cap must equal one of the listed choices, with no rounding: 60 is kept, 90 gives the
  // default, and 0 passes because it is in the list.
  mode.frameCap = readIntIf(prefs, DisplayPrefs::frameCap, defaults.frameCap, [](int v) {
    return std::find(DisplayPrefs::kFrameCaps.begin(), DisplayPrefs::kFrameCaps.end(), v) !=
           DisplayPrefs::kFrameCaps.end();
  });
  mode.vsync = readFlag(prefs, DisplayPrefs::vsync, defaults.vsync);
  return mode;
}

void saveQuality(sky::Prefs& prefs, const sky::DisplayMode& mode) {
  prefs.setString(DisplayPrefs::quality, mode.quality);
}

void saveFullscreen(sky::Prefs& prefs, const sky::DisplayMode& mode) {
  prefs.setInt(DisplayPrefs::fullscreen, mode.fullscreen ? 1 : 0);
}

void saveWindowSize(sky::Prefs& prefs, const sky::DisplayMode& mode) {
  prefs.setInt(DisplayPrefs::windowWidth, mode.width);
  prefs.setInt(DisplayPrefs::windowHeight, mode.height);
}

void saveFrameCap(sky::Prefs& prefs, const sky::DisplayMode& mode) {
  prefs.setInt(DisplayPrefs::frameCap, mode.frameCap);
}

void saveVsync(sky::Prefs& prefs, const sky::DisplayMode& mode) {
  prefs.setInt(DisplayPrefs::vsync, mode.vsync ? 1 : 0);
}
