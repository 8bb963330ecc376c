// The layers hold: game code reaches the window, drawing, physics, sound and
// save libraries only through the engine, and the engine includes nothing of
// the game. The folders come from the build: the game's folders as the top
// CMakeLists lists them (the one list; a new folder is checked once added
// there), and content/.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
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

// Every #include in the .h and .cpp files below root/folder.
std::vector<Include> includesIn(const fs::path& root, const std::string& folder) {
  std::vector<Include> found;
  if (!fs::is_directory(root / folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream file(entry.path());
    int number = 0;
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (const auto header = includedBy(line))
        found.push_back({fs::relative(entry.path(), root).string(), number, header->first, header->second});
    }
  }
  return found;
}

// Where a folder's sources live: the game's folders under game/, content/ at the top.
std::string sourceDir(const std::string& folder) { return folder == "content" ? folder : "game/" + folder; }

// What breaks the layers, as "file:line: header" lines.
std::vector<std::string> layerFaults(const fs::path& root, const std::vector<std::string>& gameFolders) {
  static const std::vector<std::string> kEngineLibraries{"SDL", "epoxy", "bt", "AL/", "sqlite3"};
  std::vector<std::string> faults;
  auto report = [&](const Include& inc) {
    faults.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.header);
  };
  for (const std::string& folder : gameFolders)
    for (const Include& inc : includesIn(root, sourceDir(folder)))
      for (const std::string& library : kEngineLibraries)
        if (inc.angled && inc.header.starts_with(library)) report(inc);
  for (const Include& inc : includesIn(root, "platform")) {
    if (inc.angled) {
      // The window library is private to the engine: no engine header may pass it on.
      if (inc.header.starts_with("SDL") && inc.file.ends_with(".h")) report(inc);
      continue;
    }
    for (const std::string& folder : gameFolders)
      if (inc.header.starts_with(folder + "/")) report(inc);
  }
  return faults;
}

std::vector<std::string> gameFolders() { return split(SKYGUARD_GAME_FOLDERS, ','); }

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(Layers, GameFoldersIncludeNoEngineLibraryAndTheEngineNoGameFolder) {
  ASSERT_TRUE(fs::is_directory(fs::path(SKYGUARD_SOURCE_DIR) / "platform")) << SKYGUARD_SOURCE_DIR;
  const std::vector<std::string> folders = gameFolders();
  ASSERT_FALSE(folders.empty());
  const std::vector<std::string> faults = layerFaults(SKYGUARD_SOURCE_DIR, folders);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The scan itself, on a small tree of its own: each forbidden include is found.
TEST(Layers, ScanFindsEachForbiddenInclude) {
  const fs::path root = fs::temp_directory_path() / ("skyguard_layers_" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("game/hero/fine.cpp", "#include <glm/glm.hpp>\n#include \"platform/engine.h\"\n");
  write("game/hero/window.cpp", "#include <cmath>\n  #  include <SDL.h>\n");
  write("game/audio/sound.h", "#include <AL/al.h>\n");
  write("game/world/physics.cpp", "#include <btBulletDynamicsCommon.h>\n");
  write("game/shell/save.cpp", "#include <sqlite3.h>\n");
  write("content/draw.cpp", "#include <epoxy/gl.h>\n");
  write("platform/engine.cpp", "#include <SDL.h>\n#include \"platform/engine.h\"\n");
  write("platform/reach_up.cpp", "#include \"hero/hero_ctrl.h\"\n");
  write("platform/leaky.h", "#include <SDL_events.h>\n");

  const std::vector<std::string> faults = layerFaults(root, {"hero", "audio", "world", "shell", "content"});
  fs::remove_all(root);
  const std::string all = joined(faults);
  EXPECT_EQ(faults.size(), 7u) << all;
  for (const char* expected :
       {"game/hero/window.cpp:2: SDL.h", "game/audio/sound.h:1: AL/al.h",
        "game/world/physics.cpp:1: btBulletDynamicsCommon.h", "game/shell/save.cpp:1: sqlite3.h",
        "content/draw.cpp:1: epoxy/gl.h", "platform/reach_up.cpp:1: hero/hero_ctrl.h",
        "platform/leaky.h:1: SDL_events.h"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " not found in\n" << all;
}

}  // namespace
}  // namespace skytest
