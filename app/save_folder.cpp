/*
 * Chooses the save file by trying XDG_DATA_HOME, then HOME, then the account's home folder, and
 * takes the first usable one. Reasons for passing over a place collect in notes and end up in one
 * message. Paths are only put together here; nothing is created or looked up on the disk.
 */
#include "app/save_folder.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder names under the data folder, as SDL_GetPrefPath("Skyguard", "Skyguard") makes them,
// so saves written by earlier builds are found where they are.
const fs::path kGameFolder = fs::path("Skyguard") / "Skyguard";

// Normalizing first also catches spellings of the root such as "/home/..". The test works on the
// text alone, so a folder that doesn't exist passes.
bool usable(const fs::path& folder) { return folder.is_absolute() && folder.lexically_normal() != "/"; }

}  // namespace

SaveFolder findSaveFolder(const std::function<const char*(const char*)>& env,
                          const std::function<std::string()>& accountHome) {
  SaveFolder out;
  std::vector<std::string> notes;
  const char* xdg = env("XDG_DATA_HOME");
  if (xdg && *xdg) {
    if (usable(xdg)) {
      out.file = fs::path(xdg) / kGameFolder / "prefs.db";
      return out;
    }
    notes.push_back(fmt::format("XDG_DATA_HOME ({}) is not an absolute folder and is ignored", xdg));
  }
  const char* home = env("HOME");
  fs::path base;
  if (home && *home && usable(home)) {
    base = home;
  } else {
    // Asked only when HOME fails, so the account lookup is skipped in the usual case.
    const std::string account = accountHome();
    if (!account.empty() && usable(account)) {
      base = account;
      notes.push_back(
          fmt::format("HOME is {}", home && *home ? fmt::format("not usable ({})", home) : "not set"));
    }
  }
  if (base.empty()) {
    // Replaces the notes gathered so far; file stays empty, which tells the caller there is no
    // save file.
    out.message =
        "there is no home or data folder (set HOME or XDG_DATA_HOME, or give --prefs FILE): progress "
        "cannot be kept and lasts only while the game runs";
    return out;
  }
  out.file = base / ".local" / "share" / kGameFolder / "prefs.db";
  // With XDG_DATA_HOME=data and HOME unset, both notes are joined by "; " ahead of the chosen
  // path.
  if (!notes.empty()) {
    std::string joined;
    for (const auto& note : notes) joined += (joined.empty() ? "" : "; ") + note;
    out.message = fmt::format("{}; progress is kept in {}", joined, out.file.string());
  }
  return out;
}

SaveFolder findSaveFolder() {
  return findSaveFolder([](const char* name) { return std::getenv(name); },
                        [] {
                          std::vector<char> buffer(16384);
                          passwd entry{};
                          passwd* found = nullptr;
                          // getpwuid_r returns 0 with a null result when the user has no entry, so
                          // both are checked. pw_dir points into buffer and has to be copied into
                          // a string before the lambda returns.
                          if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
                              !found || !found->pw_dir)
                            return std::string();
                          return std::string(found->pw_dir);
                        });
}
