// The save store against files it did not write: damaged bytes, databases of other layouts or
// programs, rows that only look like its own, and journals left by a crash.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "tests/platform/prefs_fixture.h"

namespace skytest {
namespace {

using sky::Prefs;
using sky::log::Level;
using sky::log::LogCapture;

// The root page of the store's key index in a file, read behind the store's back.
int keyIndexPage(const fs::path& p) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(
      sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'", -1, &stmt, nullptr),
      SQLITE_OK);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  const int root = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return root;
}

void writeSave(const fs::path& p, const std::vector<std::pair<const char*, int>>& values) {
  auto prefs = Prefs::open(p).prefs;
  ASSERT_TRUE(prefs);
  for (const auto& [key, value] : values) ASSERT_TRUE(prefs->setInt(key, value));
}

void overwritePage(const fs::path& p, int page, const std::string& bytes) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;
  Status expected;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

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
         for (int i = 0; i < 40; ++i) prefs->setString(fmt::format("k{}", i), std::string(200, 'v'));
       }
       fs::resize_file(p, fs::file_size(p) / 2);
     },
     Status::Recovered},
    {"CorruptIndex",
     [](const fs::path& p) {
       {
         auto prefs = Prefs::open(p).prefs;
         ASSERT_TRUE(prefs);
         for (int i = 0; i < 40; ++i) prefs->setString(fmt::format("k{}", i), std::string(50, 'v'));
       }
       // Scramble the key index only: a plain scan of the table still reads fine, but every
       // later write through the index would fail.
       overwritePage(p, keyIndexPage(p), garbage(4096));
     },
     Status::Recovered},
    {"KeyIndexDisagreesWithTable",
     [](const fs::path& p) {
       // A well-formed index whose entries point at each other's rows: a write of coins through
       // it would land in LevelsUnlocked. Only a full check notices.
       const fs::path other = withSuffix(p, ".other");
       writeSave(p, {{"coins", 10}, {"LevelsUnlocked", 3}});
       writeSave(other, {{"LevelsUnlocked", 3}, {"coins", 10}});
       const int page = keyIndexPage(p);
       ASSERT_EQ(page, keyIndexPage(other));
       overwritePage(p, page, readBytes(other).substr(static_cast<size_t>(page - 1) * 4096, 4096));
       fs::remove(other);
     },
     Status::Recovered},
    {"LineBreakInTheSchema",
     [](const fs::path& p) {
       // SQLite names the broken table in its message; the log keeps it to one line.
       writeSave(p, {{"coins", 10}});
       std::string bytes = readBytes(p);
       const size_t at = bytes.find("tableprefsprefs");
       ASSERT_NE(at, std::string::npos);
       bytes[at + std::string("tablepre").size()] = '\n';
       writeBytes(p, bytes);
     },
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
    EXPECT_EQ(result.prefs->getInt("LevelsUnlocked", -1), -1);
    EXPECT_TRUE(result.prefs->setInt("coins", 5));
  }
  const auto aside = setAside();
  ASSERT_EQ(aside.size(), moves ? 1u : 0u);
  if (moves) {
    EXPECT_EQ(readBytes(aside[0]), before) << "the damaged file must be moved untouched";
    EXPECT_TRUE(oneLineNames(cap, db().string(), aside[0].string(), Level::Warn));
    EXPECT_EQ(cap.count("damaged", Level::Warn), 1);
    expectSingleLines(cap);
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

// --- Databases that are not a save of ours ----------------------------------------------------

#define SKY_PREFS_TABLE "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"

struct ForeignCase {
  const char* name;
  const char* sql;  // builds the file
};
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

const ForeignCase kForeign[] = {
    {"RealValueColumn",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value REAL);"},
    {"IntegerKey", "CREATE TABLE prefs(key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value);"},
    {"OtherColumns", "CREATE TABLE prefs(name TEXT, stuff BLOB);"},
    {"WithoutRowid",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"},
    {"ViewNamedPrefs",
     "CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
     "CREATE VIEW prefs AS SELECT * FROM data;"},
    {"TriggerThatAbortsWrites",
     SKY_PREFS_TABLE "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"},
    {"ExtraIndex", SKY_PREFS_TABLE "CREATE INDEX by_type ON prefs(type);"},
    {"AnotherProgramsDatabase", "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL);"},
    {"AnotherProgramsDatabaseWithOurTable",
     SKY_PREFS_TABLE "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL);"},
    {"TableNameWithALineBreak", SKY_PREFS_TABLE "CREATE TABLE \"two\nlines\"(x);"},
};

class PrefsForeignTest : public PrefsTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(PrefsForeignTest, IsMovedAsideUntouchedAndAFreshSaveWorks) {
  runSql(db(), GetParam().sql);
  const std::string before = readBytes(db());

  LogCapture cap;
  {
    auto result = Prefs::open(db());
    ASSERT_EQ(result.status, Status::Recovered) << result.message;
    ASSERT_TRUE(result.prefs);
    EXPECT_TRUE(result.prefs->setInt("coins", 550));
    EXPECT_TRUE(result.prefs->setFloat("music", 0.5f));
  }
  const auto aside = setAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), before) << "the other file is kept byte for byte";
  EXPECT_EQ(cap.count("", Level::Warn), 1);
  EXPECT_TRUE(oneLineNames(cap, "not a Skyguard save", aside[0].string(), Level::Warn));
  expectSingleLines(cap);

  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 550);
  EXPECT_EQ(prefs->getFloat("music", 0.f), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsForeignTest, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, RowsThatOnlyLookLikeOursReadAsDefaults) {
  writeSave(db(), {{"coins", 10}});
  // A type no write of ours stores, one that reads as 1 (an int) when cut to 32 bits, an int
  // holding text, and a BLOB key with the bytes of "coins" written after the real one.
  runSql(db(),
         "INSERT INTO prefs VALUES('odd', 99, 1);"
         "INSERT INTO prefs VALUES('wide', 4294967297, 3);"
         "INSERT INTO prefs VALUES('level', 1, 'five');"
         "INSERT INTO prefs VALUES(CAST('coins' AS BLOB), 1, 999);");
  {
    LogCapture cap;
    auto prefs = openExpecting(Status::Opened);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("coins", 0), 10);
    EXPECT_EQ(prefs->getInt("odd", -1), -1);
    EXPECT_EQ(prefs->getInt("wide", -1), -1);
    EXPECT_EQ(prefs->getInt("level", -1), -1);
    EXPECT_EQ(cap.count("4 unreadable", Level::Warn), 1);
    EXPECT_TRUE(prefs->setInt("coins", 11));
  }
  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 11) << "the write went to the row that is read";
}

// --- Journals left by a crash ------------------------------------------------------------------

TEST_F(PrefsTest, LeftoverJournalGoesAsideWithTheDamagedFile) {
  writeBytes(db(), garbage(8192));
  const fs::path journal = withSuffix(db(), "-journal");
  // A journal SQLite does not roll back on its own (it starts with a zero byte), so it is still
  // there when the damage is found.
  const std::string journalBytes = garbage(4095).insert(0, 1, '\0');
  writeBytes(journal, journalBytes);

  auto prefs = openExpecting(Status::Recovered);
  ASSERT_TRUE(prefs);
  EXPECT_FALSE(fs::exists(journal));
  const auto aside = setAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(withSuffix(aside[0], "-journal")), journalBytes);

  EXPECT_TRUE(prefs->setInt("coins", 1));
  prefs.reset();
  prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 1);
}

// A journal that SQLite will replay: another database's transaction caught half-way, its pages
// already spilled to that database, so the journal on disk is complete and hot.
std::string hotJournalOfAnotherDatabase(const fs::path& other) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "PRAGMA journal_mode=DELETE; CREATE TABLE t(x);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
               " INSERT INTO t SELECT randomblob(500) FROM n;"
               "PRAGMA cache_size=1; BEGIN; UPDATE t SET x = randomblob(500);",
               nullptr, nullptr, nullptr);
  std::string bytes = readBytes(withSuffix(other, "-journal"));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return bytes;
}

TEST_F(PrefsTest, AForeignJournalIsReplayedOnlyAfterTheOriginalsAreKept) {
  writeSave(db(), {{"coins", 550}, {"LevelsUnlocked", 4}});
  const std::string saveBytes = readBytes(db());
  const std::string journalBytes = hotJournalOfAnotherDatabase(dir_ / "other.db");
  ASSERT_GT(journalBytes.size(), 4096u);
  writeBytes(withSuffix(db(), "-journal"), journalBytes);

  {
    LogCapture cap;
    auto prefs = openExpecting(Status::Recovered);
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->setInt("coins", 1));
    expectSingleLines(cap);
  }
  // The bytes as they were before the replay are kept where the player can find them.
  const auto aside = setAside();
  ASSERT_EQ(aside.size(), 1u);
  const fs::path originals = withSuffix(aside[0], ".before-replay");
  EXPECT_EQ(readBytes(originals), saveBytes);
  EXPECT_EQ(readBytes(withSuffix(originals, "-journal")), journalBytes);
  EXPECT_FALSE(fs::exists(withSuffix(db(), ".before-replay")));

  auto prefs = openExpecting(Status::Opened);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("coins", 0), 1);
}

TEST_F(PrefsTest, RepeatedDamageNeverOverwritesAnEarlierDamagedFile) {
  for (int round = 0; round < 3; ++round) {
    writeBytes(db(), garbage(1000 + static_cast<size_t>(round)));
    EXPECT_TRUE(openExpecting(Status::Recovered));
  }
  std::vector<size_t> sizes;
  for (const auto& p : setAside()) sizes.push_back(fs::file_size(p));
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{1000, 1001, 1002}));
}

}  // namespace
}  // namespace skytest
