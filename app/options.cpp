/*
 * Turns the command line into an Options a run can use, or into a usage text or one error line
 * with an exit code. CLI11 sorts the words into flags and strings; the readers in the unnamed
 * namespace then make numbers of the strings and word the errors. Leftover words are refused next,
 * then combinations of flags, and last the default scene is chosen, relying on those checks. The
 * first problem ends the parsing with options perhaps partly filled, so callers must look at
 * exitCode first.
 */
#include "app/options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string_view>
#include <system_error>

#include "state/scene_names.h"

namespace {

// A value that is really the next flag: "--seconds --level 3" gave --seconds no value.
bool looksLikeAFlag(const std::string& text) {
  // A dash before a digit or a point starts a negative number, so -5 and -.5 go on to the number
  // readers, which word their own error. A lone dash and an empty text are not flags either.
  return text.size() > 1 && text[0] == '-' && !(text[1] >= '0' && text[1] <= '9') && text[1] != '.';
}

// True, with the message in `error`, when `flag` was given the next flag as its value.
bool flagGivenAsValue(const std::string& flag, const std::string& text, std::string& error) {
  if (!looksLikeAFlag(text)) return false;
  error = fmt::format("{} needs a value, but was followed by the flag {}", flag, text);
  return true;
}

// Reads a whole decimal number into `out`, or says in `error` what is wrong with `text`.
template <typename Int>
bool readWhole(const std::string& flag, const std::string& text, Int low, Int high, Int& out,
               std::string& error) {
  const auto range = [&] { return fmt::format("{}: {} is out of range ({} to {})", flag, text, low, high); };
  if (flagGivenAsValue(flag, text, error)) return false;
  // Parsed into a local, so `out` keeps its old value, such as the default, on every failure.
  Int value{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    error = range();
    return false;
  }
  // from_chars stops at the first character it cannot use and still succeeds, so `stop` must be
  // the end: 12abc reads 12 and is refused, and so is 0x10, which reads 0.
  if (text.empty() || ec != std::errc() || stop != end) {
    // A minus sign on an unsigned number reads as "not a number" to from_chars.
    Int ignored{};
    // --seed -5 lands here: past the dash, 5 reads to the end, so it gets the range message. A
    // signed -5 has already parsed and meets the low bound further down.
    if (std::is_unsigned_v<Int> && text.size() > 1 && text[0] == '-' &&
        std::from_chars(text.data() + 1, end, ignored).ptr == end) {
      error = range();
    } else {
      error = fmt::format("{}: '{}' is not a whole number", flag, text);
    }
    return false;
  }
  if (value < low || value > high) {
    error = range();
    return false;
  }
  out = value;
  return true;
}

bool readSeconds(const std::string& text, double& out, std::string& error) {
  if (flagGivenAsValue("--seconds", text, error)) return false;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // An exponent too large, as in 1e999, is still a number: it passes here and gets the range
  // message below.
  if (text.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || stop != end) {
    error = fmt::format("--seconds: '{}' is not a number", text);
    return false;
  }
  const double shortest = Options::kHeadlessFrame / 2;  // rounds to one frame
  // from_chars also reads inf and nan, and nan compares false with both bounds, so isfinite is
  // what stops it. The smallest value taken is half a frame, 1/120 s, which headlessFrames rounds
  // from 0.5 up to 1.
  if (ec == std::errc::result_out_of_range || !std::isfinite(value) || value < shortest ||
      value > Options::kLongestRun) {
    error = fmt::format("--seconds: {} is out of range (one frame, {:.4f}, to {:.0f} seconds)", text,
                        Options::kHeadlessFrame, Options::kLongestRun);
    return false;
  }
  out = value;
  return true;
}

// "1280x720" into its two numbers.
bool readSize(const std::string& text, int& width, int& height, std::string& error) {
  const auto x = text.find_first_of("xX");
  std::string ignored;
  // Splits at the first x, so 1280x720x2 leaves 720x2 as the height, which is no whole number. A
  // missing side, as in 1280x, is an empty text and fails too. The readers' messages go to
  // `ignored`, replaced by one about the whole format.
  if (x == std::string::npos ||
      !readWhole("--windowed", text.substr(0, x), 1, Options::kLargestWindow, width, ignored) ||
      !readWhole("--windowed", text.substr(x + 1), 1, Options::kLargestWindow, height, ignored)) {
    error = fmt::format("--windowed: expected WIDTHxHEIGHT (each 1 to {}), such as 1280x720, got '{}'",
                        Options::kLargestWindow, text);
    return false;
  }
  return true;
}

// The scenes a run can start in: the splash, the consent, the game (the main
// menu or a level), the sandbox, and the advertising package's own screens.
constexpr std::array<std::string_view, 5> kFirstScenes{scene_names::kSplash, scene_names::kConsent,
                                                       scene_names::kGamePlay, scene_names::kSandbox,
                                                       scene_names::kAdPackageStart};

// "0 to 10, 12 and 14 to 21": the levels that can be played, a run of three or
// more as its ends.
std::string builtLevels(std::span<const LevelChoice> levels) {
  std::vector<std::string> runs;
  for (size_t level = 0; level < levels.size(); ++level) {
    if (!levels[level].built) continue;
    size_t last = level;
    while (last + 1 < levels.size() && levels[last + 1].built) ++last;
    // A run of two stays as two entries: built levels 3 and 4 are listed one by one, while 3, 4
    // and 5 become "3 to 5".
    if (last >= level + 2) {
      runs.push_back(fmt::format("{} to {}", level, last));
    } else {
      for (size_t n = level; n <= last; ++n) runs.push_back(std::to_string(n));
    }
    // The loop's ++level then steps past the run, so none of its levels is listed twice.
    level = last;
  }
  std::string out;
  for (size_t i = 0; i < runs.size(); ++i)
    out += (i == 0 ? "" : i + 1 == runs.size() ? " and " : ", ") + runs[i];
  return out.empty() ? "none" : out;
}

// Reads the number of a level that exists and has its mission built.
bool readLevel(const std::string& text, std::span<const LevelChoice> levels, int& out, std::string& error) {
  // The size becomes an int before 1 is taken off, so an empty list gives an upper bound of -1 and
  // refuses every number instead of wrapping round. Passing this check is what makes `out` fit to
  // index `levels`.
  if (!readWhole("--level", text, 0, static_cast<int>(levels.size()) - 1, out, error)) return false;
  const LevelChoice& level = levels[size_t(out)];
  if (level.built) return true;
  error = fmt::format("--level {}{} is still to come: its mission is not built yet (levels to play: {})", out,
                      level.title.empty() ? "" : fmt::format(" ({})", level.title), builtLevels(levels));
  return false;
}

}  // namespace

int64_t Options::headlessFrames() const {
  // 12 seconds give 720 frames; 0.01 seconds is 0.6 of a frame and rounds to 1. The max covers
  // values set without the parser, where 0 seconds would give no frame.
  return std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds / kHeadlessFrame)));
}

ParsedOptions parseOptions(const std::vector<std::string>& args, Options& options,
                           std::span<const LevelChoice> levels) {
  CLI::App app{"Skyguard: fly a combat robot over the city, fight crime and rescue people.", "skyguard"};
  app.set_help_flag("--help",
                    "Print this help and exit");  // no -h: "-headless" is a mistake, not a help request
  app.allow_extras();  // reported after the values, so a flag taken as a value is named as that
  // Numbers arrive as text, so that the readers above, not CLI11, decide what is accepted.
  std::string prefs, seconds, seed, level, windowSize, frames, frameCap;
  auto* prefsOption = app.add_option("--prefs", prefs, "Where saved progress and settings live (a file)");
  app.add_flag("--headless", options.headless,
               "Run without a window or sound, as fast as the machine allows");
  auto* secondsOption = app.add_option("--seconds", seconds, "Game time a headless run lasts (default 12)");
  auto* seedOption = app.add_option("--seed", seed, "Seed for everything random in the run");
  auto* levelOption =
      app.add_option("--level", level, "Start straight into level N (one whose mission is built)");
  auto* windowedOption =
      app.add_option("--windowed", windowSize, "Open a window of this size, as WIDTHxHEIGHT (1280x720)");
  app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  auto* frameCapOption =
      app.add_option("--frame-cap", frameCap,
                     "Frames a second at most in the window: 30, 60 (the default), 120 or 0 (unlimited)");
  auto* sceneOption = app.add_option(
      "--scene", options.scene,
      "First scene: GamePlay (the default: the main menu, or --level N) or Sandbox (a screenshot "
      "run's default)");
  auto* screenshotOption = app.add_option("--screenshot", options.screenshotPath,
                                          "Draw --frames frames, write the last to this PNG and exit");
  auto* framesOption = app.add_option("--frames", frames, "Frames a screenshot run draws (default 60)");
  auto* qualityOption = app.add_option(
      "--quality", options.qualityName,
      "How much the picture costs: low (plainest, for phones), standard (the default; no shadow map or "
      "smoothed edges) or high (shadows and multisampling, for graphics cards)");
  app.add_flag("--fly-demo", options.flyDemo,
               "Fly the robot through its controls: take off, fly, land (prints where it is)");
  app.add_flag(
      "--autoplay", options.autoplay,
      "Play --level N through the player's controls to its end screen; exit 0 on a win, 1 on a "
      "loss or when --seconds run out (default 300 s); with --screenshot, photographs frame --frames of the "
      "play");
  auto* viaMenusOption = app.add_flag(
      "--via-menus", options.viaMenus,
      "With --autoplay: start at the main menu and reach level N through the menus' buttons, as a player "
      "does");

  ParsedOptions out;
  auto fail = [&](std::string error) {
    out.error = std::move(error);
    out.exitCode = 2;
    return out;
  };
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so it has to be caught first; the other way round,
    // --help would end as an error with code 2.
    out.usage = app.help();
    out.exitCode = 0;
    return out;
  } catch (const CLI::ParseError& e) {
    return fail(e.what());
  }

  std::string error;
  // Asks whether the option stood on the command line, which its value cannot tell: --quality
  // standard equals the default, and an empty --prefs looks like none at all.
  const auto given = [](const CLI::Option* option) { return option->count() > 0; };
  // These four are plain texts with no reader to make this check. One that was left out passes, as
  // its default is empty or "standard".
  for (const auto& [name, text] : {std::pair<const char*, const std::string&>{"--prefs", prefs},
                                   {"--scene", options.scene},
                                   {"--screenshot", options.screenshotPath},
                                   {"--quality", options.qualityName}}) {
    if (flagGivenAsValue(name, text, error)) return fail(error);
  }
  if (given(prefsOption) && prefs.empty()) return fail("--prefs: the save file path is empty");
  // The names in the message are written by hand, so a scene added to kFirstScenes has to be added
  // there too.
  if (given(sceneOption) &&
      std::find(kFirstScenes.begin(), kFirstScenes.end(), options.scene) == kFirstScenes.end())
    return fail(
        options.scene.empty()
            ? std::string("--scene: the scene name is empty")
            : fmt::format(
                  "--scene: there is no scene '{}' (Splash, ConsentScene, GamePlay, Sandbox or AdsStart)",
                  options.scene));
  options.prefsPath = prefs;
  if (given(secondsOption) && !readSeconds(seconds, options.seconds, error)) return fail(error);
  // The type is spelled out because the literal 0 is an int and would not deduce to the same Int
  // as the uint64_t seed.
  if (given(seedOption) &&
      !readWhole<uint64_t>("--seed", seed, 0, std::numeric_limits<uint64_t>::max(), options.seed, error))
    return fail(error);
  if (given(levelOption)) {
    // Read into a local because readLevel stores the number before it knows whether the level is
    // built; options.level is set only once both checks pass.
    int n = 0;
    if (!readLevel(level, levels, n, error)) return fail(error);
    options.level = n;
  }
  if (given(windowedOption)) {
    if (!readSize(windowSize, options.windowWidth, options.windowHeight, error)) return fail(error);
    options.windowSizeGiven = true;
  }
  if (given(frameCapOption)) {
    int cap = 0;
    // Two steps give two messages: 5000 is out of range, while 90 is in range but not a choice.
    if (!readWhole("--frame-cap", frameCap, 0, 1000, cap, error)) return fail(error);
    if (cap != 0 && cap != 30 && cap != 60 && cap != 120)
      return fail(fmt::format("--frame-cap: {} is not a choice (30, 60, 120 or 0 for unlimited)", cap));
    options.frameCap = cap;
  }
  if (given(framesOption) &&
      !readWhole("--frames", frames, 1, std::numeric_limits<int>::max(), options.frames, error))
    return fail(error);
  if (given(qualityOption)) {
    const std::optional<sky::RenderQuality> quality = sky::RenderQuality::named(options.qualityName);
    if (!quality)
      return fail(
          fmt::format("--quality: '{}' is not a quality (low, standard or high)", options.qualityName));
    options.quality = *quality;
    options.qualityGiven = true;
  }
  if (given(screenshotOption) && options.screenshotPath.empty())
    return fail("--screenshot: the file path is empty");
  if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
    const std::string& first = extras.front();
    return fail(first.starts_with('-')
                    ? fmt::format("there is no flag {}", first)
                    : fmt::format("'{}' was not expected (every value follows its flag)", first));
  }

  // Flags that would do nothing.
  if (options.headless) {
    for (const auto& [option, name] : {std::pair{screenshotOption, "--screenshot"},
                                       {windowedOption, "--windowed"},
                                       {qualityOption, "--quality"},
                                       {frameCapOption, "--frame-cap"}})
      if (given(option))
        return fail(fmt::format("{} draws in a window and cannot be used with --headless", name));
    if (options.fullscreen) return fail("--fullscreen opens a window and cannot be used with --headless");
  }
  if (options.autoplay) {
    // Tests whether a level is set, not its number, so level 0 counts.
    if (!options.level) return fail("--autoplay plays a level: give --level N as well");
    if (options.flyDemo) return fail("--autoplay and --fly-demo both fly the robot; choose one");
    // Only the default of 12 seconds gives way to 300, which is 18000 headless frames; a --seconds
    // on the command line stands.
    if (!given(secondsOption)) options.seconds = Options::kAutoplaySeconds;
  }
  if (options.level && options.scene == "Sandbox")
    return fail("--level starts a level of the GamePlay scene and cannot be used with --scene Sandbox");
  if (given(viaMenusOption) && !options.autoplay)
    return fail("--via-menus is a way for --autoplay to reach its level; give --autoplay as well");
  if (given(secondsOption) && !options.headless && !options.autoplay)
    return fail(
        "--seconds sets how long a --headless or --autoplay run lasts; a run in a window lasts until it is "
        "closed");
  if (given(framesOption) && !given(screenshotOption))
    return fail("--frames counts the frames of a --screenshot run; give --screenshot as well");

  if (options.scene.empty()) {
    // The game opens on its splash, as a walk through the menus does; a level goes
    // straight into the game, and a screenshot run without a level shows the sandbox.
    const bool sandbox = given(screenshotOption) && !options.autoplay && !options.level;
    options.scene = sandbox                              ? scene_names::kSandbox
                    : options.level && !options.viaMenus ? scene_names::kGamePlay
                                                         : scene_names::kSplash;
  }
  return out;
}

std::optional<int> parseOptions(int argc, char** argv, Options& options,
                                std::span<const LevelChoice> levels) {
  // With an argc of 0 there is no program name to skip, and the min keeps the range empty instead
  // of starting past its end.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const ParsedOptions parsed = parseOptions(args, options, levels);
  if (!parsed.usage.empty()) std::fputs(parsed.usage.c_str(), stdout);
  // The full stop is added here, so the error texts are written without one.
  if (!parsed.error.empty()) fmt::print(stderr, "skyguard: {}. Try --help.\n", parsed.error);
  return parsed.exitCode;
}
