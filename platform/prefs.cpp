#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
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

std::string describe(sqlite3* db, int code) {
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return fmt::format("{} (code {})", detail ? detail : "unknown error", code);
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

// The connection settings. journal_mode=DELETE with synchronous=EXTRA: the rollback journal is
// synced before the database is touched, the database is synced before the journal is deleted,
// and the folder is synced after the delete, so a commit that returned survives a power cut as
// well as a crash or a killed process. fullfsync asks macOS for a real flush to the platter.
constexpr const char* kSetup[] = {
    "PRAGMA synchronous=EXTRA",
    "PRAGMA fullfsync=ON",
    "PRAGMA trusted_schema=OFF",
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
};

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kLoad = "SELECT key, type, value FROM prefs";

}  // namespace

Prefs::Prefs(std::filesystem::path file, const char* vfsName, bool memoryOnly)
    : file_(std::move(file)), vfsName_(vfsName ? vfsName : ""), memoryOnly_(memoryOnly) {}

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
  switch (outcome) {
    case Attach::Ok: prefs->cache_ = std::move(loaded); return {std::move(prefs), OpenStatus::Opened, ""};
    case Attach::Recovered:
      prefs->cache_ = std::move(loaded);
      return {std::move(prefs), OpenStatus::Recovered, message};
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
    for (auto& [key, value] : loaded) cache_.try_emplace(key, std::move(value));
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
  if (lockFd_ < 0) {
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) {
      fs::create_directories(folder, ec);
      if (ec) {
        message = fmt::format("cannot create the folder {} for the save file {}: {}", folder.string(), name,
                              ec.message());
        return Attach::Failed;
      }
    }
    // The lock lives on a sidecar file so it never interferes with SQLite's own locks on the
    // database. flock belongs to the open file description: a second open in this same process
    // conflicts as well, and the kernel drops it when the process dies however it dies.
    const fs::path lockPath = withSuffix(file_, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      message = fmt::format("cannot create the lock file {}: {}", lockPath.string(), std::strerror(errno));
      return Attach::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) {
        message = fmt::format("the save file {} is in use by another copy of the game", name);
        return Attach::Locked;
      }
      message = fmt::format("cannot lock {}: {}", lockPath.string(), std::strerror(err));
      return Attach::Failed;
    }
    lockFd_ = fd;
  }

  const fs::file_status st = fs::status(file_, ec);
  const bool existed = fs::exists(st);
  if (existed && !fs::is_regular_file(st)) {
    message = fmt::format("the save file {} is not a regular file", name);
    return Attach::Failed;
  }

  std::string why;
  Connect connected = connect(loaded, why);
  if (connected == Connect::Ok) {
    if (!existed) syncFolder(file_.parent_path());
    return Attach::Ok;
  }
  if (connected == Connect::Failed) {
    message = fmt::format("cannot open the save file {}: {}", name, why);
    return Attach::Failed;
  }
  if (!moveAside(why, message)) return Attach::Failed;
  loaded.clear();
  if (connect(loaded, why) != Connect::Ok) {
    message = fmt::format("cannot start a fresh save file {}: {}", name, why);
    return Attach::Failed;
  }
  syncFolder(file_.parent_path());
  return Attach::Recovered;
}

Prefs::Connect Prefs::connect(Table& loaded, std::string& why) {
  disconnect();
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

  // The first read of the file: a hot journal left by a crash is rolled back here, and a file
  // that is not a database, or is truncated or scrambled, shows up as NOTADB or CORRUPT.
  std::string check;
  rc = queryText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    why = fmt::format("integrity check failed: {}", check);
    disconnect();
    return Connect::Damaged;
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

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, kLoad, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    rc = sqlite3_extended_errcode(db_);
    why = describe(db_, rc);
    disconnect();
    // A database with a `prefs` table of some other layout is not a save of ours.
    return (isDamage(rc) || (rc & 0xff) == SQLITE_ERROR) ? Connect::Damaged : Connect::Failed;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int type = sqlite3_column_int(stmt, 1);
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

bool Prefs::moveAside(const std::string& why, std::string& message) {
  const std::string name = file_.string();
  const fs::path folder = file_.parent_path();
  const std::string base = file_.filename().string() + ".damaged-" + timestamp();
  fs::path target = folder / base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(withSuffix(target, "-journal"), ec); ++n) {
    target = folder / fmt::format("{}-{}", base, n);
  }
  fs::rename(file_, target, ec);
  if (ec) {
    message = fmt::format("the save file {} is damaged ({}) and could not be moved aside to {}: {}", name,
                          why, target.string(), ec.message());
    return false;
  }
  // A journal left beside the damaged file belongs to it: if it stayed, SQLite could replay it
  // into the fresh file. It goes with the file.
  std::string companions;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const fs::path from = withSuffix(file_, suffix);
    if (!fs::exists(from, ec)) continue;
    const fs::path to = withSuffix(target, suffix);
    fs::rename(from, to, ec);
    if (ec) {
      fs::remove(from, ec);
      if (ec) {
        message = fmt::format(
            "the save file {} was damaged ({}) and moved to {}, but its leftover {} cannot be "
            "moved or removed: {}",
            name, why, target.string(), from.string(), ec.message());
        return false;
      }
      companions += fmt::format(" (its {} could not be moved and was removed)", from.filename().string());
    } else {
      companions += fmt::format(" (with its {})", from.filename().string());
    }
  }
  syncFolder(folder);
  message = fmt::format("the save file {} was damaged ({}); moved it to {}{} and started on defaults", name,
                        why, target.string(), companions);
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
