/*
 * Runs findSaveFolder over a table of made-up environments and checks the path it picks and the
 * message it gives. The environment lookup and the account's home are passed in as callables fed
 * from the table row, so the outcome does not hang on the variables of the machine running the
 * tests. Each row of kFolders becomes one named test.
 */
#include "app/save_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace skytest {
namespace {

struct FolderCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::string accountHome;
  std::string file;  // empty: nowhere to keep progress
  const char* says;  // a fragment of the message; empty: no message
};
// gtest finds this overload by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// The rows follow the order of fallback: an absolute XDG_DATA_HOME, then HOME with .local/share,
// then the account's home, then no file. An empty XDG_DATA_HOME is passed over in silence, a
// relative one is reported. "/" is refused at each step, so the last row has no file although both
// homes are given.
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
        auto it = c.env.find(name);
        // Unset gives null and empty gives "", so the rows can tell the two apart.
        return it == c.env.end() ? nullptr : it->second.c_str();
      },
      [&] { return c.accountHome; });
  EXPECT_EQ(found.file.string(), c.file);
  if (*c.says) {
    EXPECT_NE(found.message.find(c.says), std::string::npos) << found.message;
  } else {
    // An empty fragment demands silence; it does not skip the check.
    EXPECT_EQ(found.message, "");
  }
  EXPECT_EQ(found.message.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFolderTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
