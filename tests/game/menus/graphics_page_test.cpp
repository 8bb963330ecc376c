// The settings' graphics page through its buttons: each tap steps its setting,
// the display takes it at once, the value shows, and only that setting is saved
// (so it survives a restart while a value the command line gave stays out).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "state/display_prefs.h"
#include "tests/game/menus/menu_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

class GraphicsPage : public MenuFixture {
 protected:
  void openPage() {
    asReturningPlayer();
    openMenu();
    tap(names::kSettingsButton);
    tap(names::kSettingsGraphicsButton);
    ASSERT_TRUE(shown(names::kGraphicsPage));
  }
};

TEST_F(GraphicsPage, OpensInPlaceOfTheSettingsShowingTheDisplay) {
  display.setMode({.quality = "high", .fullscreen = true, .width = 1920, .height = 1080, .frameCap = 0});
  openPage();
  EXPECT_FALSE(shown(names::kSettingsDialogue));
  EXPECT_EQ(textOf(names::kGraphicsQualityValue), "HIGH");
  EXPECT_EQ(textOf(names::kGraphicsDisplayValue), "FULL SCREEN");
  EXPECT_EQ(textOf(names::kGraphicsWindowSizeValue), "1920 x 1080");
  EXPECT_EQ(textOf(names::kGraphicsFrameCapValue), "UNLIMITED");
  EXPECT_EQ(textOf(names::kGraphicsVsyncValue), "ON");
  tap(names::kGraphicsBackButton);
  EXPECT_FALSE(shown(names::kGraphicsPage));
  EXPECT_TRUE(shown(names::kSettingsDialogue));
}

struct StepCase {
  const char* name;
  const char* button;
  const char* value;
  const char* shows;  // after one tap from the defaults
  const char* key;    // the one key it saves
  std::function<bool(const sky::DisplayMode&)> applied;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class GraphicsStep : public GraphicsPage, public testing::WithParamInterface<StepCase> {};

TEST_P(GraphicsStep, AppliesAtOnceAndSavesOnlyItsSetting) {
  const StepCase& c = GetParam();
  openPage();
  tap(c.button);
  EXPECT_EQ(textOf(c.value), c.shows);
  EXPECT_TRUE(c.applied(display.mode()));
  EXPECT_EQ(readDisplayMode(saved()), display.mode()) << "a restart starts with the changed display";
  for (const char* key : {DisplayPrefs::quality, DisplayPrefs::fullscreen, DisplayPrefs::windowWidth,
                          DisplayPrefs::frameCap, DisplayPrefs::vsync}) {
    const bool kept = saved().getString(key, "-") != "-" || saved().getInt(key, -7) != -7;
    EXPECT_EQ(kept, std::string(key) == c.key) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GraphicsStep,
    testing::Values(StepCase{"Quality", names::kGraphicsQualityButton, names::kGraphicsQualityValue, "HIGH",
                             DisplayPrefs::quality, [](const auto& m) { return m.quality == "high"; }},
                    StepCase{"FullScreen", names::kGraphicsDisplayButton, names::kGraphicsDisplayValue,
                             "FULL SCREEN", DisplayPrefs::fullscreen,
                             [](const auto& m) { return m.fullscreen; }},
                    StepCase{"WindowSize", names::kGraphicsWindowSizeButton, names::kGraphicsWindowSizeValue,
                             "1600 x 900", DisplayPrefs::windowWidth,
                             [](const auto& m) { return m.width == 1600 && m.height == 900; }},
                    StepCase{"FrameCap", names::kGraphicsFrameCapButton, names::kGraphicsFrameCapValue,
                             "120 FPS", DisplayPrefs::frameCap,
                             [](const auto& m) { return m.frameCap == 120; }},
                    StepCase{"Vsync", names::kGraphicsVsyncButton, names::kGraphicsVsyncValue, "OFF",
                             DisplayPrefs::vsync, [](const auto& m) { return !m.vsync; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsPage, TapsGoRoundTheChoices) {
  openPage();
  for (const char* shows : {"120 FPS", "UNLIMITED", "30 FPS", "60 FPS"}) {
    tap(names::kGraphicsFrameCapButton);
    EXPECT_EQ(textOf(names::kGraphicsFrameCapValue), shows);
  }
  for (const char* shows : {"HIGH", "LOW", "STANDARD"}) {
    tap(names::kGraphicsQualityButton);
    EXPECT_EQ(textOf(names::kGraphicsQualityValue), shows);
  }
}

// A size the list does not offer (given on the command line) steps to the list's first.
TEST_F(GraphicsPage, ASizeFromElsewhereStepsToTheFirstOffered) {
  display.setMode({.width = 800, .height = 600});
  openPage();
  EXPECT_EQ(textOf(names::kGraphicsWindowSizeValue), "800 x 600");
  tap(names::kGraphicsWindowSizeButton);
  EXPECT_EQ(textOf(names::kGraphicsWindowSizeValue), "1280 x 720");
}

// F11 switches full screen with the page open: the page shows it on the next frame.
TEST_F(GraphicsPage, FollowsTheDisplayChangedElsewhere) {
  openPage();
  sky::DisplayMode mode = display.mode();
  mode.fullscreen = true;
  display.setMode(mode);
  clock.frames(1);
  EXPECT_EQ(textOf(names::kGraphicsDisplayValue), "FULL SCREEN");
}

}  // namespace
}  // namespace skytest
