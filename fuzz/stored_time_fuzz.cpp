// The daily award's saved moment and duration: any text either reads as nothing or as a value
// whose own text reads back the same, and every value the game can hold is written in a form
// that reads back exactly.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "state/stored_time.h"

namespace {

using skyfuzz::broken;
using stored_time::Moment;

int64_t int64At(const uint8_t* data, size_t size, size_t at) {
  uint64_t v = 0;
  for (size_t i = at; i < at + 8; ++i) v = v << 8 | (i < size ? data[i] : 0);
  return static_cast<int64_t>(v);
}

void textReadsBackTheSame(std::string_view text) {
  if (const auto duration = stored_time::parseDuration(text)) {
    if (stored_time::parseDuration(stored_time::formatDuration(*duration)) != duration)
      broken("a duration read from text does not read back from its own text");
  }
  if (const auto moment = stored_time::parseMoment(text)) {
    if (stored_time::parseMoment(stored_time::formatMoment(*moment)) != moment)
      broken("a moment read from text does not read back from its own text");
  }
}

void valuesReadBackExactly(int64_t a, int64_t b) {
  const TimeSpan span(a);
  if (stored_time::parseDuration(stored_time::formatDuration(span)) != span)
    broken("a duration does not read back from its text");
  if (stored_time::wholeDays(span) != a / stored_time::kDay.count())
    broken("whole days not rounded toward zero");

  __int128 exact = static_cast<__int128>(a) + b;
  exact = std::max<__int128>(exact, TimeSpan::min().count());
  exact = std::min<__int128>(exact, TimeSpan::max().count());
  if (stored_time::saturatingAdd(span, TimeSpan(b)).count() != static_cast<int64_t>(exact))
    broken("a sum of durations neither exact nor held at the end of the range");

  // A packed moment packs back the same; any moment reads back, held within the years 1 to 9999.
  if (const auto unpacked = stored_time::unpackMoment(a)) {
    if (stored_time::packMoment(*unpacked) != a) broken("a packed moment does not pack back the same");
    if (stored_time::parseMoment(stored_time::formatMoment(*unpacked)) != unpacked)
      broken("a moment does not read back from its text");
  }
  using namespace std::chrono;
  const Moment first{sys_days(year(1) / 1 / 1)};
  const Moment last = Moment{sys_days(year(9999) / 12 / 31)} + days(1) - TimeSpan(1);
  const Moment moment{span};
  if (stored_time::unpackMoment(stored_time::packMoment(moment)) != std::clamp(moment, first, last))
    broken("a moment does not read back, or is not held at the nearest end of the range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256) return 0;
  skyfuzz::quietLog();
  textReadsBackTheSame(std::string_view(reinterpret_cast<const char*>(data), size));
  valuesReadBackExactly(int64At(data, size, 0), int64At(data, size, 8));
  return 0;
}
