// The command line: any arguments (the input split at zero bytes) are either refused with one
// line or leave values a run can use, in a game of four levels of which 1 and 3 are built.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_folder.h"
#include "state/scene_names.h"

using skyfuzz::broken;

namespace {

const std::array<LevelChoice, 4> kLevels{{{"", false}, {"ONE", true}, {"TWO", false}, {"THREE", true}}};
// The scenes a run may start in.
const std::array<std::string_view, 5> kFirstScenes{scene_names::kSplash, scene_names::kConsent,
                                                   scene_names::kGamePlay, scene_names::kSandbox,
                                                   scene_names::kAdPackageStart};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size && args.size() <= 32; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  Options options;
  const ParsedOptions parsed = parseOptions(args, options, kLevels);
  if (parsed.exitCode) {
    if (*parsed.exitCode == 0 ? parsed.usage.empty() : parsed.error.empty()) broken("stopped without a word");
    return 0;
  }
  if (!std::isfinite(options.seconds) || options.seconds <= 0) broken("seconds a run cannot use");
  const int64_t frames = options.headlessFrames();
  if (frames < 1 || frames > static_cast<int64_t>(Options::kLongestRun / Options::kHeadlessFrame) + 1)
    broken("a frame count out of range");
  if (options.frames < 1) broken("a screenshot of no frames");
  if (options.windowWidth < 1 || options.windowHeight < 1 || options.windowWidth > Options::kLargestWindow ||
      options.windowHeight > Options::kLargestWindow)
    broken("a window size out of range");
  if (options.level && (*options.level < 0 || size_t(*options.level) >= kLevels.size() ||
                        !kLevels[size_t(*options.level)].built))
    broken("a level that cannot be played");
  if (std::find(std::begin(kFirstScenes), std::end(kFirstScenes), options.scene) == std::end(kFirstScenes))
    broken("a first scene that is not there");
  // A level starts in the game's scene, or at the splash for the walk through the menus to it.
  if (options.level && options.scene != (options.viaMenus ? scene_names::kSplash : scene_names::kGamePlay))
    broken("a level outside the game's scene");
  if (options.headless && (!options.screenshotPath.empty() || options.fullscreen))
    broken("window flags on a headless run");
  return 0;
}
