// A screenshot is written whole or not at all: every failed write is one error line saying
// why, and a picture cut short is removed rather than left as a broken PNG.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/render/screenshot.h"

namespace skytest {
namespace {

namespace fs = std::filesystem;

// Noise does not compress: its PNG is about as big as its pixels (16 KB).
sky::Screenshot noise() {
  sky::Screenshot image;
  image.width = 64;
  image.height = 64;
  image.rgba.resize(64 * 64 * 4);
  std::mt19937 random(7);
  for (uint8_t& byte : image.rgba) byte = static_cast<uint8_t>(random());
  return image;
}

class ScreenshotWriteTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skyguard-shot-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(ScreenshotWriteTest, AWrittenPictureIsAWholePng) {
  sky::log::LogCapture log;
  ASSERT_TRUE(noise().writePng(dir_ / "new" / "shot.png"));
  std::ifstream in(dir_ / "new" / "shot.png", std::ios::binary);
  std::string signature(8, '\0');
  in.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  EXPECT_GT(fs::file_size(dir_ / "new" / "shot.png"), 64u * 64u * 4u);
  EXPECT_EQ(log.count("", sky::log::Level::Error), 0);
}

struct WriteFault {
  const char* name;
  std::function<fs::path(const fs::path& dir)> target;  // set up in the test's folder
  rlim_t sizeLimit;  // the largest file the writing process may make; 0: no limit
  const char* says;  // a fragment of the one error line
  bool deviceStays;  // the target is a device that must still be there afterwards
};
void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

const WriteFault kFaults[] = {
    {"FullDevice", [](const fs::path&) { return fs::path("/dev/full"); }, 0, "No space left on device", true},
    {"DiskFillsMidway", [](const fs::path& dir) { return dir / "shot.png"; }, 4096, "File too large", false},
    {"OldPictureCutShort",
     [](const fs::path& dir) {
       std::ofstream(dir / "shot.png") << "an earlier picture";
       return dir / "shot.png";
     },
     4096, "File too large", false},
    {"FolderIsAFile",
     [](const fs::path& dir) {
       std::ofstream(dir / "plain") << "not a folder";
       return dir / "plain" / "shot.png";
     },
     0, "cannot make its folder", false},
};

class ScreenshotWriteFaultTest : public ScreenshotWriteTest,
                                 public testing::WithParamInterface<WriteFault> {};

// The write runs in a child process, so the file size limit (the disk filling up as far as the
// writer can tell) binds nothing else.
TEST_P(ScreenshotWriteFaultTest, FailsWithOneLineAndLeavesNoPartFile) {
  const WriteFault& c = GetParam();
  const fs::path target = c.target(dir_);
  if (c.deviceStays && !fs::exists(target)) GTEST_SKIP() << target << " is not here";
  const sky::Screenshot image = noise();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (c.sizeLimit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      const rlimit limit{c.sizeLimit, c.sizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    }
    sky::log::LogCapture log;
    if (image.writePng(target)) _exit(1);
    if (log.count("", sky::log::Level::Error) != 1 || log.count(c.says, sky::log::Level::Error) != 1)
      _exit(2);
    if (log.lines().back().text.find('\n') != std::string::npos) _exit(3);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 said written, 2 not one line saying why, 3 more than one line";
  if (c.deviceStays)
    EXPECT_TRUE(fs::is_character_file(target));
  else
    EXPECT_FALSE(fs::exists(target));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotWriteFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
