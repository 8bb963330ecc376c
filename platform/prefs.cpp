#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Stored in the `type` column; never renumber, saves on players' disks use them.
enum StoredType : int { kInt = 1, kFloat = 2, kString = 3 };

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A name read from a file, fit for a log line: control characters (a line break) become '?'.
std::string printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// SQLite's own words, which may quote a damaged file's schema: kept to one line.
std::string describe(sqlite3* db, int code) {
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return fmt::format("{} (code {})", printable(detail ? detail : "unknown error"), code);
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

// Makes renames and new files in `folder` survive a power cut, not only a crash.
void syncFolder(const fs::path& folder) {
  const fs::path target = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Runs one statement that needs no parameters and returns the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out.assign(text ? text : "");
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    } else {
      rc = sqlite3_extended_errcode(db);
    }
  } else {
    rc = sqlite3_extended_errcode(db);
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Every save of ours holds exactly this table (and the index SQLite makes for its key). The
// text is compared with what the file's schema holds, so a table of the same name laid out
// differently is never taken for ours.
constexpr const char* kTable = "prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kKeyIndex = "sqlite_autoindex_prefs_1";

// The connection settings. journal_mode=DELETE with synchronous=EXTRA: the rollback journal is
// synced before the database is touched, the database is synced before the journal is deleted,
// and the folder is synced after the delete, so a commit that returned survives a power cut as
// well as a crash or a killed process. fullfsync asks macOS for a real flush to the platter.
constexpr const char* kSetup[] = {
    "PRAGMA synchronous=EXTRA",
    "PRAGMA fullfsync=ON",
};

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kLoad = "SELECT key, type, value FROM prefs";

// An absolute path with its symlinks resolved, so that SQLite never reads it as one of its
// special names and every way of naming one file ends at the same name.
fs::path resolve(const fs::path& file) {
  if (file.empty()) return {};
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  if (ec) return file;
  fs::path real = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : real;
}

// The copies of a save file and its journal taken before SQLite replays the journal.
fs::path originalsOf(const fs::path& file) { return withSuffix(file, ".before-replay"); }

bool syncFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool copyDurably(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (!ec && !syncFile(to)) ec = std::error_code(errno, std::generic_category());
  return !ec;
}

// True while `fd` is the file `path` names: false once that file was replaced, deleted or moved.
bool namesTheFileAt(int fd, const fs::path& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// An integrity check lists one problem a line; the log gets them on one line, the first few named.
std::string oneLine(const std::string& check) {
  constexpr int kNamed = 3;
  std::string out;
  int named = 0;
  int more = 0;
  size_t start = 0;
  while (start < check.size()) {
    size_t end = check.find('\n', start);
    if (end == std::string::npos) end = check.size();
    const std::string_view problem = std::string_view(check).substr(start, end - start);
    start = end + 1;
    if (problem.empty() || problem.rfind("*** in database", 0) == 0) continue;  // a heading, not a problem
    if (named == kNamed) {
      ++more;
      continue;
    }
    out += fmt::format("{}{}", named++ == 0 ? "" : "; ", problem);
  }
  if (more > 0) out += fmt::format("; and {} more", more);
  return out;
}

std::string describeObject(const std::string& type, const std::string& name) {
  if (type == "table" && name == "prefs") return "its prefs table is laid out differently";
  return fmt::format("it holds the {} '{}', which a save never has", printable(type), printable(name));
}

}  // namespace

Prefs::Prefs(const std::filesystem::path& file, const char* vfsName, bool memoryOnly)
    : file_(resolve(file)), vfsName_(vfsName ? vfsName : ""), memoryOnly_(memoryOnly) {}

Prefs::OpenResult Prefs::open(const std::filesystem::path& file, const char* vfsName) {
  std::unique_ptr<Prefs> prefs(new Prefs(file, vfsName, false));
  std::string message;
  Table loaded;
  Attach outcome = Attach::Failed;
  try {
    outcome = prefs->attach(loaded, message);
  } catch (const std::exception& e) {
    prefs->disconnect();
    message = fmt::format("cannot open the save file {}: {}", file.string(), e.what());
    outcome = Attach::Failed;
  }
  if (outcome == Attach::Ok || outcome == Attach::Recovered) {
    prefs->cache_ = std::move(loaded);
    const fs::path folder = prefs->file_.parent_path();
    if (::access(folder.c_str(), W_OK) != 0 || ::access(prefs->file_.c_str(), W_OK) != 0) {
      log::warn(
          "Settings: progress was read from {}, but changes cannot be saved there ({}); they are kept in "
          "memory and saving is retried",
          prefs->file_.string(), std::strerror(errno));
      prefs->failing_ = true;  // that line opens the failure streak
    }
  }
  switch (outcome) {
    case Attach::Ok: return {std::move(prefs), OpenStatus::Opened, ""};
    case Attach::Recovered: return {std::move(prefs), OpenStatus::Recovered, message};
    case Attach::Locked: log::warn("Settings: {}", message); return {nullptr, OpenStatus::Locked, message};
    case Attach::Failed: break;
  }
  log::error("Settings: {}; running on defaults, changes are kept in memory and saving is retried", message);
  prefs->failing_ = true;  // that line opens the failure streak
  return {std::move(prefs), OpenStatus::Unavailable, message};
}

std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs({}, nullptr, true)); }

Prefs::~Prefs() {
  if (!memoryOnly_ && !savePending()) {
    log::error("Settings: {} change(s) could not be saved to {} and are lost", pending_.size(),
               file_.string());
  }
  disconnect();
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the flock
}

const std::filesystem::path& Prefs::file() const { return file_; }

int Prefs::getInt(std::string_view key, int defaultValue) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool Prefs::setInt(std::string_view key, int value) { return store(key, value); }
bool Prefs::setFloat(std::string_view key, float value) { return store(key, value); }
bool Prefs::setString(std::string_view key, std::string_view value) { return store(key, std::string(value)); }

bool Prefs::allSaved() const { return pending_.empty(); }

bool Prefs::flush() { return memoryOnly_ || savePending(); }

bool Prefs::store(std::string_view key, Value value) {
  auto put = [&](Table& table) {
    auto it = table.find(key);
    if (it == table.end()) {
      table.emplace(std::string(key), value);
    } else {
      it->second = value;
    }
  };
  put(cache_);
  if (memoryOnly_) return true;
  put(pending_);
  return savePending();
}

bool Prefs::savePending() {
  if (pending_.empty()) return true;
  std::string why;
  if (lockFd_ >= 0 && !namesTheFileAt(lockFd_, file_)) {
    // The save was replaced, deleted or moved while the game ran. The file now at the path may
    // be another copy's: it is locked before it is used, and read afresh.
    log::info(
        "Settings: the save file {} was replaced, deleted or moved while the game ran; saving goes on "
        "to the file now there",
        file_.string());
    disconnect();
    ::close(lockFd_);
    lockFd_ = -1;
    reread_ = true;
  }
  if (!db_) {
    // Not attached (the file could not be opened, or a read-only connection was dropped):
    // try again, keeping what this run wrote over what the file holds.
    Table loaded;
    Attach outcome = Attach::Failed;
    try {
      outcome = attach(loaded, why);
    } catch (const std::exception& e) {
      disconnect();
      why = e.what();
    }
    if (outcome != Attach::Ok && outcome != Attach::Recovered) {
      noteFailure(why);
      return false;
    }
    if (!reread_) {
      for (auto& [key, value] : loaded) cache_.try_emplace(key, std::move(value));
    } else if (loaded.empty()) {
      pending_ = cache_;  // nothing there (deleted or moved away): it gets all this run knows
    } else {
      // Another save took its place: its values count, with this run's unsaved changes on top.
      for (const auto& [key, value] : pending_) loaded.insert_or_assign(key, value);
      cache_ = std::move(loaded);
    }
    reread_ = false;
  }
  int code = SQLITE_OK;
  if (!writePending(why, code)) {
    // A connection opened read-only stays read-only; drop it so the next retry opens afresh
    // (the player may have fixed the file's permissions meanwhile).
    if ((code & 0xff) == SQLITE_READONLY) disconnect();
    noteFailure(why);
    return false;
  }
  const size_t saved = pending_.size();
  pending_.clear();
  if (failing_) {
    failing_ = false;
    log::info("Settings: saving to {} works again; {} waiting change(s) saved", file_.string(), saved);
  }
  return true;
}

void Prefs::noteFailure(const std::string& why) {
  if (failing_) return;  // one line per streak of failures
  failing_ = true;
  log::warn("Settings: could not save to {}: {}; {} change(s) kept in memory, saving is retried",
            file_.string(), why, pending_.size());
}

bool Prefs::writePending(std::string& why, int& code) {
  code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  bool ok = code == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(upsert_, 2, kInt);
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&it->second)) {
      sqlite3_bind_int(upsert_, 2, kFloat);
      // SQLite stores NaN as NULL; the loader reads a NULL float back as NaN.
      if (std::isnan(*f)) {
        sqlite3_bind_null(upsert_, 3);
      } else {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
      }
    } else {
      const std::string& s = std::get<std::string>(it->second);
      sqlite3_bind_int(upsert_, 2, kString);
      sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) code = sqlite3_extended_errcode(db_);
  }
  if (ok) {
    code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    ok = code == SQLITE_OK;
  }
  if (!ok) {
    code = sqlite3_extended_errcode(db_);
    why = describe(db_, code);
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  // Some errors (disk full, I/O) already rolled the transaction back; others leave it open.
  if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

Prefs::Attach Prefs::attach(Table& loaded, std::string& message) {
  const std::string name = file_.string();
  if (file_.empty()) {
    message = "no save file path was given";
    return Attach::Failed;
  }
  std::error_code ec;
  const fs::file_status st = fs::status(file_, ec);
  const bool existed = fs::exists(st);
  if (existed && !fs::is_regular_file(st)) {
    message = fmt::format("the save file {} is not a regular file", name);
    return Attach::Failed;
  }
  if (lockFd_ < 0) {
    const fs::path folder = file_.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
      message = fmt::format("cannot create the folder {} for the save file {}: {}", folder.string(), name,
                            ec.message());
      return Attach::Failed;
    }
    bool locked = false;
    if (!lockFile(message, locked)) return locked ? Attach::Locked : Attach::Failed;
  }
  if (!keepOriginals(message)) return Attach::Failed;

  std::string why;
  const Connect connected = connect(loaded, why);
  if (connected == Connect::Ok) {
    dropOriginals();
    if (!existed) syncFolder(file_.parent_path());
    return Attach::Ok;
  }
  if (connected == Connect::Failed) {
    message = fmt::format("cannot open the save file {}: {}", name, why);
    return Attach::Failed;
  }
  bool locked = false;
  if (!moveAside(connected, why, message, locked)) return locked ? Attach::Locked : Attach::Failed;
  loaded.clear();
  if (connect(loaded, why) != Connect::Ok) {
    message = fmt::format("cannot start a fresh save file {}: {}", name, why);
    return Attach::Failed;
  }
  syncFolder(file_.parent_path());
  return Attach::Recovered;
}

// The lock is an flock on the save file itself, not on a name: a symlink or a hard link to the
// same file meets the same lock. flock belongs to the open file description, so a second store
// in this same process is refused as well, and the kernel drops the lock when the process dies
// however it dies. It never meets SQLite's own locks, which are POSIX record locks. Because
// closing any descriptor of a file drops this process's POSIX locks on it, the descriptor is
// closed only while SQLite has the file closed.
//
// A lock counts only while the file it is on is still the one the path names: another copy may
// move a damaged save aside, or a player replace the save, between the open and the lock. Then
// the lock is dropped and the file now at the path is locked instead.
bool Prefs::lockFile(std::string& message, bool& locked) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      const int denied = errno;
      fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);  // a save that can only be read is still read
      if (fd < 0 && errno == ENOENT) errno = denied;     // no save to read, and none may be made there
    }
    if (fd < 0) {
      message = fmt::format("cannot open the save file {}: {}", file_.string(), std::strerror(errno));
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      locked = err == EWOULDBLOCK;
      message = locked ? fmt::format("the save file {} is in use by another copy of the game", file_.string())
                       : fmt::format("cannot lock the save file {}: {}", file_.string(), std::strerror(err));
      return false;
    }
    if (namesTheFileAt(fd, file_)) {
      lockFd_ = fd;
      return true;
    }
    ::close(fd);
  }
  message = fmt::format("cannot lock the save file {}: it keeps being replaced", file_.string());
  return false;
}

// A journal beside the file means a crash in the middle of a commit, and SQLite replays it at
// the first read, whatever database it came from. Copies of both are taken first; they are
// dropped once the replayed file has passed its checks and set aside with it otherwise.
bool Prefs::keepOriginals(std::string& message) {
  const fs::path journal = withSuffix(file_, "-journal");
  std::error_code ec;
  const auto journalSize = fs::file_size(journal, ec);
  if (ec || journalSize == 0) return true;
  const fs::path keptFile = originalsOf(file_);
  const fs::path keptJournal = withSuffix(keptFile, "-journal");
  // The journal first: a kept file never exists without its kept journal.
  if (copyDurably(journal, keptJournal, ec) && copyDurably(file_, keptFile, ec)) {
    syncFolder(file_.parent_path());
    return true;
  }
  std::error_code ignored;
  fs::remove(keptFile, ignored);
  fs::remove(keptJournal, ignored);
  message = fmt::format(
      "a crash left a journal beside the save file {}, and the file cannot be copied before "
      "the journal is replayed: {}",
      file_.string(), ec.message());
  return false;
}

void Prefs::dropOriginals() {
  std::error_code ec;
  const fs::path keptFile = originalsOf(file_);
  fs::remove(keptFile, ec);
  fs::remove(withSuffix(keptFile, "-journal"), ec);
}

Prefs::Connect Prefs::connect(Table& loaded, std::string& why) {
  disconnect();
  why.clear();
  // No SQLITE_OPEN_URI, and the path is absolute: never ":memory:", never a "file:" URI.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, vfsName_.empty() ? nullptr : vfsName_.c_str());
  auto fail = [&](int code) {
    why = describe(db_, code);
    disconnect();
    return isDamage(code) ? Connect::Damaged : Connect::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // Only this process writes the file (the flock sees to that), but a backup tool or a
  // curious player with a database browser may hold it for a moment.
  sqlite3_busy_timeout(db_, 100);
  sqlite3_exec(db_, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);

  // The first read of the file: a hot journal is replayed here, and a file that is not a
  // database, or is truncated or scrambled, shows up as NOTADB or CORRUPT. The full check also
  // compares every index with its table: a key index that disagrees would send writes to the
  // wrong row. The file is small, so this costs next to nothing.
  std::string check;
  rc = queryText(db_, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    why = fmt::format("integrity check failed: {}", oneLine(check));
    disconnect();
    return Connect::Damaged;
  }

  // Only our own layout: the table, its key index, and nothing else (no view, trigger, other
  // index or other program's tables). An empty database is a fresh save.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
  const std::string tableSql = std::string("CREATE TABLE ") + kTable;
  int ours = 0;
  auto column = [&](int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return std::string(text ? text : "");
  };
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = column(0), name = column(1), table = column(2);
    const bool sqlNull = sqlite3_column_type(stmt, 3) == SQLITE_NULL;
    if ((type == "table" && name == "prefs" && column(3) == tableSql) ||
        (type == "index" && name == kKeyIndex && table == "prefs" && sqlNull)) {
      ++ours;
      continue;
    }
    why = describeObject(type, name);
    break;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
  if (rc == SQLITE_DONE && ours == 1) why = "its prefs table has lost its key index";
  if (!why.empty()) {
    disconnect();
    return Connect::Foreign;
  }

  std::string mode;
  rc = queryText(db_, "PRAGMA journal_mode=DELETE", mode);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "delete") {
    why = fmt::format("the journal mode stays '{}'", mode);
    disconnect();
    return Connect::Failed;
  }
  for (const char* sql : kSetup) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
  }
  if (ours == 0) {
    // Written only when missing, so a save in a folder that cannot be written is still read.
    rc = sqlite3_exec(db_, tableSql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
  }

  rc = sqlite3_prepare_v2(db_, kLoad, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
  int skipped = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Keys are text; a BLOB of the same bytes is another key that no write of ours can reach.
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
      ++skipped;
      continue;
    }
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == kInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        loaded.insert_or_assign(std::move(key), static_cast<int>(v));
        continue;
      }
    } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      loaded.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
      continue;
    } else if (type == kFloat && storage == SQLITE_NULL) {
      loaded.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == kString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
      loaded.insert_or_assign(
          std::move(key), std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
      continue;
    }
    ++skipped;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
  if (skipped > 0) {
    log::warn("Settings: {} unreadable entr{} in {} ignored; those settings read as defaults", skipped,
              skipped == 1 ? "y" : "ies", file_.string());
  }

  rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
  return Connect::Ok;
}

bool Prefs::moveAside(Connect kind, const std::string& why, std::string& message, bool& locked) {
  const std::string name = file_.string();
  const fs::path folder = file_.parent_path();
  const bool damaged = kind == Connect::Damaged;
  const std::string base = file_.filename().string() + (damaged ? ".damaged-" : ".not-a-save-") + timestamp();
  fs::path target = folder / base;
  std::error_code ec;
  auto taken = [&](const fs::path& t) {
    return fs::exists(t, ec) || fs::exists(withSuffix(t, "-journal"), ec) || fs::exists(originalsOf(t), ec);
  };
  for (int n = 2; taken(target); ++n) target = folder / fmt::format("{}-{}", base, n);
  // A journal left beside the file belongs to it: if it stayed, SQLite could replay it into
  // the fresh file. It goes with the file, and so do the originals kept before a replay. They go
  // first, while the file still holds its name and this store's lock: a copy starting meanwhile
  // is refused, and one starting once the name is free finds nothing of the old file there.
  std::string companions;
  const fs::path keptFile = originalsOf(file_);
  const std::pair<fs::path, fs::path> moves[] = {
      {withSuffix(file_, "-journal"), withSuffix(target, "-journal")},
      {withSuffix(file_, "-wal"), withSuffix(target, "-wal")},
      {withSuffix(file_, "-shm"), withSuffix(target, "-shm")},
      {keptFile, originalsOf(target)},
      {withSuffix(keptFile, "-journal"), withSuffix(originalsOf(target), "-journal")},
  };
  for (const auto& [from, to] : moves) {
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, to, ec);
    if (ec) {
      fs::remove(from, ec);
      if (ec) {
        message =
            fmt::format("the save file {} is {} ({}), and its leftover {} cannot be moved or removed: {}",
                        name, damaged ? "damaged" : "not a save of ours", why, from.string(), ec.message());
        return false;
      }
      companions += fmt::format(" ({} could not be moved and was removed)", from.filename().string());
    } else {
      companions += fmt::format(" (with {})", from.filename().string());
    }
  }
  fs::rename(file_, target, ec);
  if (ec) {
    message = fmt::format("the save file {} is {} ({}) and could not be moved aside to {}: {}", name,
                          damaged ? "damaged" : "not a save of ours", why, target.string(), ec.message());
    return false;
  }
  syncFolder(folder);

  // The lock went with the old file; the fresh one is locked before SQLite creates it.
  ::close(lockFd_);
  lockFd_ = -1;
  if (!lockFile(message, locked)) {
    if (locked) {
      message = fmt::format(
          "the save file {} {} ({}); moved it to {}{}, and the fresh save is in use by another "
          "copy of the game",
          name, damaged ? "was damaged" : "is not a Skyguard save", why, target.string(), companions);
    }
    return false;
  }

  message = damaged
                ? fmt::format("the save file {} was damaged ({}); moved it to {}{} and started on defaults",
                              name, why, target.string(), companions)
                : fmt::format(
                      "the file {} is not a Skyguard save ({}); moved it to {}{} and started a "
                      "fresh save",
                      name, why, target.string(), companions);
  log::warn("Settings: {}", message);
  return true;
}

void Prefs::disconnect() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace sky
