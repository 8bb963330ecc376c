// The save store opened from any bytes at the save path (and, at will, a journal beside it):
// it never crashes, always gives a store, says what happened in one line, and a write it reports
// saved is there after a reopen.
//
// The first byte picks the mode. Raw: the rest is the file. Patched: the rest are (offset, byte)
// pairs applied to a real save, which reaches far deeper into SQLite's checks than random bytes.
// With the journal bit, the second half of the input becomes the file's "-journal".

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "platform/prefs.h"

namespace {

using skyfuzz::broken;
using Status = sky::Prefs::OpenStatus;

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A save as the game writes it, made once.
const std::string& realSave() {
  static const std::string bytes = [] {
    skyfuzz::FuzzFolder folder;
    {
      auto prefs = sky::Prefs::open(folder.save()).prefs;
      if (!prefs) broken("cannot make the real save");
      prefs->setInt("coins", 120);
      prefs->setInt("LevelsUnlocked", 4);
      prefs->setFloat("MusicVolume", 0.5f);
      prefs->setString("pilot", std::string(300, 'a'));
    }
    std::ifstream in(folder.save(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  skyfuzz::quietLog();
  realSave();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  const uint8_t mode = data[0];
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string journal;
  if (mode & 2) {
    journal = input.substr(input.size() / 2);
    input.resize(input.size() / 2);
  }
  std::string file;
  if (mode & 1) {
    file = realSave();
    for (size_t i = 0; i + 2 < input.size(); i += 3) {
      const size_t offset =
          (static_cast<uint8_t>(input[i]) << 8 | static_cast<uint8_t>(input[i + 1])) % file.size();
      file[offset] = input[i + 2];
    }
  } else {
    file = input;
  }

  skyfuzz::FuzzFolder folder;
  writeFile(folder.save(), file);
  if (mode & 2) writeFile(std::filesystem::path(folder.save()) += "-journal", journal);

  bool saved = false;
  {
    auto opened = sky::Prefs::open(folder.save());
    if (!opened.prefs) broken("no store was given");
    if (opened.message.find('\n') != std::string::npos)
      broken("what the store says spans more than one line");
    sky::Prefs& prefs = *opened.prefs;
    prefs.getInt("coins", 0);
    prefs.getFloat("MusicVolume", 1.f);
    prefs.getString("pilot", "");
    saved = prefs.setInt("coins", 550) && prefs.setString("pilot", "ace");
    if (prefs.getInt("coins", 0) != 550) broken("a write is not read back at once");
  }
  if (saved) {
    auto reopened = sky::Prefs::open(folder.save());
    if (!reopened.prefs) broken("no store was given at the reopen");
    if (reopened.status != Status::Opened) broken("a save the store wrote itself is not opened as it is");
    if (reopened.prefs->getInt("coins", 0) != 550 || reopened.prefs->getString("pilot", "") != "ace")
      broken("a write reported saved is lost");
  }
  return 0;
}
