#pragma once
// A folder of its own for each fuzz input, on a memory file system when there is one (the store
// syncs every write, which a real disk makes slow), emptied when the input is done.

#include <filesystem>

namespace skyfuzz {

class FuzzFolder {
 public:
  FuzzFolder();
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path save() const { return path_ / "prefs.db"; }

 private:
  std::filesystem::path path_;
};

// Stops the run with a message: libFuzzer keeps the input that did it.
[[noreturn]] void broken(const char* what);

// Keeps the store's warnings off the console, so a run is not a flood of "moved aside" lines.
void quietLog();

}  // namespace skyfuzz
