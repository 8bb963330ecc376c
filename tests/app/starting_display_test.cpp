// The display a windowed run starts with: the saved settings, with the command
// line's for this run in their place, and the save left as it was.

#include "app/starting_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "state/display_prefs.h"

namespace skytest {
namespace {

struct StartCase {
  const char* name;
  std::vector<std::string> args;
  // Each case brings its own expectations, since each looks at different fields of the mode.
  std::function<void(const sky::DisplayMode&)> check;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// The player's save: low quality, full screen at 1600 x 900, capped at 30, no vsync.
sky::DisplayMode savedMode() {
  // Full screen is chosen on purpose: an empty store reads as windowed, as the last test shows, so
  // a save that was not read would be noticed.
  return {.quality = "low", .fullscreen = true, .width = 1600, .height = 900, .frameCap = 30, .vsync = false};
}

class StartingDisplay : public testing::TestWithParam<StartCase> {};

TEST_P(StartingDisplay, FlagsWinForTheRunAndLeaveTheSaveAlone) {
  const StartCase& c = GetParam();
  // Kept in memory, so no case touches a real save or sees what another case stored.
  auto prefs = sky::Prefs::inMemory();
  const sky::DisplayMode saved = savedMode();
  // Each call stores its own part of the mode. All five are needed for the comparison of the whole
  // mode at the end to hold.
  saveQuality(*prefs, saved);
  saveFullscreen(*prefs, saved);
  saveWindowSize(*prefs, saved);
  saveFrameCap(*prefs, saved);
  saveVsync(*prefs, saved);
  Options options;
  // The flags must parse before they are used. Otherwise the check would judge options that were
  // never filled in.
  ASSERT_FALSE(parseOptions(c.args, options, {}).exitCode);
  c.check(startingDisplay(options, *prefs));
  // Read back from the store after the flags were applied and compared as a whole, so a flag that
  // leaked into any saved field fails here.
  EXPECT_EQ(readDisplayMode(*prefs), saved);
}

INSTANTIATE_TEST_SUITE_P(Table, StartingDisplay,
                         testing::Values(StartCase{"NoFlagsTheSave",
                                                   {},
                                                   [](const sky::DisplayMode& m) {
                                                     EXPECT_EQ(m, savedMode());
                                                   }},
                                         StartCase{"Quality",
                                                   {"--quality", "high"},
                                                   [](const sky::DisplayMode& m) {
                                                     EXPECT_EQ(m.quality, "high");
                                                     // Not named on the command line, so it must still
                                                     // come from the save: a flag replaces its own
                                                     // setting and nothing else.
                                                     EXPECT_TRUE(m.fullscreen);
                                                   }},
                                         StartCase{"WindowedSizeLeavesFullScreen",
                                                   {"--windowed", "800x600"},
                                                   [](const sky::DisplayMode& m) {
                                                     // One flag changes three fields here: full screen
                                                     // goes off, and 1600 x 900 becomes 800 x 600. The
                                                     // quality stays as saved.
                                                     EXPECT_FALSE(m.fullscreen);
                                                     EXPECT_EQ(m.width, 800);
                                                     EXPECT_EQ(m.height, 600);
                                                     EXPECT_EQ(m.quality, "low");
                                                   }},
                                         StartCase{"FrameCap",
                                                   {"--frame-cap", "120"},
                                                   [](const sky::DisplayMode& m) {
                                                     // The saved cap of 30 gives way to 120, while vsync
                                                     // keeps its saved value.
                                                     EXPECT_EQ(m.frameCap, 120);
                                                     EXPECT_FALSE(m.vsync);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is saved first, so the store gives its defaults. The plain TEST can share the name with
// the table above because that suite is registered with the prefix "Table/".
TEST(StartingDisplay, FullScreenFlagOverASavedWindow) {
  auto prefs = sky::Prefs::inMemory();
  Options options;
  ASSERT_FALSE(parseOptions({"--fullscreen"}, options, {}).exitCode);
  EXPECT_TRUE(startingDisplay(options, *prefs).fullscreen);
  EXPECT_FALSE(readDisplayMode(*prefs).fullscreen);
}

}  // namespace
}  // namespace skytest
