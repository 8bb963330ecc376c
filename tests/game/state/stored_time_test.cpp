/*
 * Tests the text forms in which moments and durations are saved, the first as one decimal number,
 * the second as a clock time with optional days and fraction. Tables check writing and reading
 * against fixed texts, and further tables hold damaged texts that the parsers must refuse. The
 * last tests go through the preference readers, which turn a refusal into the caller's default and
 * a warning. Good and damaged rows meet at the upper limits, so moving such a limit by one tick
 * fails on one side.
 */
#include "state/stored_time.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace skytest {
namespace {

using namespace std::chrono;
using stored_time::Moment;

// One tick is 100 ns, the last of the seven digits in a saved fraction.
constexpr TimeSpan kTick{1};

// Gives midnight of the day plus the time, with no time zone applied. The time may be a whole day,
// which is how the last moment of the calendar is reached: 9999-12-31 plus one day minus one tick.
Moment at(year_month_day day, TimeSpan time = TimeSpan::zero()) { return Moment(sys_days(day)) + time; }

// Saved moments: the negative decimal of the ticks since 0001-01-01 with bit 63 set.
struct MomentCase {
  const char* name;
  Moment moment;
  const char* text;
};

class MomentForm : public testing::TestWithParam<MomentCase> {};

TEST_P(MomentForm, WritesTheSavedTextAndReadsItBack) {
  const MomentCase& c = GetParam();
  // The fixed text catches an error made alike in writing and reading, which a round trip alone
  // would let pass.
  EXPECT_EQ(stored_time::formatMoment(c.moment), c.text);
  const auto back = stored_time::parseMoment(c.text);
  // Ends the test when parsing failed, since the next line dereferences the optional.
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c.moment);
  EXPECT_EQ(stored_time::unpackMoment(stored_time::packMoment(c.moment)), c.moment);
}

// With bit 63 set, the signed number is the lowest 64-bit integer plus the ticks. The first moment
// is therefore -9223372036854775808 itself, and the Unix epoch, 621355968000000000 ticks later, is
// -8602016068854775808. Later moments give larger numbers, so one tick after midnight turns a
// final 808 into 807.
INSTANTIATE_TEST_SUITE_P(
    Table, MomentForm,
    testing::Values(MomentCase{"FirstTick", at(year(1) / 1 / 1), "-9223372036854775808"},
                    MomentCase{"UnixEpoch", at(year(1970) / 1 / 1), "-8602016068854775808"},
                    MomentCase{"ChristmasEve2026", at(year(2026) / 12 / 24, hours(2) + minutes(17)),
                               "-8584035282654775808"},
                    MomentCase{"OneTickIn", at(year(2000) / 1 / 1) + kTick, "-8592549220854775807"},
                    MomentCase{"LastTick", at(year(9999) / 12 / 31, days(1)) - kTick,
                               "-6067993060854775809"}),
    [](const testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

// Saved durations: [-][d.]hh:mm:ss[.fffffff].
struct DurationCase {
  const char* name;
  TimeSpan duration;
  const char* text;
};

class DurationForm : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationForm, WritesTheSavedTextAndReadsItBack) {
  const DurationCase& c = GetParam();
  EXPECT_EQ(stored_time::formatDuration(c.duration), c.text);
  const auto back = stored_time::parseDuration(c.text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c.duration);
}

// Days and fraction are written only when they are not zero, and the fraction then has all seven
// digits: 4500 ms after 1 day, 2 hours and 3 minutes gives 1.02:03:04.5000000. A single minus sign
// covers the whole text, and the parts after it are plain magnitudes. The most negative value is
// one tick larger in magnitude than the longest, 808 against 807 at the end, so it cannot be
// negated within 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationForm,
    testing::Values(DurationCase{"Zero", TimeSpan::zero(), "00:00:00"},
                    DurationCase{"SevenSeconds", seconds(7), "00:00:07"},
                    DurationCase{"DaysAndAFraction", days(1) + hours(2) + minutes(3) + milliseconds(4500),
                                 "1.02:03:04.5000000"},
                    DurationCase{"OneTick", kTick, "00:00:00.0000001"},
                    DurationCase{"JustUnderADay", hours(23) + minutes(59), "23:59:00"},
                    DurationCase{"NegativeWithoutDays", -(minutes(1) + seconds(30)), "-00:01:30"},
                    DurationCase{"NegativeWithDays", -(days(3) + hours(4) + milliseconds(250)),
                                 "-3.04:00:00.2500000"},
                    DurationCase{"Longest", TimeSpan::max(), "10675199.02:48:05.4775807"},
                    DurationCase{"MostNegative", TimeSpan::min(), "-10675199.02:48:05.4775808"}),
    [](const testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

TEST(DurationDays, WholeDaysRoundTowardZero) {
  EXPECT_EQ(stored_time::wholeDays(days(1) - kTick), 0);
  EXPECT_EQ(stored_time::wholeDays(days(1)), 1);
  EXPECT_EQ(stored_time::wholeDays(days(2) + hours(23)), 2);
  // Minus one and a half days gives -1, where rounding down would give -2.
  EXPECT_EQ(stored_time::wholeDays(-(days(1) + hours(12))), -1);
  EXPECT_EQ(stored_time::wholeDays(-hours(23)), 0);
}

TEST(MomentRange, MomentsBeyondTheCalendarArePackedAsItsEnds) {
  const Moment first = at(year(1) / 1 / 1);
  const Moment last = at(year(9999) / 12 / 31, days(1)) - kTick;
  EXPECT_EQ(stored_time::unpackMoment(stored_time::packMoment(first - days(1))), first);
  // TimeSpan::max() after 1970 lies some 29,000 years ahead, far beyond the year 9999, so the last
  // tick of the calendar comes back.
  EXPECT_EQ(stored_time::unpackMoment(stored_time::packMoment(Moment(TimeSpan::max()))), last);
}

// Damaged saved text: refused, so the reader falls back to its default.
struct DamagedCase {
  const char* name;
  const char* text;
};

// googletest ties a table to a fixture class, so each of the two parsers needs its own, although
// both use the same kind of row.
class DamagedMoment : public testing::TestWithParam<DamagedCase> {};
class DamagedDuration : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMoment, IsRefused) { EXPECT_FALSE(stored_time::parseMoment(GetParam().text).has_value()); }
TEST_P(DamagedDuration, IsRefused) { EXPECT_FALSE(stored_time::parseDuration(GetParam().text).has_value()); }

std::string damagedName(const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; }

// Three kinds of damage: text that is not one number from end to end, a number too large for 64
// bits, and a number that fits but is no saved moment. "0" is of the last kind, because bit 63 is
// clear; the first moment is not saved as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedMoment,
    testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Words", "yesterday"},
                    DamagedCase{"TrailingJunk", "-8584421440854775808x"},
                    DamagedCase{"LeadingSpace", " -8584421440854775808"},
                    DamagedCase{"TrailingSpace", "-8584421440854775808 "},
                    DamagedCase{"Fraction", "-8584421440854775808.5"},
                    DamagedCase{"Beyond64Bits", "-92233720368547758080"},
                    DamagedCase{"NotLocalClock", "638709000000000000"},   // bit 63 clear
                    DamagedCase{"BothKindBits", "-4611686018427387899"},  // bits 62 and 63 set
                    DamagedCase{"PastYear9999", "-6067993060854775808"},  // one tick past the last
                    DamagedCase{"Zero", "0"}),
    damagedName);

// Hours, minutes and seconds need two digits each and stop at 23, 59 and 59; a fraction needs
// exactly seven digits. The limit depends on the sign: the fraction 4775808 is refused without a
// minus sign and is the last one accepted with it. The day count of twenty nines is too large for
// a 64-bit integer even before it is turned into ticks.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDuration,
    testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Words", "a day"}, DamagedCase{"BareNumber", "7"},
                    DamagedCase{"OneDigitHours", "1:02:03"}, DamagedCase{"NoSeconds", "01:02"},
                    DamagedCase{"Hours24", "24:00:00"}, DamagedCase{"Minutes60", "00:60:00"},
                    DamagedCase{"Seconds60", "00:00:60"}, DamagedCase{"ShortFraction", "00:00:07.5"},
                    DamagedCase{"LongFraction", "00:00:07.50000000"}, DamagedCase{"EmptyDays", ".02:03:04"},
                    DamagedCase{"TrailingJunk", "00:00:07 junk"}, DamagedCase{"LeadingSpace", " 00:00:07"},
                    DamagedCase{"PlusSign", "+00:00:07"}, DamagedCase{"DoubleMinus", "--00:00:07"},
                    DamagedCase{"PastTheLongest", "10675199.02:48:05.4775808"},
                    DamagedCase{"FarPastTheLongest", "99999999999999999999.00:00:00"},
                    DamagedCase{"PastTheMostNegative", "-10675199.02:48:05.4775809"}),
    damagedName);

TEST(SavedTimeReaders, AMissingKeyReadsAsTheDefaultWithoutAWarning) {
  auto prefs = sky::Prefs::inMemory();
  sky::log::LogCapture log;
  const Moment now = at(year(2026) / 12 / 24);
  EXPECT_EQ(stored_time::readMoment(*prefs, "sysString", now), now);
  EXPECT_EQ(stored_time::readDuration(*prefs, "differnce", minutes(5)), minutes(5));
  EXPECT_EQ(log.count("", sky::log::Level::Warn), 0);
}

TEST(SavedTimeReaders, ADamagedValueReadsAsTheDefaultWithOneWarningAndStaysSaved) {
  auto prefs = sky::Prefs::inMemory();
  prefs->setString("sysString", "-12x");
  // This text lacks its seconds, and the moment above has a letter after the number, so both
  // parsers refuse and the readers use the defaults passed in.
  prefs->setString("differnce", "1.02:03");
  sky::log::LogCapture log;
  const Moment now = at(year(2026) / 12 / 24);
  EXPECT_EQ(stored_time::readMoment(*prefs, "sysString", now), now);
  EXPECT_EQ(stored_time::readDuration(*prefs, "differnce", seconds(3)), seconds(3));
  EXPECT_EQ(log.count("", sky::log::Level::Warn), 2);
  EXPECT_TRUE(log.contains("sysString"));
  EXPECT_TRUE(log.contains("differnce"));
  // Reading does not write: the player's save is left as it was until the game saves again.
  EXPECT_EQ(prefs->getString("sysString", ""), "-12x");
}

}  // namespace
}  // namespace skytest
