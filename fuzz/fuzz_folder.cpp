/*
 * Makes a uniquely named folder when a FuzzFolder is built and deletes it with its contents when
 * the object is destroyed; a failure to make it aborts the run through broken().
 */
#include "fuzz/fuzz_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace skyfuzz {

FuzzFolder::FuzzFolder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "skyguard-fuzz-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, so path_ is taken from it afterwards.
  if (!mkdtemp(pattern.data())) broken("cannot make a folder for the input");
  path_ = pattern;
}

FuzzFolder::~FuzzFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

void quietLog() { sky::log::setConsoleLevel(sky::log::Level::Error); }

}  // namespace skyfuzz
