/*
 * Reads numbers from the preferences, clamps them into range and logs a warning when the stored
 * value had to change; nothing is written back.
 */
#include "state/saved_values.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

int readIntWithin(const sky::Prefs& prefs, std::string_view key, int fallback, int lowest, int highest) {
  const int stored = prefs.getInt(key, fallback);
  const int valid = std::clamp(stored, lowest, highest);
  if (valid != stored)
    sky::log::warn("Saved \"{}\" is {}, outside {} to {}; using {}", key, stored, lowest, highest, valid);
  return valid;
}

float readVolume(const sky::Prefs& prefs, std::string_view key, float fallback) {
  const float stored = prefs.getFloat(key, fallback);
  // NaN must be caught before the clamp: its comparisons are all false, so std::clamp would return
  // it unchanged.
  if (std::isnan(stored)) {
    sky::log::warn("Saved \"{}\" is not a number; using {}", key, fallback);
    return fallback;
  }
  const float valid = std::clamp(stored, 0.0f, 1.0f);
  if (valid != stored) sky::log::warn("Saved \"{}\" is {}, outside 0 to 1; using {}", key, stored, valid);
  return valid;
}
