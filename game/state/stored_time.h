#pragma once
// The saved forms of a moment and a duration, as the daily award keeps them
// ("sysString", "differnce") and as GameConstants::gameStartTime holds a moment.
//
// A moment is packed into a signed 64-bit integer: bits 0 to 61 count 100-ns
// ticks since 0001-01-01 00:00 UTC, bit 63 marks a reading of the device's own
// clock, so the packed value is negative. Its text is that integer in decimal.
// Moments outside 0001-01-01 .. 9999-12-31 are packed as the nearest end.
//
// A duration is written [-][d.]hh:mm:ss[.fffffff]: a minus for a negative one,
// the whole days and a full stop only when there are whole days, hours, minutes
// and seconds as two digits, and seven digits of fraction only when it is not
// zero: 1.02:03:04.5000000, 00:00:07, -00:01:30.
//
// The parsers take only these forms, the whole text and nothing after it, and
// only values in range; anything else reads as nothing, for the caller to
// replace with its default. The readers do that with one warning naming the key.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"
#include "state/game_constants.h"

namespace stored_time {

// A point in universal time, to the 100-ns tick.
using Moment = std::chrono::sys_time<TimeSpan>;

inline constexpr TimeSpan kDay = std::chrono::days(1);

// Now, from the device's clock.
Moment systemNow();

int64_t packMoment(Moment moment);
std::optional<Moment> unpackMoment(int64_t packed);

std::string formatMoment(Moment moment);
std::optional<Moment> parseMoment(std::string_view text);

std::string formatDuration(TimeSpan duration);
std::optional<TimeSpan> parseDuration(std::string_view text);

// The whole days of a duration, rounded toward zero.
int64_t wholeDays(TimeSpan duration);

// a + b, held at the longest span either way instead of wrapping round.
TimeSpan saturatingAdd(TimeSpan a, TimeSpan b);

// A saved moment or duration; a missing key reads as `fallback`, and so does a
// damaged value, with one warning.
Moment readMoment(const sky::Prefs& prefs, std::string_view key, Moment fallback);
TimeSpan readDuration(const sky::Prefs& prefs, std::string_view key, TimeSpan fallback);

}  // namespace stored_time
