/*
 * Feeds command lines to parseOptions as lists of words and checks both what it returns and the
 * Options it fills in. Two tables drive most of it: refused lines must give exit code 2 and one
 * short error, accepted lines must give no exit code and then pass a check of their own. The
 * levels on offer are passed in beside the words, so one test can hand over a changed list in
 * which some missions are not built. Asking for help is tested apart, as it ends the run without
 * being an error.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/level_choices.h"

namespace skytest {
namespace {

// One command line that must be turned down. The name becomes part of the test's name, so it must
// be unique in the table and hold only letters, digits and underscores.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* says;  // a fragment of the one error line
};
// GoogleTest finds this by the type's namespace, so it has to stay beside the struct; a failure
// then prints the case's name and not the struct's bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

// The rows keep two kinds of refusal apart: text that is no number ('abc', '0x10', '+3') and a
// number that will not do. nan, inf and 1e400 count as the second kind. 1e-9 is above zero but far
// less than a frame. 18446744073709551616 is 2 to the 64th, one more than a 64-bit seed can hold.
// A flag standing where a value belongs is reported as a missing value, while -1 and -3 are read
// as values and refused for their range.
const Refused kRefused[] = {
    {"ViaMenusWithoutAutoplay", {"--level", "3", "--via-menus"}, "give --autoplay as well"},
    {"SecondsNaN", {"--headless", "--seconds", "nan"}, "out of range"},
    {"SecondsInfinite", {"--headless", "--seconds", "inf"}, "out of range"},
    {"SecondsHuge", {"--headless", "--seconds", "1e300"}, "1e300 is out of range"},
    {"SecondsBeyondDouble", {"--headless", "--seconds", "1e400"}, "out of range"},
    {"SecondsShorterThanAFrame", {"--headless", "--seconds", "1e-9"}, "out of range"},
    {"SecondsZero", {"--headless", "--seconds", "0"}, "out of range"},
    {"SecondsNegative", {"--headless", "--seconds", "-3"}, "out of range"},
    {"SecondsText", {"--headless", "--seconds", "abc"}, "'abc' is not a number"},
    {"SecondsHex", {"--headless", "--seconds", "0x10"}, "not a number"},
    {"SecondsFollowedByAFlag",
     {"--seconds", "--level", "3"},
     "--seconds needs a value, but was followed by the flag --level"},
    {"SecondsMissing", {"--headless", "--seconds"}, "--seconds"},
    {"LevelNegative", {"--level", "-1"}, "out of range"},
    {"LevelHex", {"--level", "0x11"}, "not a whole number"},
    {"LevelTooLarge", {"--level", "99999999999"}, "out of range"},
    {"LevelWithPlus", {"--level", "+3"}, "not a whole number"},
    {"LevelPastTheLast", {"--level", "22"}, "--level: 22 is out of range (0 to 21)"},
    {"LevelFarPastTheLast", {"--headless", "--level", "999"}, "--level: 999 is out of range (0 to 21)"},
    {"LevelInTheSandbox",
     {"--level", "3", "--scene", "Sandbox"},
     "--level starts a level of the GamePlay scene and cannot be used with --scene Sandbox"},
    {"AutoplayInTheSandbox",
     {"--headless", "--autoplay", "--level", "1", "--scene", "Sandbox"},
     "--scene Sandbox"},
    {"SceneEmpty", {"--scene", ""}, "--scene: the scene name is empty"},
    {"SceneUnknown",
     {"--scene", "sandbox"},
     "--scene: there is no scene 'sandbox' (Splash, ConsentScene, GamePlay, Sandbox or AdsStart)"},
    {"SeedNegative", {"--seed", "-1"}, "out of range"},
    {"SeedPastTheTop", {"--seed", "18446744073709551616"}, "out of range"},
    {"SeedFraction", {"--seed", "1.5"}, "not a whole number"},
    {"SeedEmpty", {"--seed", ""}, "not a whole number"},
    {"OneDashFlag", {"-headless"}, "-headless"},
    {"ShortHelpIsNoFlag", {"-h"}, "-h"},
    {"MisspeltFlag", {"--headles"}, "--headles"},
    {"StrayWord", {"fly"}, "fly"},
    {"PrefsEmpty", {"--prefs", ""}, "--prefs: the save file path is empty"},
    {"PrefsFollowedByAFlag",
     {"--prefs", "--headless"},
     "--prefs needs a value, but was followed by the flag --headless"},
    {"WindowZeroWide", {"--windowed", "0x720"}, "--windowed"},
    {"WindowHuge", {"--windowed", "99999999999x1"}, "--windowed"},
    {"WindowHalf", {"--windowed", "1280x"}, "--windowed"},
    {"WindowSigned", {"--windowed", "+1280x720"}, "--windowed"},
    {"FramesZero", {"--screenshot", "a.png", "--frames", "0"}, "out of range"},
    {"SecondsInAWindow", {"--seconds", "5"}, "--seconds sets how long a --headless or --autoplay run lasts"},
    {"AutoplayWithoutALevel", {"--headless", "--autoplay"}, "give --level N as well"},
    {"AutoplayAndFlyDemo", {"--autoplay", "--level", "1", "--fly-demo"}, "choose one"},
    {"FramesWithoutScreenshot", {"--frames", "5"}, "--frames counts the frames of a --screenshot run"},
    {"ScreenshotHeadless", {"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"},
    {"FullscreenHeadless", {"--fullscreen", "--headless"}, "cannot be used with --headless"},
    {"WindowSizeHeadless", {"--headless", "--windowed", "800x600"}, "cannot be used with --headless"},
    {"QualityUnknown", {"--quality", "ultra"}, "--quality: 'ultra' is not a quality (low, standard or high)"},
    {"QualityCapitalised", {"--quality", "High"}, "'High' is not a quality"},
    {"QualityEmpty", {"--quality", ""}, "'' is not a quality"},
    {"QualityFollowedByAFlag", {"--quality", "--level", "2"}, "--quality needs a value"},
    {"QualityHeadless", {"--headless", "--quality", "low"}, "--quality draws in a window and cannot be used"},
    {"FrameCapNotAChoice", {"--frame-cap", "45"}, "--frame-cap: 45 is not a choice (30, 60, 120 or 0"},
    {"FrameCapText", {"--frame-cap", "fast"}, "--frame-cap: 'fast' is not a whole number"},
    {"FrameCapHeadless",
     {"--headless", "--frame-cap", "30"},
     "--frame-cap draws in a window and cannot be used"},
};

class OptionsRefusedTest : public ::testing::TestWithParam<Refused> {};

// The fragment alone would let a rambling message through, so the error must also be a single line
// of under 160 characters.
TEST_P(OptionsRefusedTest, ExitsNonZeroWithOneClearLine) {
  Options options;
  const ParsedOptions parsed = parseOptions(GetParam().args, options, levelChoices());
  // An assertion and not an expectation, because the next line reads the code, which must be
  // there.
  ASSERT_TRUE(parsed.exitCode);
  EXPECT_EQ(*parsed.exitCode, 2);
  EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
  EXPECT_LT(parsed.error.size(), 160u) << parsed.error;
  // A refusal gives its one line and does not add the help text.
  EXPECT_TRUE(parsed.usage.empty());
}

// Names each test after its row instead of a number, so one case can be run or found by name.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Every level is built today; a level whose mission is still to come is refused as its card is,
// started straight away or reached through the menus. Two of the game's cards are taken as not
// built yet.
TEST(OptionsToCome, ALevelStillToComeIsRefusedWithTheLevelsToPlay) {
  // The list is the test's own copy, so the two levels are missing here only. The index is the
  // level's number: entry 11 is the level that --level 11 asks for.
  std::vector<LevelChoice> levels = levelChoices();
  levels[11].built = false;
  // Both levels are taken out for the sake of the first message too, which lists what is left in
  // runs: 0 to 10, 12 to 15 and 17 to 21.
  levels[16].built = false;
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--level", "11"},
       "--level 11 (PARK BRAWL) is still to come: its mission is not built yet (levels to play: 0 to 10, "
       "12 to 15 and 17 to 21)"},
      {{"--headless", "--autoplay", "--level", "16"}, "--level 16 (MARKET SPREE) is still to come"},
      {{"--headless", "--autoplay", "--via-menus", "--level", "11"},
       "--level 11 (PARK BRAWL) is still to come"},
  };
  // The cases ask for a level directly, with autoplay and through the menus, as each way in must
  // be refused alike.
  for (const auto& c : cases) {
    // Made anew for each case, so nothing set by one command line carries over to the next.
    Options options;
    const ParsedOptions parsed = parseOptions(c.args, options, levels);
    // A failure here ends the whole test, so the cases after it do not run; the fragment printed
    // tells which one it was.
    ASSERT_TRUE(parsed.exitCode) << c.says;
    EXPECT_EQ(*parsed.exitCode, 2);
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
  }
}

// One command line that must be taken. The check is a function because each row looks at different
// fields, and some compare with constants of the game.
struct Accepted {
  const char* name;
  std::vector<std::string> args;
  std::function<void(const Options&)> check;
};
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

// A row states only what its flags should change, as the test itself checks what holds for them
// all. Numbers are read as decimal in spite of leading zeros: 008 is 8 and 010 is 10, where octal
// would refuse the first and make 8 of the second. Headless time is counted at 60 frames a second:
// 10000000 seconds are 600000000 frames, and 0.01 seconds, 0.6 of a frame, still count as 1.
const Accepted kAccepted[] = {
    {"Defaults",
     {},
     [](const Options& o) {
       EXPECT_EQ(o.scene, "Splash");
       EXPECT_FALSE(o.level);  // on to the main menu
       // At 60 frames a second this is a default of 12 seconds.
       EXPECT_EQ(o.headlessFrames(), 720);
     }},
    {"ScreenshotsShowTheSandbox",
     {"--screenshot", "a.png"},
     [](const Options& o) {
       // Without --scene, a screenshot run moves the default from the Splash to the Sandbox.
       EXPECT_EQ(o.scene, "Sandbox");
       EXPECT_FALSE(o.level);
     }},
    {"TheSandboxByName", {"--scene", "Sandbox"}, [](const Options& o) { EXPECT_FALSE(o.level); }},
    {"HeadlessStartsOnTheSplash", {"--headless"}, [](const Options& o) { EXPECT_EQ(o.scene, "Splash"); }},
    {"ALevelSkipsTheSplash", {"--level", "3"}, [](const Options& o) { EXPECT_EQ(o.scene, "GamePlay"); }},
    {"TheWalkThroughTheMenusStartsOnTheSplash",
     {"--level", "3", "--autoplay", "--via-menus"},
     [](const Options& o) { EXPECT_EQ(o.scene, "Splash"); }},
    {"LevelIsDecimal", {"--level", "008"}, [](const Options& o) { EXPECT_EQ(o.level, 8); }},
    {"TheTutorial", {"--level", "0"}, [](const Options& o) { EXPECT_EQ(o.level, 0); }},
    {"LevelInTheGame",
     {"--level", "1", "--scene", "GamePlay"},
     [](const Options& o) { EXPECT_EQ(o.level, 1); }},
    {"SeedIsDecimal", {"--seed", "010"}, [](const Options& o) { EXPECT_EQ(o.seed, 10u); }},
    {"SeedAtTheTop",
     {"--seed", "18446744073709551615"},
     [](const Options& o) { EXPECT_EQ(o.seed, std::numeric_limits<uint64_t>::max()); }},
    {"SecondsOfOneFrame",
     {"--headless", "--seconds", "0.01"},
     [](const Options& o) { EXPECT_EQ(o.headlessFrames(), 1); }},
    {"SecondsLongest",
     {"--headless", "--seconds", "10000000"},
     [](const Options& o) { EXPECT_EQ(o.headlessFrames(), 600000000); }},
    {"SecondsWithEquals",
     {"--headless", "--seconds=2.5"},
     [](const Options& o) { EXPECT_EQ(o.seconds, 2.5); }},
    {"WindowSize",
     {"--windowed", "800x600"},
     [](const Options& o) {
       EXPECT_EQ(o.windowWidth, 800);
       EXPECT_EQ(o.windowHeight, 600);
     }},
    {"Screenshot",
     {"--screenshot", "a.png", "--frames", "5"},
     [](const Options& o) {
       EXPECT_EQ(o.screenshotPath, "a.png");
       EXPECT_EQ(o.frames, 5);
     }},
    {"AutoplayHeadless",
     {"--headless", "--level", "3", "--autoplay", "--seed", "7"},
     [](const Options& o) {
       EXPECT_TRUE(o.autoplay);
       EXPECT_EQ(o.scene, "GamePlay");
       // Autoplay has a default length of its own, which takes the place of the headless one when
       // --seconds is not given.
       EXPECT_EQ(o.seconds, Options::kAutoplaySeconds);  // a level, not the headless default
       EXPECT_EQ(o.seed, 7u);
     }},
    {"AutoplayInAWindowLastsItsSeconds",
     {"--autoplay", "--level", "8", "--seconds", "90"},
     [](const Options& o) {
       // With no --headless, autoplay runs in a window, and --seconds is allowed there; the table
       // of refusals turns it down for a window without autoplay.
       EXPECT_TRUE(o.windowed());
       EXPECT_EQ(o.scene, "GamePlay");
       EXPECT_EQ(o.seconds, 90);
     }},
    {"AutoplayPhotographed",
     {"--autoplay", "--level", "3", "--screenshot", "play.png", "--frames", "2000"},
     [](const Options& o) {
       EXPECT_TRUE(o.autoplay);
       // The name and the 2000 frames must both survive beside --autoplay, which has its own idea
       // of how long a run lasts.
       EXPECT_EQ(o.screenshotPath, "play.png");
       EXPECT_EQ(o.frames, 2000);
     }},
    {"DisplayFlagsMarkedAsGiven",
     {"--quality", "high", "--windowed", "800x600", "--frame-cap", "0"},
     [](const Options& o) {
       // The two marks tell a value that was asked for from a default that happens to be the same;
       // the next row checks that they stay off when no flag is given.
       EXPECT_TRUE(o.qualityGiven);
       EXPECT_TRUE(o.windowSizeGiven);
       // 0 is one of the choices for the cap, along with 30, 60 and 120, and has to come through
       // as given.
       EXPECT_EQ(o.frameCap, 0);
     }},
    {"DisplayFlagsNotGiven",
     {},
     [](const Options& o) {
       EXPECT_FALSE(o.qualityGiven);
       EXPECT_FALSE(o.windowSizeGiven);
       EXPECT_FALSE(o.frameCap);
     }},
    {"QualityStandardByDefault",
     {},
     [](const Options& o) {
       // The name and the settings are separate fields, so both are checked: they have to describe
       // the same quality.
       EXPECT_EQ(o.qualityName, "standard");
       EXPECT_EQ(o.quality.antialiasing, sky::RenderQuality::standard().antialiasing);
     }},
    {"QualityLow",
     {"--quality", "low", "--screenshot", "a.png"},
     [](const Options& o) {
       EXPECT_FALSE(o.quality.shadows);
       EXPECT_EQ(o.quality.antialiasing, sky::RenderQuality::Antialiasing::None);
     }},
    {"QualityHigh",
     {"--level", "3", "--quality=high"},
     [](const Options& o) { EXPECT_EQ(o.quality.antialiasing, sky::RenderQuality::Antialiasing::Msaa4); }},
    {"PrefsNamedLikeSqliteSpecials",
     {"--prefs", ":memory:"},
     [](const Options& o) { EXPECT_EQ(o.prefsPath, ":memory:"); }},
};

class OptionsAcceptedTest : public ::testing::TestWithParam<Accepted> {};

// Checks first what must hold whatever the flags were, then what the row itself expects.
TEST_P(OptionsAcceptedTest, LeavesValuesARunCanUse) {
  Options options;
  const ParsedOptions parsed = parseOptions(GetParam().args, options, levelChoices());
  // Stops before the options are looked at, since those of a refused line mean nothing; the error
  // printed says why it was refused.
  ASSERT_FALSE(parsed.exitCode) << parsed.error;
  EXPECT_TRUE(parsed.error.empty());
  // Holds for rows that never mention --seconds as well, so the defaults are covered: the time is
  // an ordinary number and comes to at least one frame.
  EXPECT_TRUE(std::isfinite(options.seconds));
  EXPECT_GE(options.headlessFrames(), 1);
  GetParam().check(options);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsAcceptedTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// An exit code that is present means the run ends here, not that it failed. A caller has to ask
// whether there is one and not whether it is zero, or --help would go on to start the game.
TEST(Options, HelpPrintsUsageAndExitsZero) {
  Options options;
  const ParsedOptions parsed = parseOptions({"--help"}, options, levelChoices());
  ASSERT_TRUE(parsed.exitCode);
  EXPECT_EQ(*parsed.exitCode, 0);
  // The help text comes back in its own field, apart from the error, which stays empty.
  EXPECT_NE(parsed.usage.find("--headless"), std::string::npos);
  EXPECT_TRUE(parsed.error.empty());
}

}  // namespace
}  // namespace skytest
