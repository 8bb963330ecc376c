/*
 * Converts moments and durations to and from the text kept in the preferences. A moment goes
 * through a packed 64-bit integer printed in decimal; a duration is split into days, clock fields
 * and a fraction. The parsers walk the text with a shared position that advances only on a match,
 * and give nullopt on a mismatch. The readers at the end turn that nullopt into a warning and the
 * caller's fallback.
 */
#include "state/stored_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/log.h"

namespace stored_time {
namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::period::den;
constexpr uint64_t kTicksPerDay = static_cast<uint64_t>(kDay.count());
// From 0001-01-01 to the Unix epoch, and to the last tick of 9999-12-31.
constexpr int64_t kTicksTo1970 = 621'355'968'000'000'000;
constexpr int64_t kLastTick = 3'155'378'975'999'999'999;
// Checks the epoch offset against the calendar at compile time; it also fails if the tick length
// of TimeSpan no longer fits these constants.
static_assert(std::chrono::sys_days(std::chrono::year(1970) / 1 / 1) -
                  std::chrono::sys_days(std::chrono::year(1) / 1 / 1) ==
              std::chrono::duration_cast<std::chrono::days>(TimeSpan(kTicksTo1970)));

constexpr uint64_t kLocalMark = uint64_t{1} << 63;
// The top two bits together say what kind of reading it is; the 62 below them hold the ticks.
constexpr uint64_t kKindBits = uint64_t{3} << 62;
constexpr uint64_t kTickBits = ~kKindBits;

// Saved text quoted in a warning, cut short so a damaged save cannot flood the log.
std::string savedText(std::string_view text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return fmt::format("\"{}\"", text);
  return fmt::format("\"{}...\"", text.substr(0, kShown));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the unsigned decimal at `at`, exactly `count` digits when count > 0;
// moves `at` past it. Empty when there are not enough digits.
std::optional<uint64_t> digits(std::string_view text, size_t& at, size_t count) {
  size_t end = at;
  while (end < text.size() && isDigit(text[end]) && end - at < count) ++end;
  // Stopping at `count` leaves surplus digits for the caller: "123:" read as two digits gives 12,
  // and the expected colon then fails on the 3. On failure `at` stays where it was.
  if (end - at != count) return std::nullopt;
  uint64_t value = 0;
  for (size_t i = at; i < end; ++i) value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  at = end;
  return value;
}

bool expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

Moment systemNow() { return std::chrono::time_point_cast<TimeSpan>(std::chrono::system_clock::now()); }

int64_t packMoment(Moment moment) {
  const int64_t sinceEpoch = moment.time_since_epoch().count();
  // The clamp comes before the shift to year 1, so the addition cannot overflow and the ticks stay
  // within 0 to kLastTick, clear of the kind bits.
  const int64_t ticks = std::clamp(sinceEpoch, -kTicksTo1970, kLastTick - kTicksTo1970) + kTicksTo1970;
  return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalMark);
}

std::optional<Moment> unpackMoment(int64_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  // Both kind bits are compared, so a value with bit 62 set is refused as well as one without bit
  // 63.
  if ((bits & kKindBits) != kLocalMark) return std::nullopt;
  const auto ticks = static_cast<int64_t>(bits & kTickBits);
  if (ticks > kLastTick) return std::nullopt;
  return Moment(TimeSpan(ticks - kTicksTo1970));
}

std::string formatMoment(Moment moment) { return std::to_string(packMoment(moment)); }

std::optional<Moment> parseMoment(std::string_view text) {
  int64_t packed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, packed);
  // A number followed by anything else, even a space, is refused, as is one too large for 64 bits.
  if (error != std::errc() || stop != end) return std::nullopt;
  return unpackMoment(packed);
}

std::string formatDuration(TimeSpan duration) {
  const int64_t ticks = duration.count();
  const bool negative = ticks < 0;
  // The magnitude in unsigned ticks: the most negative span has no positive twin.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t days = magnitude / kTicksPerDay;
  const uint64_t inDay = magnitude % kTicksPerDay;
  const uint64_t seconds = inDay / kTicksPerSecond;
  const uint64_t fraction = inDay % kTicksPerSecond;
  std::string text = negative ? "-" : "";
  if (days > 0) text += fmt::format("{}.", days);
  // 93,784.5 seconds leave one day and 7,384 seconds, written as 1.02:03:04.5000000.
  text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (fraction > 0) text += fmt::format(".{:07}", fraction);
  return text;
}

std::optional<TimeSpan> parseDuration(std::string_view text) {
  constexpr uint64_t kMostDays = static_cast<uint64_t>(TimeSpan::max().count()) / kTicksPerDay;
  size_t at = 0;
  const bool negative = expect(text, at, '-');
  // Whole days come first when a full stop follows the leading digits.
  uint64_t days = 0;
  // `lead` only looks ahead: in "1.02:03:04" it stops at the full stop, so 1 is days; in
  // "00:00:07" it stops at a colon, and `at` still points to the hours.
  size_t lead = at;
  while (lead < text.size() && isDigit(text[lead])) ++lead;
  if (lead < text.size() && text[lead] == '.') {
    if (lead == at || lead - at > 19) return std::nullopt;  // 19 digits fit in 64 bits
    const auto d = digits(text, at, lead - at);
    if (!d || *d > kMostDays) return std::nullopt;
    days = *d;
    ++at;
  }
  const auto hours = digits(text, at, 2);
  if (!hours || !expect(text, at, ':')) return std::nullopt;
  const auto minutes = digits(text, at, 2);
  if (!minutes || !expect(text, at, ':')) return std::nullopt;
  const auto seconds = digits(text, at, 2);
  if (!seconds) return std::nullopt;
  uint64_t fraction = 0;
  if (expect(text, at, '.')) {
    // Exactly seven digits, so the number is already in ticks: .5000000 is 5,000,000.
    const auto f = digits(text, at, 7);
    if (!f) return std::nullopt;
    fraction = *f;
  }
  // Hours stop at 23 because whole days have their own field: 24:00:00 is refused and 1.00:00:00
  // accepted.
  if (at != text.size() || *hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;

  // days <= kMostDays keeps this sum inside 64 unsigned bits.
  const uint64_t magnitude =
      days * kTicksPerDay + ((*hours * 60 + *minutes) * 60 + *seconds) * kTicksPerSecond + fraction;
  // The negative side reaches one tick further: -10675199.02:48:05.4775808 is the smallest span,
  // while the same digits without the minus are refused.
  const uint64_t limit = static_cast<uint64_t>(TimeSpan::max().count()) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return TimeSpan(negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude));
}

int64_t wholeDays(TimeSpan duration) { return duration.count() / kDay.count(); }

TimeSpan saturatingAdd(TimeSpan a, TimeSpan b) {
  int64_t sum = 0;
  // Two spans overflow only when both have the same sign, so the sign of `b` alone tells which end
  // was passed.
  if (__builtin_add_overflow(a.count(), b.count(), &sum))
    return b.count() > 0 ? TimeSpan::max() : TimeSpan::min();
  return TimeSpan(sum);
}

Moment readMoment(const sky::Prefs& prefs, std::string_view key, Moment fallback) {
  // A missing key yields the formatted fallback, which is parsed like saved text and so causes no
  // warning.
  const std::string text = prefs.getString(key, formatMoment(fallback));
  if (const auto moment = parseMoment(text)) return *moment;
  sky::log::warn("Saved \"{}\" holds {}, which is not a moment; using {} instead", key, savedText(text),
                 formatMoment(fallback));
  return fallback;
}

TimeSpan readDuration(const sky::Prefs& prefs, std::string_view key, TimeSpan fallback) {
  const std::string text = prefs.getString(key, formatDuration(fallback));
  if (const auto duration = parseDuration(text)) return *duration;
  sky::log::warn("Saved \"{}\" holds {}, which is not a duration; using {} instead", key, savedText(text),
                 formatDuration(fallback));
  return fallback;
}

}  // namespace stored_time
