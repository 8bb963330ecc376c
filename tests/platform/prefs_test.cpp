#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/support/fault_vfs.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using log::Level;
using log::LogCapture;
using test::FaultVfs;
using test::IoFault;
using Status = Prefs::OpenStatus;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL straight on a file, as another tool (or an older build) would.
void runSql(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

bool oneLineNames(const LogCapture& cap, const std::string& a, const std::string& b, Level atLeast) {
  for (const auto& line : cap.lines()) {
    if (line.level >= atLeast && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skyguard-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path db() const { return dir_ / "prefs.db"; }

  // Opens and insists on `expected`, so a test never goes on with a null store.
  std::unique_ptr<Prefs> openExpecting(Status expected, const char* vfs = nullptr) {
    auto result = Prefs::open(db(), vfs);
    EXPECT_EQ(result.status, expected) << result.message;
    return std::move(result.prefs);
  }

  std::vector<fs::path> damagedFiles() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos && name.find("-journal") == std::string::npos) {
        out.push_back(entry.path());
      }
    }
    return out;
  }

  fs::path dir_;
  FaultVfs::Scope faults_;
};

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
  const std::vector<int> ints = {0, -1, 42, INT_MIN, INT_MAX};
  const std::vector<float> floats = {0.1f, -3.75f, 1e30f, 1e-30f, std::numeric_limits<float>::infinity()};
  const std::vector<std::string> strings = {
      "",
      "say \"hi\", it's 'fine'",
      "h\xC3\xA9llo \xE2\x9C\x88 \xE6\x97\xA5\xE6\x9C\xAC",  // héllo ✈ 日本
      std::string("nul\0inside", 10),
      std::string(20000, 'x'),
  };
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_TRUE(prefs->setInt("int" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < floats.size(); ++i)
      EXPECT_TRUE(prefs->setFloat("float" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < strings.size(); ++i)
      EXPECT_TRUE(prefs->setString("str" + std::to_string(i), strings[i]));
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
  LogCapture cap;
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 10);
  EXPECT_EQ(prefs->getInt("level", -1), -1);
  EXPECT_EQ(prefs->getInt("odd", -1), -1);
  EXPECT_EQ(cap.count("unreadable", Level::Warn), 1);
}

TEST_F(PrefsTest, WriteSurvivesTheProcessBeingKilled) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto result = Prefs::open(db());
    if (!result.prefs || !result.prefs->setInt("coins", 1234) || !result.prefs->setString("pilot", "ace"))
      _exit(3);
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

// --- Damaged files --------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;
  Status expected;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string garbage(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>((i * 131 + 7) % 251);
  return out;
}

const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const fs::path& p) { writeBytes(p, garbage(8192)); }, Status::Recovered},
    {"HeaderOnly",
     [](const fs::path& p) { writeBytes(p, std::string("SQLite format 3\0", 16) + garbage(40)); },
     Status::Recovered},
    {"TruncatedDatabase",
     [](const fs::path& p) {
       {
         auto prefs = Prefs::open(p).prefs;
         ASSERT_TRUE(prefs);
         for (int i = 0; i < 40; ++i) prefs->setString("k" + std::to_string(i), std::string(200, 'v'));
       }
       fs::resize_file(p, fs::file_size(p) / 2);
     },
     Status::Recovered},
    {"CorruptIndex",
     [](const fs::path& p) {
       {
         auto prefs = Prefs::open(p).prefs;
         ASSERT_TRUE(prefs);
         for (int i = 0; i < 40; ++i) prefs->setString("k" + std::to_string(i), std::string(50, 'v'));
       }
       // Scramble the key index only: a plain scan of the table still reads fine, but every
       // later write through the index would fail.
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
       sqlite3_stmt* stmt = nullptr;
       ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt,
                                    nullptr),
                 SQLITE_OK);
       ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
       const int root = sqlite3_column_int(stmt, 0);
       sqlite3_finalize(stmt);
       sqlite3_close(db);
       std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
       f.seekp(static_cast<std::streamoff>(root - 1) * 4096);
       const std::string junk = garbage(4096);
       f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     Status::Recovered},
    {"ForeignDatabase", [](const fs::path& p) { runSql(p, "CREATE TABLE prefs(name TEXT, stuff BLOB);"); },
     Status::Recovered},
    {"ZeroLength", [](const fs::path& p) { writeBytes(p, ""); }, Status::Opened},
};

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, StartsOnDefaultsAndKeepsTheBadFileAside) {
  const DamageCase& c = GetParam();
  c.spoil(db());
  const std::string before = readBytes(db());
  const bool moves = c.expected == Status::Recovered;

  LogCapture cap;
  {
    auto result = Prefs::open(db());
    ASSERT_EQ(result.status, c.expected) << result.message;
    ASSERT_TRUE(result.prefs);
    EXPECT_EQ(result.prefs->getString("k1", "default"), "default");
    EXPECT_TRUE(result.prefs->setInt("coins", 5));
  }
  const auto damaged = damagedFiles();
  ASSERT_EQ(damaged.size(), moves ? 1u : 0u);
  if (moves) {
    EXPECT_EQ(readBytes(damaged[0]), before) << "the damaged file must be moved untouched";
    EXPECT_TRUE(oneLineNames(cap, db().string(), damaged[0].string(), Level::Warn));
    EXPECT_EQ(cap.count("damaged", Level::Warn), 1);
  } else {
    EXPECT_EQ(cap.count("", Level::Warn), 0);
  }
  // The fresh file in its place is a working save.
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, LeftoverJournalGoesAsideWithTheDamagedFile) {
  writeBytes(db(), garbage(8192));
  fs::path journal = db();
  journal += "-journal";
  // A journal SQLite does not roll back on its own (it starts with a zero byte), so it is still
  // there when the damage is found.
  const std::string journalBytes = std::string(1, '\0') + garbage(4095);
  writeBytes(journal, journalBytes);

  auto prefs = openExpecting(Status::Recovered);
  ASSERT_TRUE(prefs);
  EXPECT_FALSE(fs::exists(journal));
  const auto damaged = damagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  fs::path movedJournal = damaged[0];
  movedJournal += "-journal";
  EXPECT_EQ(readBytes(movedJournal), journalBytes);

  EXPECT_TRUE(prefs->setInt("coins", 1));
  prefs.reset();
  prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 1);
}

TEST_F(PrefsTest, RepeatedDamageNeverOverwritesAnEarlierDamagedFile) {
  for (int round = 0; round < 3; ++round) {
    writeBytes(db(), garbage(1000 + static_cast<size_t>(round)));
    EXPECT_TRUE(openExpecting(Status::Recovered));
  }
  std::vector<size_t> sizes;
  for (const auto& p : damagedFiles()) sizes.push_back(fs::file_size(p));
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{1000, 1001, 1002}));
}

// --- A save file that cannot be opened -------------------------------------------------------

struct UnopenableCase {
  const char* name;
  std::function<void(const fs::path& dir)> block;  // makes <dir>/prefs.db unopenable
  std::function<void(const fs::path& dir)> unblock;
};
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

  EXPECT_FALSE(prefs.setInt("coins", 10));
  EXPECT_FALSE(prefs.setString("pilot", "ace"));
  EXPECT_EQ(prefs.getInt("coins", 0), 10);
  EXPECT_EQ(prefs.getString("pilot", ""), "ace");
  EXPECT_FALSE(prefs.allSaved());
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(cap.count("", Level::Warn), 1);

  GetParam().unblock(dir_);
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.allSaved());
  EXPECT_TRUE(cap.contains("works again", Level::Info));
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

enum class Retry { NextWrite, Flush, Destruction };

class PrefsFaultTest : public PrefsTest,
                       public ::testing::WithParamInterface<std::tuple<FaultCase, Retry>> {};

std::string faultCaseName(const ::testing::TestParamInfo<PrefsFaultTest::ParamType>& info) {
  static const char* const kRetry[] = {"NextWrite", "Flush", "Destruction"};
  return std::string(std::get<0>(info.param).name) + "_RetriedAt" +
         kRetry[static_cast<int>(std::get<1>(info.param))];
}

TEST_P(PrefsFaultTest, FailedWritesStayReadableAndAreSavedOnRetry) {
  const auto& [fault, retry] = GetParam();
  {
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("coins", 1));
  }
  if (fault.armBeforeOpen) fault.arm();
  auto prefs = openExpecting(Status::Opened, FaultVfs::name());
  ASSERT_TRUE(prefs);
  if (!fault.armBeforeOpen) fault.arm();

  LogCapture cap;
  EXPECT_FALSE(prefs->setInt("coins", 2));
  EXPECT_FALSE(prefs->setString("pilot", "ace"));
  EXPECT_FALSE(prefs->setFloat("music", 0.25f));
  EXPECT_FALSE(prefs->flush());
  EXPECT_GT(FaultVfs::faultsInjected(), 0);
  EXPECT_EQ(prefs->getInt("coins", 0), 2);
  EXPECT_EQ(prefs->getString("pilot", ""), "ace");
  EXPECT_EQ(prefs->getFloat("music", 0.f), 0.25f);
  EXPECT_FALSE(prefs->allSaved());
  EXPECT_EQ(cap.count("could not save", Level::Warn), 1) << "one line per streak, not one per write";

  FaultVfs::clear();
  switch (retry) {
    case Retry::NextWrite:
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
  LogCapture cap;
  {
    auto prefs = openExpecting(Status::Opened, FaultVfs::name());
    ASSERT_TRUE(prefs);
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
  auto first = openExpecting(Status::Opened);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->setInt("coins", 9));

  LogCapture cap;
  auto second = Prefs::open(db());
  EXPECT_EQ(second.status, Status::Locked);
  EXPECT_FALSE(second.prefs);
  EXPECT_NE(second.message.find(db().string()), std::string::npos) << second.message;
  EXPECT_TRUE(cap.contains(db().string(), Level::Warn));
  EXPECT_TRUE(first->setInt("coins", 10)) << "the first copy keeps saving";

  first.reset();
  auto third = openExpecting(Status::Opened);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->getInt("coins", 0), 10);
}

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
}  // namespace sky
