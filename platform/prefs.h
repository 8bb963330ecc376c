#pragma once
// The player's saved progress and settings: a typed key-value store in one SQLite file.
//
// Reads come from a cache loaded at open. Every write goes to the cache first (so the next read
// sees it) and is committed to disk before the call returns. A write the disk refuses (full,
// read-only, I/O error) stays in memory and is retried at the next write, at flush() and when the
// store is destroyed, so a bad moment on the disk never costs the player their coins.
//
// At open the whole file is checked (every page, every index against its table) and only the
// store's own layout is used: a damaged file, or a database of some other layout or program, is
// moved aside with its bytes untouched and the store starts fresh, saying so in one line. A
// journal left by a crash is replayed only after the original file and journal are copied, so
// if the replay yields a bad file it is the originals that are set aside.
//
// One save file is held by one store at a time, however a path names it (a symlink, a hard
// link, a relative path): the lock is taken on the file itself, and only counts while that file
// is still the one the path names. A save replaced, deleted or moved while the game runs is
// noticed at the next write: the file now at the path is locked before it is used (if another
// copy holds it, changes stay in memory and saving is retried) and read afresh, this run's
// unsaved changes going on top; where no file is left, the new one gets all this run knows.
// A save in a folder the game cannot write to is still read; its changes stay in memory and
// saving is retried.
//
// The path is always an ordinary file path: names SQLite would treat specially (":memory:",
// "file:" URIs) are files of that name.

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
    Recovered,    // the file was damaged or not a save of ours: moved aside, started on defaults
    Unavailable,  // the file cannot be opened at all: running on defaults in memory, writes retried
    Locked,       // another copy of the game holds this save file: nothing was opened
  };
  struct OpenResult {
    std::unique_ptr<Prefs> prefs;  // null only when Locked
    OpenStatus status;
    std::string message;  // empty when Opened, otherwise one line saying what happened
  };

  // Never throws. `vfsName` selects an SQLite VFS by name; nullptr = the default one. An empty
  // path opens nothing: the store runs on defaults in memory (Unavailable).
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
  enum class Connect { Ok, Damaged, Foreign, Failed };

  Prefs(const std::filesystem::path& file, const char* vfsName, bool memoryOnly);

  bool store(std::string_view key, Value value);
  bool savePending();
  bool writePending(std::string& why, int& code);
  void noteFailure(const std::string& why);

  Attach attach(Table& loaded, std::string& message);
  Connect connect(Table& loaded, std::string& why);
  bool moveAside(Connect kind, const std::string& why, std::string& message, bool& locked);
  bool lockFile(std::string& message, bool& locked);
  bool keepOriginals(std::string& message);
  void dropOriginals();
  void disconnect();

  std::filesystem::path file_;  // absolute, symlinks resolved
  std::string vfsName_;         // empty = the default VFS
  bool memoryOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int lockFd_ = -1;       // the save file itself, held with flock while the store uses it
  bool failing_ = false;  // a failure was logged and nothing has been saved since
  bool reread_ = false;   // the file was replaced, deleted or moved: the next attach reads it afresh
  Table cache_;
  Table pending_;  // the latest value of every key not yet on disk
};

}  // namespace sky
