/*
 * Checks the readers that keep an odd saved number out of the game: readVolume answers with a
 * value from 0 to 1, readIntWithin with one between two given bounds. A value out of range is
 * replaced in the result and reported with one warning, and a missing key gives the default in
 * silence.
 */
#include "state/saved_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace skytest {
namespace {

struct VolumeCase {
  const char* name;
  std::optional<float> stored;  // empty: never written
  float reads;
  bool warns;
};

class SavedVolume : public testing::TestWithParam<VolumeCase> {};

TEST_P(SavedVolume, ReadsWithinZeroToOne) {
  const VolumeCase& c = GetParam();
  auto prefs = sky::Prefs::inMemory();
  if (c.stored) prefs->setFloat("musicValue", *c.stored);
  sky::log::LogCapture log;
  // The default of 0.4 answers for a missing key and also for NaN, which has no nearest bound; 1.5
  // and infinity become 1, and -0.2 becomes 0.
  EXPECT_FLOAT_EQ(readVolume(*prefs, "musicValue", 0.4f), c.reads);
  // Searching for the quoted key makes sure the warning names the value concerned. The bounds 0
  // and 1 are in range and log nothing.
  EXPECT_EQ(log.count("\"musicValue\"", sky::log::Level::Warn), c.warns ? 1 : 0);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, SavedVolume,
    testing::Values(VolumeCase{"Missing", {}, 0.4f, false}, VolumeCase{"InRange", 0.25f, 0.25f, false},
                    VolumeCase{"Silent", 0.0f, 0.0f, false}, VolumeCase{"Full", 1.0f, 1.0f, false},
                    VolumeCase{"AboveOne", 1.5f, 1.0f, true}, VolumeCase{"Negative", -0.2f, 0.0f, true},
                    VolumeCase{"Infinite", kInf, 1.0f, true},
                    VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.4f, true}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

TEST(SavedInt, OutOfRangeReadsAsTheNearestBoundWithOneLine) {
  auto prefs = sky::Prefs::inMemory();
  prefs->setInt("LevelsUnlocked", 40);
  sky::log::LogCapture log;
  EXPECT_EQ(readIntWithin(*prefs, "LevelsUnlocked", 0, 0, 10), 10);
  EXPECT_EQ(readIntWithin(*prefs, "coins", 7, 0, 100), 7);  // missing: the default, quietly
  EXPECT_EQ(log.count("Saved", sky::log::Level::Warn), 1);
  EXPECT_TRUE(log.contains("\"LevelsUnlocked\" is 40, outside 0 to 10; using 10"));
  // The raw value is still 40 although 10 was returned: the reader does not write its correction
  // back.
  EXPECT_EQ(prefs->getInt("LevelsUnlocked", 0), 40);
}

}  // namespace
}  // namespace skytest
