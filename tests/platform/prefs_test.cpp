/*
 * Checks the save store through its public calls: values are written, the store is closed, and the
 * same file is opened again to see what reached the disk. The tests range from plain round trips
 * to files that cannot be opened, writes refused by an injected fault, a second open of a file in
 * use and a folder without write permission. A store that cannot save still answers reads from
 * memory, returns false from its setters and keeps the pending values for a later try. Since an
 * open store locks its file, a test has to destroy one before it expects another to open.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/prefs_fixture.h"

namespace skytest {
namespace {

using sky::Prefs;
using sky::log::Level;
using sky::log::LogCapture;

// Two folder levels are missing here, so opening has to create both. The file must also exist
// straight after the open, before any value is set.
TEST_F(PrefsTest, FreshFileInMissingFolderReadsDefaults) {
  const fs::path nested = dir_ / "saves" / "slot1" / "prefs.db";
  auto result = Prefs::open(nested);
  ASSERT_EQ(result.status, Status::Opened) << result.message;
  ASSERT_TRUE(result.prefs);
  Prefs& prefs = *result.prefs;
  EXPECT_EQ(prefs.file(), nested);
  EXPECT_EQ(prefs.getInt("coins", 7), 7);
  EXPECT_EQ(prefs.getFloat("music", 0.8f), 0.8f);
  EXPECT_EQ(prefs.getString("pilot", "ace"), "ace");
  EXPECT_TRUE(prefs.allSaved());
  EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(PrefsTest, ValuesSurviveReopen) {
  // The extremes of int are here to catch a value that is narrowed or loses its sign on the way to
  // the file and back.
  const std::vector<int> ints = {0, -1, 42, INT_MIN, INT_MAX};
  // These are compared exactly after the reopen, so a store that rounded them, for instance by way
  // of short decimal text, would fail on 0.1f.
  const std::vector<float> floats = {0.1f, -3.75f, 1e30f, 1e-30f, std::numeric_limits<float>::infinity()};
  // The length 10 given with the embedded zero byte counts 3 letters, the zero and 6 more letters.
  // Without it the string would end at "nul" and the case would test nothing. The 20000 characters
  // make a value larger than a default SQLite page.
  const std::vector<std::string> strings = {
      "",
      "say \"hi\", it's 'fine'",
      "h\xC3\xA9llo \xE2\x9C\x88 \xE6\x97\xA5\xE6\x9C\xAC",  // héllo ✈ 日本
      std::string("nul\0inside", 10),
      std::string(20000, 'x'),
  };
  {
    // The braces matter: the store is destroyed at their end, so the reads further down come from
    // a new store that knows only what the file holds.
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_TRUE(prefs->setInt("int" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < floats.size(); ++i)
      EXPECT_TRUE(prefs->setFloat("float" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < strings.size(); ++i)
      EXPECT_TRUE(prefs->setString("str" + std::to_string(i), strings[i]));
    // NaN is kept out of the floats list because it never equals itself, so the loop's EXPECT_EQ
    // would fail even for a perfect round trip.
    EXPECT_TRUE(prefs->setFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    // Overwrites, including a change of type, keep only the last value.
    EXPECT_TRUE(prefs->setInt("level", 1));
    EXPECT_TRUE(prefs->setInt("level", 5));
    EXPECT_TRUE(prefs->setInt("retyped", 3));
    EXPECT_TRUE(prefs->setString("retyped", "three"));
    EXPECT_TRUE(prefs->allSaved());
  }
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  for (size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(prefs->getInt("int" + std::to_string(i), 99), ints[i]) << i;
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(prefs->getFloat("float" + std::to_string(i), 9.f), floats[i]) << i;
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(prefs->getString("str" + std::to_string(i), "?"), strings[i]) << i;
  EXPECT_TRUE(std::isnan(prefs->getFloat("nan", 1.f)));
  EXPECT_EQ(prefs->getInt("level", 0), 5);
  EXPECT_EQ(prefs->getString("retyped", "?"), "three");
  // Reading the retyped key as an int must give the default -1. Getting 3 would mean the old int
  // was still stored beside the string.
  EXPECT_EQ(prefs->getInt("retyped", -1), -1);
}

TEST_F(PrefsTest, KeyOfAnotherTypeReadsTheAskedTypesDefault) {
  struct Case {
    const char* key;
    std::function<void(Prefs&)> write;
  };
  const std::vector<Case> cases = {
      {"anInt", [](Prefs& p) { p.setInt("anInt", 12); }},
      {"aFloat", [](Prefs& p) { p.setFloat("aFloat", 2.5f); }},
      {"aString", [](Prefs& p) { p.setString("aString", "12"); }},
  };
  // The defaults passed here differ from all the stored values, so a converted value cannot be
  // mistaken for a default.
  auto check = [](const Prefs& p, const std::string& key) {
    SCOPED_TRACE(key);
    if (key != "anInt") {
      EXPECT_EQ(p.getInt(key, -7), -7);
    }
    if (key != "aFloat") {
      EXPECT_EQ(p.getFloat(key, -7.5f), -7.5f);
    }
    if (key != "aString") {
      EXPECT_EQ(p.getString(key, "dflt"), "dflt");
    }
  };
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    for (const auto& c : cases) c.write(*prefs);
    for (const auto& c : cases) check(*prefs, c.key);
  }
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  for (const auto& c : cases) check(*prefs, c.key);
}

TEST_F(PrefsTest, KeysAreStoredAsDataNotSql) {
  // If this key were pasted into the SQL text, its quote would end the literal and the rest would
  // drop the table, taking "coins" with it. Reading back all three keys shows that it was bound as
  // plain data.
  const std::string hostile = "x'); DROP TABLE prefs;--";
  const std::string quoted = "\"key\" with 'quotes'";
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->setInt("coins", 10));
    EXPECT_TRUE(prefs->setString(hostile, "still here"));
    EXPECT_TRUE(prefs->setInt(quoted, 3));
  }
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getString(hostile, "?"), "still here");
  EXPECT_EQ(prefs->getInt(quoted, 0), 3);
  EXPECT_EQ(prefs->getInt("coins", 0), 10);
}

TEST_F(PrefsTest, UnreadableRowsReadAsDefaultsAndTheRestLoads) {
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    prefs->setInt("coins", 10);
  }
  // Rows a database browser might leave: a type we never wrote, and an int holding text.
  runSql(db(), "INSERT INTO prefs VALUES('odd', 99, 1); INSERT INTO prefs VALUES('level', 1, 'five');");
  // The capture starts before the open because the rows are judged while the file loads. Two rows
  // are bad, yet a single warning is expected for the pair.
  LogCapture cap;
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 10);
  EXPECT_EQ(prefs->getInt("level", -1), -1);
  EXPECT_EQ(prefs->getInt("odd", -1), -1);
  EXPECT_EQ(cap.count("unreadable", Level::Warn), 1);
}

TEST_F(PrefsTest, WriteSurvivesTheProcessBeingKilled) {
  // The store is opened only in the child, so the parent holds no handle or lock on the file and
  // its later open depends on what the child left behind.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto result = Prefs::open(db());
    if (!result.prefs || !result.prefs->setInt("coins", 1234) || !result.prefs->setString("pilot", "ace"))
      _exit(3);
    // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything. What the
    // parent finds was on file when the setters returned. Exit codes 3 and 4 mark a child that
    // failed before dying this way.
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  // The dead process's lock is gone with it, and nothing it committed is lost.
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 1234);
  EXPECT_EQ(prefs->getString("pilot", ""), "ace");
}

// --- A save file that cannot be opened -------------------------------------------------------

struct UnopenableCase {
  // Used as the generated test's name, so it has to be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(const fs::path& dir)> block;  // makes <dir>/prefs.db unopenable
  std::function<void(const fs::path& dir)> unblock;
};
// GoogleTest finds this overload through the parameter's namespace and prints the name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const UnopenableCase& c, std::ostream* os) { *os << c.name; }

const UnopenableCase kUnopenableCases[] = {
    {"PathIsAFolder", [](const fs::path& d) { fs::create_directory(d / "prefs.db"); },
     [](const fs::path& d) { fs::remove(d / "prefs.db"); }},
    {"FolderCannotBeCreated",
     [](const fs::path& d) { writeBytes(d / "saves", "a file where the folder should be"); },
     [](const fs::path& d) { fs::remove(d / "saves"); }},
};

class PrefsUnopenableTest : public PrefsTest, public ::testing::WithParamInterface<UnopenableCase> {
 protected:
  // The case is recognised by its name, so renaming it in the table without changing this text
  // would send the test to the ordinary path, where nothing is blocked.
  fs::path target() const {
    return std::string(GetParam().name) == "FolderCannotBeCreated" ? dir_ / "saves" / "prefs.db" : db();
  }
};

TEST_P(PrefsUnopenableTest, RunsOnDefaultsInMemoryAndSavesOnceTheFileCanBeOpened) {
  GetParam().block(dir_);
  LogCapture cap;
  auto result = Prefs::open(target());
  ASSERT_EQ(result.status, Status::Unavailable);
  ASSERT_TRUE(result.prefs);
  Prefs& prefs = *result.prefs;
  EXPECT_NE(result.message.find(target().string()), std::string::npos) << result.message;
  EXPECT_EQ(prefs.getInt("coins", 3), 3);

  // False means "not on the disk", not "rejected": the reads that follow already return the new
  // values.
  EXPECT_FALSE(prefs.setInt("coins", 10));
  EXPECT_FALSE(prefs.setString("pilot", "ace"));
  EXPECT_EQ(prefs.getInt("coins", 0), 10);
  EXPECT_EQ(prefs.getString("pilot", ""), "ace");
  EXPECT_FALSE(prefs.allSaved());
  EXPECT_FALSE(prefs.flush());
  // One warning covers the failed open, both unsaved writes and the failed flush, so a player
  // without a usable save does not fill the log.
  EXPECT_EQ(cap.count("", Level::Warn), 1);

  GetParam().unblock(dir_);
  // This flush has to open the file first, creating the missing folder in one of the cases, and
  // then write both values held since the failure.
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.allSaved());
  EXPECT_TRUE(cap.contains("works again", Level::Info));
  // Closing releases the lock, without which the next open would report Locked. The reference
  // prefs points at the destroyed store from here on.
  result.prefs.reset();

  auto reopened = Prefs::open(target());
  ASSERT_EQ(reopened.status, Status::Opened) << reopened.message;
  EXPECT_EQ(reopened.prefs->getInt("coins", 0), 10);
  EXPECT_EQ(reopened.prefs->getString("pilot", ""), "ace");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsUnopenableTest, ::testing::ValuesIn(kUnopenableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Writes the disk refuses -----------------------------------------------------------------

struct FaultCase {
  const char* name;
  std::function<void()> arm;
  bool armBeforeOpen;  // a read-only file is read-only from the moment it is opened
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaults[] = {
    {"DiskFullOnWrite", [] { FaultVfs::failWrites(IoFault::DiskFull); }, false},
    {"IoErrorOnWrite", [] { FaultVfs::failWrites(IoFault::IoError); }, false},
    {"DiskFullOnSync", [] { FaultVfs::failSyncs(IoFault::DiskFull); }, false},
    {"IoErrorOnSync", [] { FaultVfs::failSyncs(IoFault::IoError); }, false},
    {"ReadOnlyFolder", [] { FaultVfs::failJournalCreate(true); }, false},
    {"ReadOnlyFile", [] { FaultVfs::openReadOnly(true); }, true},
};

// The moment at which the pending writes are tried again once the fault is gone.
enum class Retry { NextWrite, Flush, Destruction };
// Indexed by the enumerator's value, so the order must follow Retry.
const char* const kRetryNames[] = {"NextWrite", "Flush", "Destruction"};
void PrintTo(Retry r, std::ostream* os) { *os << kRetryNames[static_cast<int>(r)]; }

class PrefsFaultTest : public PrefsTest,
                       public ::testing::WithParamInterface<std::tuple<FaultCase, Retry>> {};

// Joins both parameters into one unique name, such as DiskFullOnWrite_RetriedAtFlush. Six faults
// and three retry moments give 18 tests.
std::string faultCaseName(const ::testing::TestParamInfo<PrefsFaultTest::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_RetriedAt" +
         kRetryNames[static_cast<int>(std::get<1>(info.param))];
}

TEST_P(PrefsFaultTest, FailedWritesStayReadableAndAreSavedOnRetry) {
  // The first store uses the ordinary file system to leave a sound file with coins at 1. The
  // read-only case needs that, as it has to find an existing file to open.
  const auto& [fault, retry] = GetParam();
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("coins", 1));
  }
  if (fault.armBeforeOpen) fault.arm();
  auto prefs = openExpecting(Status::Opened, FaultVfs::name());
  ASSERT_TRUE(prefs);
  // The other faults are armed only now, so that opening succeeds and the first thing to fail is a
  // write.
  if (!fault.armBeforeOpen) fault.arm();

  LogCapture cap;
  EXPECT_FALSE(prefs->setInt("coins", 2));
  EXPECT_FALSE(prefs->setString("pilot", "ace"));
  EXPECT_FALSE(prefs->setFloat("music", 0.25f));
  EXPECT_FALSE(prefs->flush());
  // Shows that the refusals came from the injected fault. Without this check the test could pass
  // because saving failed for some unrelated reason.
  EXPECT_GT(FaultVfs::faultsInjected(), 0);
  EXPECT_EQ(prefs->getInt("coins", 0), 2);
  EXPECT_EQ(prefs->getString("pilot", ""), "ace");
  EXPECT_EQ(prefs->getFloat("music", 0.f), 0.25f);
  EXPECT_FALSE(prefs->allSaved());
  EXPECT_EQ(cap.count("could not save", Level::Warn), 1) << "one line per streak, not one per write";

  FaultVfs::clear();
  switch (retry) {
    case Retry::NextWrite:
      // One new write must carry the three older ones with it: allSaved is true only when coins,
      // pilot and music have reached the file too.
      EXPECT_TRUE(prefs->setInt("level", 4));
      EXPECT_TRUE(prefs->allSaved());
      EXPECT_EQ(cap.count("works again", Level::Info), 1);
      break;
    case Retry::Flush:
      EXPECT_TRUE(prefs->flush());
      EXPECT_TRUE(prefs->allSaved());
      EXPECT_EQ(cap.count("works again", Level::Info), 1);
      break;
    case Retry::Destruction: break;
  }
  // For Retry::Destruction this is the first try since the fault was cleared, so the destructor
  // itself must save what is pending. A "lost" line would mean it gave up.
  prefs.reset();
  EXPECT_EQ(cap.count("lost", Level::Warn), 0);

  prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 2);
  EXPECT_EQ(prefs->getString("pilot", ""), "ace");
  EXPECT_EQ(prefs->getFloat("music", 0.f), 0.25f);
  EXPECT_EQ(prefs->getInt("level", 0), retry == Retry::NextWrite ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaults),
                                            ::testing::Values(Retry::NextWrite, Retry::Flush,
                                                              Retry::Destruction)),
                         faultCaseName);

TEST_F(PrefsTest, EachFailureStreakIsLoggedOnce) {
  auto prefs = openExpecting(Status::Opened, FaultVfs::name());
  ASSERT_TRUE(prefs);
  LogCapture cap;
  for (int streak = 1; streak <= 2; ++streak) {
    FaultVfs::failWrites(IoFault::DiskFull);
    // Three failures add one warning, and the success after them adds one "works again" line and
    // ends the streak. The capture spans both rounds, so the totals are 1 and 1 after the first
    // and 2 and 2 after the second.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(prefs->setInt("coins", i));
    EXPECT_EQ(cap.count("could not save", Level::Warn), streak);
    FaultVfs::clear();
    EXPECT_TRUE(prefs->setInt("coins", 100 + streak));
    EXPECT_EQ(cap.count("works again", Level::Info), streak);
  }
}

TEST_F(PrefsTest, WritesStillFailingAtQuitAreReportedLostNotSaved) {
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("coins", 1));
  }
  // Declared outside the inner scope so that it outlives the store and still records what the
  // destructor logs.
  LogCapture cap;
  {
    auto prefs = openExpecting(Status::Opened, FaultVfs::name());
    ASSERT_TRUE(prefs);
    // The fault stays armed past the end of this scope, so the destructor's last try fails as well
    // and coins = 2 never becomes durable.
    FaultVfs::failSyncs(IoFault::IoError);
    EXPECT_FALSE(prefs->setInt("coins", 2));
    EXPECT_FALSE(prefs->flush());
  }
  EXPECT_TRUE(cap.contains("lost", Level::Error));
  FaultVfs::clear();
  // A commit that failed half-way is rolled back, never half-applied.
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 1);
}

// --- Two copies of the game ------------------------------------------------------------------

TEST_F(PrefsTest, SecondOpenOfTheSameFileIsLockedUntilTheFirstCloses) {
  // Both stores live in one process, so the lock has to hold between two opens of the same program
  // and not only between separate processes.
  auto first = openExpecting(Status::Opened);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->setInt("coins", 9));

  LogCapture cap;
  auto second = Prefs::open(db());
  EXPECT_EQ(second.status, Status::Locked);
  // A locked file yields no store at all, unlike an unavailable one, which still gives a store
  // that works in memory.
  EXPECT_FALSE(second.prefs);
  EXPECT_NE(second.message.find(db().string()), std::string::npos) << second.message;
  EXPECT_EQ(cap.count(db().string(), Level::Info), 1);
  EXPECT_TRUE(first->setInt("coins", 10)) << "the first copy keeps saving";

  first.reset();
  auto third = openExpecting(Status::Opened);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->getInt("coins", 0), 10);
}

// Changes the working folder for one test and restores it, whatever the test does.
class InFolder {
 public:
  // The old folder is read in the initialiser, before the change. The object dies at the end of
  // the test body, ahead of TearDown, so the working folder is never the one being deleted.
  explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(saved_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path saved_;
};

struct AliasCase {
  const char* name;
  std::function<fs::path(const fs::path& dir)> alias;  // another name for <dir>/prefs.db
};
void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.name; }

const AliasCase kAliases[] = {
    {"Symlink",
     [](const fs::path& d) {
       fs::create_symlink(d / "prefs.db", d / "link.db");
       return d / "link.db";
     }},
    {"HardLink",
     [](const fs::path& d) {
       // A hard link is a second name for the same file, with nothing to resolve, so comparing
       // cleaned-up paths cannot reveal it. The lock has to follow the file itself.
       fs::create_hard_link(d / "prefs.db", d / "hard.db");
       return d / "hard.db";
     }},
    {"SymlinkedFolder",
     [](const fs::path& d) {
       // The link points back at its own parent folder, so saves/prefs.db is the very file the
       // first store has open. Cleaning up is not caught in the loop, because remove_all deletes
       // links without following them.
       fs::create_directory_symlink(d, d / "saves");
       return d / "saves" / "prefs.db";
     }},
    {"RelativeWithDots",
     [](const fs::path& d) {
       // The folder must exist, or the system could not resolve "sub/..". The returned path is
       // relative and works only while dir_ is the working folder.
       fs::create_directory(d / "sub");
       return fs::path("sub/../prefs.db");
     }},
};

class PrefsAliasTest : public PrefsTest, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(PrefsAliasTest, EveryNameOfOneSaveMeetsOneLock) {
  auto first = openExpecting(Status::Opened);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->setInt("coins", 9));
  InFolder here(dir_);
  // Made after the first store has written, since a hard link can only be created to an existing
  // file.
  const fs::path alias = GetParam().alias(dir_);

  LogCapture cap;
  auto second = Prefs::open(alias);
  EXPECT_EQ(second.status, Status::Locked) << second.message;
  EXPECT_FALSE(second.prefs);
  EXPECT_EQ(cap.count("in use", Level::Info), 1) << "the refusal is said once";
  EXPECT_TRUE(first->setInt("coins", 10)) << "the first copy keeps saving";

  first.reset();
  auto third = Prefs::open(alias);
  ASSERT_EQ(third.status, Status::Opened) << third.message;
  EXPECT_EQ(third.prefs->getInt("coins", 0), 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsAliasTest, ::testing::ValuesIn(kAliases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, NamesSqliteTreatsSpeciallyAreOrdinaryFiles) {
  InFolder here(dir_);
  // To SQLite the first two names mean a database held in memory and the empty one a temporary
  // database. Passed on unchanged, they would accept writes and lose them at closing.
  for (const char* name : {":memory:", "file:saved.db?mode=memory", ""}) {
    SCOPED_TRACE(name);
    const bool empty = *name == '\0';
    {
      LogCapture cap;
      {
        auto result = Prefs::open(name);
        ASSERT_TRUE(result.prefs);
        EXPECT_EQ(result.status, empty ? Status::Unavailable : Status::Opened) << result.message;
        EXPECT_EQ(result.prefs->setInt("coins", 7), !empty);
      }
      // Checks both directions: the error must appear for the empty path and must not appear for
      // the other two names.
      EXPECT_EQ(cap.contains("no save file path was given", Level::Error), empty);
    }
    if (empty) continue;
    EXPECT_TRUE(fs::is_regular_file(dir_ / name));
    auto reopened = Prefs::open(name);
    ASSERT_TRUE(reopened.prefs);
    EXPECT_EQ(reopened.prefs->getInt("coins", 0), 7);
  }
}

// Runs `check` in a child process that cannot write to the test's folder: as another user when
// the tests run as root (where permissions do not bind), otherwise with the folder made
// read-only. Returns the child's exit code.
int withFolderReadOnly(const fs::path& dir, const std::function<int()>& check) {
  const bool root = ::geteuid() == 0;
  // The folder starts as 0700, which would keep another user from even entering it. For root it
  // becomes 0755, so the child can read but not write after changing user; otherwise 0555 takes
  // the write right from the owner.
  fs::permissions(dir, root ? fs::perms(0755) : fs::perms(0555));
  const pid_t child = fork();
  if (child == 0) {
    // The group has to change first, because after setuid the process no longer has the right to
    // change it. Code 100 reports that this step failed.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(100);
    // Only the exit code gets back to the parent, which is why the check returns a number instead
    // of using EXPECT macros. _exit skips the exit handlers inherited from the test program.
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Write permission has to come back, or TearDown could not delete the folder's contents.
  fs::permissions(dir, fs::perms(0700));
  // 200 stands for a child that did not exit normally, for example one ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(PrefsTest, SaveInAFolderThatCannotBeWrittenIsReadAndChangesStayInMemory) {
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("coins", 10));
  }
  // Lets the other user read the save when the tests run as root. When they do not, the file
  // itself stays writable and it is the folder that prevents saving.
  fs::permissions(db(), fs::perms(0644));
  const fs::path file = db();
  const int failed = withFolderReadOnly(dir_, [&] {
    LogCapture cap;
    auto result = Prefs::open(file);
    if (result.status != Status::Opened || !result.prefs) return 1;
    Prefs& prefs = *result.prefs;
    if (prefs.getInt("coins", 0) != 10) return 2;              // the save was read
    if (prefs.setInt("coins", 11) || prefs.flush()) return 3;  // nothing can be saved there
    if (prefs.getInt("coins", 0) != 11) return 4;              // the change is kept in memory
    // The failed write and the failed flush share one warning, and it must be the one saying that
    // the save cannot be saved.
    if (cap.count("", Level::Warn) != 1 || cap.count("cannot be saved", Level::Warn) != 1) return 5;
    return 0;
  });
  EXPECT_EQ(failed, 0) << "1 not opened, 2 not read, 3 saved, 4 not kept, 5 not said exactly once";
}

// Needs no fixture, as no file is involved. Here the setters and flush return true although
// nothing is written, because memory is where this store is meant to keep its values; a store that
// fell back to memory returns false instead. The rule about asking for another type holds here as
// well.
TEST(PrefsInMemory, KeepsValuesAndSavesNothing) {
  auto prefs = Prefs::inMemory();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 1), 1);
  EXPECT_TRUE(prefs->setInt("coins", 5));
  EXPECT_TRUE(prefs->setString("pilot", "ace"));
  EXPECT_EQ(prefs->getInt("coins", 0), 5);
  EXPECT_EQ(prefs->getFloat("coins", 0.5f), 0.5f);
  EXPECT_EQ(prefs->getString("pilot", ""), "ace");
  EXPECT_TRUE(prefs->allSaved());
  EXPECT_TRUE(prefs->flush());
  EXPECT_TRUE(prefs->file().empty());
}

}  // namespace
}  // namespace skytest
