/*
 * Checks where progress is kept and what the player is told when a folder cannot be used. The
 * first table drives findSaveFolder through two callbacks, one for the environment and one for the
 * account's home, so its cases do not depend on the machine they run on. The second group opens a
 * real preferences store in a temporary folder that the process may not write to. It does so in a
 * forked child, because giving up root rights cannot be undone for the test runner, and the child
 * reports back through its exit code alone.
 */
#include "app/save_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace skytest {
namespace {

struct FolderCase {
  const char* name;
  // Only the variables that are set. A name left out reaches findSaveFolder as a null pointer and
  // an empty value as an empty string, and the cases need both.
  std::map<std::string, std::string> env;
  std::string accountHome;
  std::string file;  // empty: nowhere to keep progress
  const char* says;  // a fragment of the message; empty: no message
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// Together the cases fix the order of choice: XDG_DATA_HOME if it is absolute and not the root,
// then .local/share under a usable HOME, then the same under the account's home. An empty
// XDG_DATA_HOME is passed over in silence, but a relative one such as "data" is named in the
// message.
const FolderCase kFolders[] = {
    {"DataHome",
     {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ace"}},
     "",
     "/data/Skyguard/Skyguard/prefs.db",
     ""},
    {"NoDataHome", {{"HOME", "/home/ace"}}, "", "/home/ace/.local/share/Skyguard/Skyguard/prefs.db", ""},
    {"EmptyDataHomeIsUnset",
     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ace"}},
     "/root",
     "/home/ace/.local/share/Skyguard/Skyguard/prefs.db",
     ""},
    {"RelativeDataHomeIgnored",
     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ace"}},
     "",
     "/home/ace/.local/share/Skyguard/Skyguard/prefs.db",
     "XDG_DATA_HOME (data) is not an absolute folder"},
    {"DataHomeAtTheRootIgnored",
     {{"XDG_DATA_HOME", "/"}, {"HOME", "/home/ace"}},
     "",
     "/home/ace/.local/share/Skyguard/Skyguard/prefs.db",
     "XDG_DATA_HOME (/)"},
    {"NoHomeAsksTheAccount",
     {},
     "/home/acct",
     "/home/acct/.local/share/Skyguard/Skyguard/prefs.db",
     "HOME is not set; progress is kept in /home/acct/.local/share/Skyguard/Skyguard/prefs.db"},
    {"RelativeHome",
     {{"HOME", "ace"}},
     "/home/acct",
     "/home/acct/.local/share/Skyguard/Skyguard/prefs.db",
     "HOME is not usable (ace)"},
    {"HomeAtTheRoot",
     {{"HOME", "/"}},
     "/root",
     "/root/.local/share/Skyguard/Skyguard/prefs.db",
     "HOME is not usable (/)"},
    {"Nowhere", {{"XDG_DATA_HOME", ""}, {"HOME", ""}}, "", "", "progress cannot be kept"},
    {"NowhereButTheRoot", {{"HOME", "/"}}, "/", "", "progress cannot be kept"},
};

class SaveFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SaveFolderTest, FollowsTheXdgRulesAndSaysWhenItCannot) {
  const FolderCase& c = GetParam();
  const SaveFolder found = findSaveFolder(
      [&](const char* name) {
        // The pointer handed back stays valid after the callback returns, because the map belongs
        // to the static table and not to the lambda.
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
      },
      [&] { return c.accountHome; });
  EXPECT_EQ(found.file.string(), c.file);
  // A case with no fragment demands an empty message, so a needless warning fails it too.
  if (*c.says) {
    EXPECT_NE(found.message.find(c.says), std::string::npos) << found.message;
  } else {
    EXPECT_EQ(found.message, "");
  }
  EXPECT_EQ(found.message.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFolderTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// A save folder the player cannot write to, with no save in it yet: the one line says that
// permission is lacking, not that a file is missing. The store is opened in a child process that
// cannot write there: as another user when the tests run as root (where permissions do not bind),
// otherwise with the folder made read-only.
struct ReadOnlyCase {
  const char* name;
  const char* saveFile;  // under the read-only folder
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlySaveFolderTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlySaveFolderTest, SaysPermissionIsDenied) {
  namespace fs = std::filesystem;
  // mkdtemp writes the chosen name over the six X characters in place, so it needs a writable
  // string, and the path may be taken from it only afterwards.
  std::string pattern = (fs::temp_directory_path() / "skyguard-readonly-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const bool root = ::geteuid() == 0;
  // As root the folder stays writable for its owner, and the child loses access by becoming
  // another user. Otherwise the owner's own write right is taken away.
  fs::permissions(dir, root ? fs::perms(0755) : fs::perms(0555));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because once setuid has given up root the process may no longer change
    // its group. Code 10 means that the switch itself failed and nothing was tested.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
    sky::log::LogCapture log;
    const sky::Prefs::OpenResult opened = sky::Prefs::open(dir / GetParam().saveFile);
    if (opened.status != sky::Prefs::OpenStatus::Unavailable) _exit(1);
    if (opened.message.find("Permission denied") == std::string::npos) _exit(2);
    if (log.count("No such file") != 0) _exit(3);
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // runner, which would otherwise run or print a second time.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Done only after waitpid, so the child never sees the folder writable. Without the write right,
  // remove_all could not delete anything inside it.
  fs::permissions(dir, fs::perms(0700));
  fs::remove_all(dir);
  // The exit code has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not refused, 2 permission not named, 3 a missing file named";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlySaveFolderTest,
                         ::testing::Values(ReadOnlyCase{"NoSaveInIt", "prefs.db"},
                                           ReadOnlyCase{"GameFolderToMake", "Skyguard/Skyguard/prefs.db"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
