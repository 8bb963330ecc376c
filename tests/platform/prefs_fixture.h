#pragma once
// Shared by the save store's tests: a fresh folder per test, raw access to the file's bytes and
// to SQLite behind the store's back, and the fault-injecting file system cleared after each test.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/support/fault_vfs.h"

namespace skytest {

namespace fs = std::filesystem;
using Status = sky::Prefs::OpenStatus;

inline std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline fs::path withSuffix(fs::path p, const char* suffix) {
  p += suffix;
  return p;
}

// Bytes no SQLite file starts with, the same every run.
inline std::string garbage(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>((i * 131 + 7) % 251);
  return out;
}

// Runs SQL straight on a file, as another tool (or an older build) would.
inline void runSql(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
  sqlite3_free(err);
  sqlite3_close(db);
}

inline bool oneLineNames(const sky::log::LogCapture& cap, const std::string& a, const std::string& b,
                         sky::log::Level atLeast) {
  for (const auto& line : cap.lines()) {
    if (line.level >= atLeast && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Every line the store logged is one line of text, however many problems it reports.
inline void expectSingleLines(const sky::log::LogCapture& cap) {
  for (const auto& line : cap.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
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
  std::unique_ptr<sky::Prefs> openExpecting(Status expected, const char* vfs = nullptr) {
    auto result = sky::Prefs::open(db(), vfs);
    EXPECT_EQ(result.status, expected) << result.message;
    return std::move(result.prefs);
  }

  // The files set aside beside the save (without their journals), whatever the reason.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      const bool aside =
          name.find(".damaged-") != std::string::npos || name.find(".not-a-save-") != std::string::npos;
      if (aside && name.find("-journal") == std::string::npos &&
          name.find(".before-replay") == std::string::npos) {
        out.push_back(entry.path());
      }
    }
    return out;
  }

  fs::path dir_;
  FaultVfs::Scope faults_;
};

}  // namespace skytest
