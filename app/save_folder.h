#pragma once
// Where the player's progress is kept when no --prefs is given, by the XDG rules:
// $XDG_DATA_HOME/Skyguard/Skyguard, or ~/.local/share/Skyguard/Skyguard. An empty or relative
// $XDG_DATA_HOME is ignored (a relative one with one line saying so); so is a HOME that is not an
// absolute path, and then the account's home folder is asked. Never the filesystem root, never
// the working folder: with no data folder at all there is no save file, and the message says
// that progress cannot be kept.

#include <filesystem>
#include <functional>
#include <string>

struct SaveFolder {
  std::filesystem::path file;  // the save file; empty when there is nowhere to keep one
  std::string message;         // empty when all is as usual, otherwise one line for the player
};

// `env` reads an environment variable (nullptr when unset); `accountHome` gives the home folder
// the system records for the user (empty when none). Both can be replaced in tests.
SaveFolder findSaveFolder(const std::function<const char*(const char*)>& env,
                          const std::function<std::string()>& accountHome);

// The same with the real environment and account.
SaveFolder findSaveFolder();
