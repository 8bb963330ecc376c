#pragma once
// The player's saved progress and settings: a typed key-value store in one SQLite file.
//
// Reads come from a cache loaded at open. Every write goes to the cache first (so the next read
// sees it) and is committed to disk before the call returns. A write the disk refuses (full,
// read-only, I/O error) stays in memory and is retried at the next write, at flush() and when the
// store is destroyed, so a bad moment on the disk never costs the player their coins.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

class Prefs {
 public:
  enum class OpenStatus {
    Opened,       // the file was read (or created fresh)
    Recovered,    // the file was damaged: moved aside, started on defaults
    Unavailable,  // the file cannot be opened at all: running on defaults in memory, writes retried
    Locked,       // another copy of the game holds this save file: nothing was opened
  };
  struct OpenResult {
    std::unique_ptr<Prefs> prefs;  // null only when Locked
    OpenStatus status;
    std::string message;  // empty when Opened, otherwise one line saying what happened
  };

  // Never throws. `vfsName` selects an SQLite VFS by name; nullptr = the default one.
  static OpenResult open(const std::filesystem::path& file, const char* vfsName = nullptr);
  // A store that saves nothing (tests, headless runs that must not touch the disk). Having
  // nothing to save, its writes always report success and allSaved() is always true.
  static std::unique_ptr<Prefs> inMemory();
  ~Prefs();  // retries pending writes once more, closes, releases the lock

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key missing, or stored under another type, reads as `defaultValue`.
  int getInt(std::string_view key, int defaultValue) const;
  float getFloat(std::string_view key, float defaultValue) const;
  std::string getString(std::string_view key, std::string_view defaultValue) const;

  // Each write is visible to the next read at once and is committed to disk before the call
  // returns. Returns true when the value is durably saved; false when it is kept in memory only
  // and waits for a retry (at the next write and at flush()/destruction).
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  bool allSaved() const;  // no write waiting for a retry
  bool flush();           // retry waiting writes now (the app calls it when it quits); true if all saved
  const std::filesystem::path& file() const;

 private:
  using Value = std::variant<int, float, std::string>;
  using Table = std::map<std::string, Value, std::less<>>;
  enum class Attach { Ok, Recovered, Locked, Failed };
  enum class Connect { Ok, Damaged, Failed };

  Prefs(std::filesystem::path file, const char* vfsName, bool memoryOnly);

  bool store(std::string_view key, Value value);
  bool savePending();
  bool writePending(std::string& why, int& code);
  void noteFailure(const std::string& why);

  Attach attach(Table& loaded, std::string& message);
  Connect connect(Table& loaded, std::string& why);
  bool moveAside(const std::string& why, std::string& message);
  void disconnect();

  std::filesystem::path file_;
  std::string vfsName_;  // empty = the default VFS
  bool memoryOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int lockFd_ = -1;
  bool failing_ = false;  // a failure was logged and nothing has been saved since
  Table cache_;
  Table pending_;  // the latest value of every key not yet on disk
};

}  // namespace sky
