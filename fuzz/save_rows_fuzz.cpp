// The save store reading rows of its own layout that any tool could have written: keys as text
// or BLOB, any stored type, values of every storage class. Every well-formed row reads back as
// written, nothing else does, and a write reported saved is there after a reopen.

#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "fuzz/fuzz_folder.h"
#include "platform/prefs.h"

namespace {

using skyfuzz::broken;
using Expected = std::variant<int, float, std::string>;

// Reads the input a piece at a time; past its end everything reads as zero.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Most significant byte first. An input ending after 01 02 gives 0x0102000000000000.
  int64_t int64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | byte();
    return static_cast<int64_t>(v);
  }
  std::string text() {
    const size_t n = std::min<size_t>(byte() % 12, size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The int and string getters get a fallback that cannot equal the wanted value, so a missing row
// shows up: for 5 the fallback is ~5, which is -6, and a string's is one character longer. NaN
// never equals itself, so two NaNs are matched by isnan.
bool same(const Expected& want, const sky::Prefs& prefs, const std::string& key) {
  if (const int* i = std::get_if<int>(&want)) return prefs.getInt(key, ~*i) == *i;
  if (const float* f = std::get_if<float>(&want)) {
    const float got = prefs.getFloat(key, 12345.f);
    return std::isnan(*f) ? std::isnan(got) : got == *f;
  }
  const std::string& s = std::get<std::string>(want);
  return prefs.getString(key, s + "?") == s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  skyfuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  skyfuzz::FuzzFolder folder;
  // Opening once lets the store lay out its own table; the temporary result is gone by the end of
  // the condition, before SQLite opens the same file below.
  if (!sky::Prefs::open(folder.save()).prefs) broken("cannot make a fresh save");

  sqlite3* db = nullptr;
  if (sqlite3_open(folder.save().c_str(), &db) != SQLITE_OK) broken("cannot open the fresh save");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                     nullptr);
  std::map<std::string, Expected> expected;  // the text keys whose rows are well formed
  Reader in(data, size);
  for (int row = 0; row < 32 && !in.done(); ++row) {
    // One byte steers the row: bit 0 picks a BLOB key, bit 1 a full 64-bit type, otherwise bits 2
    // and 3 give a type from 0 to 3, and the top four bits modulo 5 pick the value's storage
    // class. For 0x24 that is a text key, type 1 and, as 2 % 5 is 2, a text value; type 1 expects
    // an integer, so reads stays empty.
    const uint8_t shape = in.byte();
    const std::string key = in.text();
    const bool blobKey = shape & 1;
    const int64_t type = (shape & 2) ? in.int64() : (shape >> 2) % 4;
    if (blobKey) {
      sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_int64(insert, 2, type);
    std::optional<Expected> reads;
    switch ((shape >> 4) % 5) {
      case 0: {
        const int64_t v = (shape & 0x80) ? in.int64() : static_cast<int8_t>(in.byte());
        sqlite3_bind_int64(insert, 3, v);
        // An integer too wide for 32 bits has no expected reading under type 1; type 2 takes an
        // integer of any size, rounded to float.
        if (type == 1 && v >= INT32_MIN && v <= INT32_MAX) reads = static_cast<int>(v);
        if (type == 2) reads = static_cast<float>(static_cast<double>(v));
        break;
      }
      case 1: {
        const int64_t bits = in.int64();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        sqlite3_bind_double(insert, 3, v);
        // SQLite stores a bound NaN as NULL, so type 2 expects NaN here and in the NULL case
        // alike.
        if (type == 2)
          reads = std::isnan(v) ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v);
        break;
      }
      case 2: {
        const std::string v = in.text();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; v is gone before sqlite3_step runs.
        sqlite3_bind_text(insert, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        if (type == 3) reads = v;
        break;
      }
      case 3: {
        const std::string v = in.text();
        sqlite3_bind_blob(insert, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        if (type == 3) reads = v;
        break;
      }
      default:
        sqlite3_bind_null(insert, 3);
        if (type == 2) reads = std::numeric_limits<float>::quiet_NaN();
        break;
    }
    if (sqlite3_step(insert) != SQLITE_DONE) broken("a row could not be written");
    sqlite3_reset(insert);
    if (blobKey) continue;  // another key than the text one, whatever its bytes
    if (reads) {
      expected.insert_or_assign(key, *reads);
    } else {
      // The row has replaced whatever the key held, so an earlier expectation for it no longer
      // stands.
      expected.erase(key);
    }
  }
  // The statement goes first: sqlite3_close refuses to close while one is still open.
  sqlite3_finalize(insert);
  sqlite3_close(db);

  const std::string written = "fuzz-key";
  bool saved = false;
  {
    auto opened = sky::Prefs::open(folder.save());
    if (!opened.prefs || opened.status != sky::Prefs::OpenStatus::Opened)
      broken("a save of our layout is refused");
    // Checked before the write below, since an input key can be up to 11 bytes long and so may
    // itself spell fuzz-key.
    for (const auto& [key, want] : expected)
      if (!same(want, *opened.prefs, key)) broken("a well-formed row does not read as written");
    saved = opened.prefs->setInt(written, 77);
  }
  if (!saved) broken("a write to a healthy save failed");
  auto reopened = sky::Prefs::open(folder.save());
  if (!reopened.prefs || reopened.prefs->getInt(written, 0) != 77) broken("a write reported saved is lost");
  return 0;
}
