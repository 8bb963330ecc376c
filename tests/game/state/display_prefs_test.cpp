// The saved display settings: each survives a restart on its own key, and a
// damaged value reads as its default with one warning naming its key.

#include "state/display_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace skytest {
namespace {

namespace fs = std::filesystem;

// The two scopes stand for two runs of the game: the first store is closed before the second opens
// the same file, so the values compared at the end must have come from disk.
TEST(DisplayPrefs, EverySettingSurvivesARestart) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("skyguard_display_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.db";
  const sky::DisplayMode chosen{
      .quality = "high", .fullscreen = true, .width = 2560, .height = 1080, .frameCap = 0, .vsync = false};
  {
    std::unique_ptr<sky::Prefs> prefs = sky::Prefs::open(file).prefs;
    ASSERT_TRUE(prefs);
    EXPECT_EQ(readDisplayMode(*prefs), sky::DisplayMode{}) << "a new save reads as the defaults";
    // Each call takes the whole mode but stores only its own part, so all five are needed; width
    // and height go together through saveWindowSize().
    saveQuality(*prefs, chosen);
    saveFullscreen(*prefs, chosen);
    saveWindowSize(*prefs, chosen);
    saveFrameCap(*prefs, chosen);
    saveVsync(*prefs, chosen);
  }
  {
    std::unique_ptr<sky::Prefs> prefs = sky::Prefs::open(file).prefs;
    ASSERT_TRUE(prefs);
    EXPECT_EQ(readDisplayMode(*prefs), chosen);
  }
  fs::remove_all(folder);
}

TEST(DisplayPrefs, SavingOneSettingWritesNoOther) {
  auto prefs = sky::Prefs::inMemory();
  // The mode also carries the quality "low", which must not reach the store when only the frame
  // cap is saved.
  sky::DisplayMode mode{.quality = "low", .frameCap = 120};
  saveFrameCap(*prefs, mode);
  const sky::DisplayMode read = readDisplayMode(*prefs);
  EXPECT_EQ(read.frameCap, 120);
  EXPECT_EQ(read.quality, "standard");
  // The fallbacks here are values that no setting has, so they tell a key that was never written
  // from one written with its default.
  EXPECT_EQ(prefs->getString(DisplayPrefs::quality, "unsaved"), "unsaved");
  EXPECT_EQ(prefs->getInt(DisplayPrefs::vsync, -1), -1);
}

// One broken key per case. The damage function writes the bad value straight into the store, past
// the save functions, and key is the name that the warning has to quote.
struct DamageCase {
  const char* name;
  const char* key;
  std::function<void(sky::Prefs&)> damage;
};
// gtest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedDisplayValue : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDisplayValue, ReadsAsItsDefaultWithOneWarning) {
  const DamageCase& c = GetParam();
  auto prefs = sky::Prefs::inMemory();
  c.damage(*prefs);
  sky::log::LogCapture log;
  // Compared as a whole, so the damaged field must fall back and the untouched ones must stay at
  // their defaults.
  EXPECT_EQ(readDisplayMode(*prefs), sky::DisplayMode{});
  // The quotes keep a key from matching inside a longer one.
  EXPECT_EQ(log.count(std::string("\"") + c.key + "\"", sky::log::Level::Warn), 1);
  EXPECT_EQ(log.count("Saved", sky::log::Level::Warn), 1) << "only the damaged key warns";
}

// Numbers are tried on both sides of what is allowed: a width of 0 and a height of 100000, flags
// of 2 and -1, frame caps of 45 and -60.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDisplayValue,
    testing::Values(DamageCase{"QualityWithNoName", DisplayPrefs::quality,
                               [](sky::Prefs& p) { p.setString(DisplayPrefs::quality, "ultra"); }},
                    DamageCase{"FullScreenNotAFlag", DisplayPrefs::fullscreen,
                               [](sky::Prefs& p) { p.setInt(DisplayPrefs::fullscreen, 2); }},
                    DamageCase{"WidthTooSmall", DisplayPrefs::windowWidth,
                               [](sky::Prefs& p) { p.setInt(DisplayPrefs::windowWidth, 0); }},
                    DamageCase{"HeightTooLarge", DisplayPrefs::windowHeight,
                               [](sky::Prefs& p) { p.setInt(DisplayPrefs::windowHeight, 100000); }},
                    DamageCase{"FrameCapNotAChoice", DisplayPrefs::frameCap,
                               [](sky::Prefs& p) { p.setInt(DisplayPrefs::frameCap, 45); }},
                    DamageCase{"FrameCapNegative", DisplayPrefs::frameCap,
                               [](sky::Prefs& p) { p.setInt(DisplayPrefs::frameCap, -60); }},
                    DamageCase{"VsyncNotAFlag", DisplayPrefs::vsync,
                               [](sky::Prefs& p) { p.setInt(DisplayPrefs::vsync, -1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
