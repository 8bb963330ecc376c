// The layers hold. The game's folders stand in floors, bottom to top as the top
// CMakeLists lists them (the one list; a new folder is checked once added
// there), with content/ and app/ above them all: a floor includes only the
// floors below it, so no two folders include each other round a circle. Game
// code reaches the window, drawing, physics, sound and save libraries only
// through the engine, and the engine includes nothing of the game. The
// autopilot reads only what a player sees.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace skytest {
namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to the scanned root
  int line = 0;
  std::string header;
  bool angled = false;

  std::string where() const { return file + ":" + std::to_string(line) + ": " + header; }
};

std::vector<std::string> split(const std::string& list, char by) {
  std::vector<std::string> parts;
  std::stringstream in(list);
  for (std::string part; std::getline(in, part, by);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// The header an `#include <x>` or `#include "x"` line names, and whether it is angled.
std::optional<std::pair<std::string, bool>> includedBy(const std::string& line) {
  auto at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) return std::nullopt;
  const bool angled = line[at] == '<';
  const auto end = line.find(angled ? '>' : '"', at + 1);
  if (end == std::string::npos) return std::nullopt;
  return std::pair{line.substr(at + 1, end - at - 1), angled};
}

// Every #include in the .h and .cpp files below root/dir, in a stable order.
std::vector<Include> includesIn(const fs::path& root, const std::string& dir) {
  std::vector<Include> found;
  if (!fs::is_directory(root / dir)) return found;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream file(path);
    int number = 0;
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (const auto header = includedBy(line))
        found.push_back({fs::relative(path, root).string(), number, header->first, header->second});
    }
  }
  return found;
}

// The floors, bottom to top: the game's folders (under game/, included as "hud/..."),
// then content/ and app/ (included with their own folder's name).
class Floors {
 public:
  explicit Floors(const std::vector<std::string>& gameFolders) : names_(gameFolders) {
    names_.push_back("content");
    names_.push_back("app");
    for (size_t i = 0; i < names_.size(); ++i) rank_[names_[i]] = static_cast<int>(i);
  }
  const std::vector<std::string>& names() const { return names_; }
  bool isGameFolder(const std::string& floor) const { return floor != "content" && floor != "app"; }
  std::string sourceDir(const std::string& floor) const {
    return isGameFolder(floor) ? "game/" + floor : floor;
  }
  // The floor a quoted include reaches, if any.
  std::optional<std::string> floorOf(const std::string& header) const {
    const auto slash = header.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string first = header.substr(0, slash);
    if (!rank_.contains(first)) return std::nullopt;
    return first;
  }
  int rank(const std::string& floor) const { return rank_.at(floor); }
  bool isFloorUnderGame(const std::string& folder) const {
    return rank_.contains(folder) && isGameFolder(folder);
  }

 private:
  std::vector<std::string> names_;
  std::map<std::string, int> rank_;
};

// What breaks the layers, as "file:line: header" lines, by rule.
struct LayerFaults {
  std::vector<std::string> engine;     // an engine library outside the engine, the engine reaching up
  std::vector<std::string> floors;     // an include of a higher floor, a game folder with no floor
  std::vector<std::string> circles;    // folders that include each other round a circle
  std::vector<std::string> autopilot;  // the autopilot reading more than a player sees
};

const std::vector<std::string> kEngineLibraries{"SDL", "epoxy", "bt", "AL/", "sqlite3"};

bool isEngineLibrary(const Include& inc) {
  return inc.angled &&
         std::any_of(kEngineLibraries.begin(), kEngineLibraries.end(),
                     [&](const std::string& library) { return inc.header.starts_with(library); });
}

// What a player sees, beside the engine it reads the screen through and its own files: the
// names the HUD and the menus are built under, the controls, the tags and layers of what is
// in view, which screen is up, how the levels are numbered on their cards and how fast the
// robot flies.
bool inThePlayersView(const std::string& header) {
  static const std::set<std::string> kStateNames{
      "state/hud_names.h", "state/menu_names.h",    "state/input_names.h",  "state/tags.h",
      "state/layers.h",    "state/level_numbers.h", "state/robot_speeds.h", "state/scene_names.h"};
  return header.starts_with("platform/") || header.starts_with("app/autopilot/") ||
         kStateNames.contains(header);
}

// The circles in the graph of which floor includes which: each as "a -> b -> a", with an
// include that makes each step.
std::vector<std::string> circlesIn(const std::map<std::string, std::map<std::string, Include>>& reaches) {
  std::vector<std::string> circles;
  std::set<std::string> inACircle;
  for (const auto& [start, _] : reaches) {
    if (inACircle.contains(start)) continue;
    // Breadth first from `start` to the shortest way back to it.
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> queue{start};
    bool back = false;
    for (size_t i = 0; i < queue.size() && !back; ++i) {
      const auto out = reaches.find(queue[i]);
      if (out == reaches.end()) continue;
      for (const auto& [to, inc] : out->second) {
        if (to == start) {
          cameFrom[start] = queue[i];
          back = true;
          break;
        }
        if (cameFrom.contains(to)) continue;
        cameFrom[to] = queue[i];
        queue.push_back(to);
      }
    }
    if (!back) continue;
    std::vector<std::string> path{start};
    for (std::string at = cameFrom[start]; at != start; at = cameFrom[at]) path.push_back(at);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    std::string line = "circle: " + path.front();
    std::string steps;
    for (size_t i = 1; i < path.size(); ++i) {
      line += " -> " + path[i];
      steps += "\n  " + reaches.at(path[i - 1]).at(path[i]).where();
      inACircle.insert(path[i]);
    }
    circles.push_back(line + steps);
  }
  return circles;
}

LayerFaults layerFaults(const fs::path& root, const std::vector<std::string>& gameFolders) {
  const Floors floors(gameFolders);
  LayerFaults faults;
  std::map<std::string, std::map<std::string, Include>>
      reaches;  // floor -> floor it includes -> first include
  for (const std::string& floor : floors.names()) {
    for (const Include& inc : includesIn(root, floors.sourceDir(floor))) {
      if (isEngineLibrary(inc) && floor != "app") faults.engine.push_back(inc.where());
      if (inc.angled) continue;
      const std::optional<std::string> reached = floors.floorOf(inc.header);
      if (!reached || *reached == floor) continue;
      reaches[floor].try_emplace(*reached, inc);
      if (floors.rank(*reached) > floors.rank(floor))
        faults.floors.push_back(inc.where() + " (" + floor + "/ sits below " + *reached + "/)");
    }
  }
  if (fs::is_directory(root / "game"))
    for (const auto& entry : fs::directory_iterator(root / "game"))
      if (entry.is_directory() && !floors.isFloorUnderGame(entry.path().filename().string()))
        faults.floors.push_back("game/" + entry.path().filename().string() + "/: a folder with no floor");
  faults.circles = circlesIn(reaches);

  for (const Include& inc : includesIn(root, "app/autopilot"))
    if (isEngineLibrary(inc) || (!inc.angled && !inThePlayersView(inc.header)))
      faults.autopilot.push_back(inc.where());

  for (const Include& inc : includesIn(root, "platform")) {
    if (inc.angled) {
      // The window library is private to the engine: no engine header may pass it on.
      if (inc.header.starts_with("SDL") && inc.file.ends_with(".h")) faults.engine.push_back(inc.where());
    } else if (floors.floorOf(inc.header)) {
      faults.engine.push_back(inc.where());
    }
  }
  return faults;
}

std::vector<std::string> gameFolders() { return split(SKYGUARD_GAME_FOLDERS, ','); }

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

class Layers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(fs::is_directory(fs::path(SKYGUARD_SOURCE_DIR) / "platform")) << SKYGUARD_SOURCE_DIR;
    ASSERT_FALSE(gameFolders().empty());
    tree_ = layerFaults(SKYGUARD_SOURCE_DIR, gameFolders());
  }
  static inline LayerFaults tree_;
};

TEST_F(Layers, GameFoldersIncludeNoEngineLibraryAndTheEngineNoGameFolder) {
  EXPECT_TRUE(tree_.engine.empty()) << joined(tree_.engine);
}

TEST_F(Layers, EveryGameFolderHasAFloorAndIncludesOnlyTheFloorsBelowIt) {
  EXPECT_TRUE(tree_.floors.empty()) << joined(tree_.floors);
}

TEST_F(Layers, NoFoldersIncludeEachOtherRoundACircle) {
  EXPECT_TRUE(tree_.circles.empty()) << joined(tree_.circles);
}

TEST_F(Layers, TheAutopilotReadsOnlyWhatAPlayerSees) {
  EXPECT_TRUE(tree_.autopilot.empty()) << joined(tree_.autopilot);
}

// The floors as a reader finds them listed, in the README's code map and in docs/floors.md,
// are the build's, in the same order.
std::vector<std::string> listedIn(const fs::path& file, const std::string& before, const std::string& after) {
  std::vector<std::string> listed;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(before)) continue;
    const auto end = line.find(after, before.size());
    const std::string name = line.substr(before.size(), end == std::string::npos ? 0 : end - before.size());
    if (!name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos)
      listed.push_back(name);
  }
  return listed;
}

TEST_F(Layers, TheReadmeAndTheFloorsPageListTheFloorsInTheBuildsOrder) {
  const fs::path root = SKYGUARD_SOURCE_DIR;
  EXPECT_EQ(listedIn(root / "README.md", "  ", "/ "), gameFolders()) << "the README's code map, under game/";
  EXPECT_EQ(listedIn(root / "docs/floors.md", "- `", "/`"), Floors(gameFolders()).names());
}

// A small tree of its own, removed at the end.
class FakeTree : public testing::Test {
 protected:
  ~FakeTree() override { fs::remove_all(root); }
  void write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
  static void expectFound(const std::vector<std::string>& faults, std::vector<std::string> expected) {
    const std::string all = joined(faults);
    EXPECT_EQ(faults.size(), expected.size()) << all;
    for (const std::string& line : expected)
      EXPECT_NE(all.find(line), std::string::npos) << line << " not found in\n" << all;
  }

  const fs::path root = fs::temp_directory_path() / ("skyguard_layers_" + std::to_string(::getpid()));
};

TEST_F(FakeTree, ScanFindsEachForbiddenInclude) {
  write("game/hero/fine.cpp", "#include <glm/glm.hpp>\n#include \"platform/engine.h\"\n");
  write("game/hero/window.cpp", "#include <cmath>\n  #  include <SDL.h>\n");
  write("game/audio/sound.h", "#include <AL/al.h>\n");
  write("game/world/physics.cpp", "#include <btBulletDynamicsCommon.h>\n");
  write("game/shell/save.cpp", "#include <sqlite3.h>\n");
  write("content/draw.cpp", "#include <epoxy/gl.h>\n");
  write("app/main.cpp", "#include <SDL.h>\n");  // the executable opens the window itself
  write("platform/engine.cpp", "#include <SDL.h>\n#include \"platform/engine.h\"\n");
  write("platform/reach_up.cpp", "#include \"hero/hero_ctrl.h\"\n#include \"content/city.h\"\n");
  write("platform/leaky.h", "#include <SDL_events.h>\n");

  const LayerFaults faults = layerFaults(root, {"world", "audio", "hero", "shell"});
  expectFound(faults.engine,
              {"game/hero/window.cpp:2: SDL.h", "game/audio/sound.h:1: AL/al.h",
               "game/world/physics.cpp:1: btBulletDynamicsCommon.h", "game/shell/save.cpp:1: sqlite3.h",
               "content/draw.cpp:1: epoxy/gl.h", "platform/reach_up.cpp:1: hero/hero_ctrl.h",
               "platform/reach_up.cpp:2: content/city.h", "platform/leaky.h:1: SDL_events.h"});
  EXPECT_TRUE(faults.floors.empty()) << joined(faults.floors);
}

TEST_F(FakeTree, ScanFindsEachReachUpAndEachCircle) {
  write("game/state/flags.h", "#include \"platform/prefs.h\"\n");
  write("game/hero/fine.cpp",
        "#include \"hero/own.h\"\n#include \"world/sky.h\"\n#include \"state/flags.h\"\n");
  write("game/world/sky.cpp", "#include \"state/flags.h\"\n\n#include \"hero/hero_ctrl.h\"\n");
  write("game/state/bad.h", "#include \"app/options.h\"\n");
  write("game/shell/router.cpp", "#include \"hero/hero_ctrl.h\"\n#include \"content/scene.h\"\n");
  write("game/extras/loose.cpp", "#include \"state/flags.h\"\n");
  write("content/scene.cpp", "#include \"shell/router.h\"\n#include \"app/options.h\"\n");

  const LayerFaults faults = layerFaults(root, {"state", "world", "hero", "shell"});
  expectFound(faults.floors, {"game/world/sky.cpp:3: hero/hero_ctrl.h (world/ sits below hero/)",
                              "game/state/bad.h:1: app/options.h", "game/shell/router.cpp:2: content/scene.h",
                              "content/scene.cpp:2: app/options.h", "game/extras/: a folder with no floor"});
  expectFound(faults.circles, {"circle: content -> shell -> content\n  content/scene.cpp:1: shell/router.h\n"
                               "  game/shell/router.cpp:2: content/scene.h",
                               "circle: hero -> world -> hero\n  game/hero/fine.cpp:2: world/sky.h\n"
                               "  game/world/sky.cpp:3: hero/hero_ctrl.h"});
  EXPECT_TRUE(faults.engine.empty()) << joined(faults.engine);
}

TEST_F(FakeTree, ScanFindsWhatTheAutopilotMustNotRead) {
  write("app/autopilot/eyes.cpp",
        "#include <glm/glm.hpp>\n#include \"app/autopilot/eyes.h\"\n#include \"platform/scene.h\"\n"
        "#include \"state/hud_names.h\"\n#include \"state/game_constants.h\"\n#include \"hero/hero_ctrl.h\"\n"
        "#include \"content/robot_template.h\"\n#include \"app/options.h\"\n#include <SDL.h>\n");
  // The rest of the executable sees the whole game.
  write("app/main.cpp", "#include \"hero/hero_ctrl.h\"\n#include \"state/game_constants.h\"\n");

  const LayerFaults faults = layerFaults(root, {"state", "hero"});
  EXPECT_TRUE(faults.floors.empty() && faults.circles.empty())
      << joined(faults.floors) << joined(faults.circles);
  expectFound(
      faults.autopilot,
      {"app/autopilot/eyes.cpp:5: state/game_constants.h", "app/autopilot/eyes.cpp:6: hero/hero_ctrl.h",
       "app/autopilot/eyes.cpp:7: content/robot_template.h", "app/autopilot/eyes.cpp:8: app/options.h",
       "app/autopilot/eyes.cpp:9: SDL.h"});
}

}  // namespace
}  // namespace skytest
