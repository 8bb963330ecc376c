/*
 * Registers a SQLite VFS that passes calls on to the default one but can be told to fail writes,
 * syncs or journal creation, or to open databases read-only. Tests open a database with the name
 * from FaultVfs::name(), which sets everything up on its first call, then switch faults on and
 * off. The switches are process-wide atomics read inside the I/O calls, so they act on all
 * connections using this VFS. Each injected fault is counted, which lets a test confirm that its
 * fault was really met.
 */
#include "tests/support/fault_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace skytest {
namespace {

std::atomic<IoFault> gWriteFault{IoFault::None};
std::atomic<IoFault> gSyncFault{IoFault::None};
std::atomic<bool> gJournalCreateFault{false};
std::atomic<bool> gReadOnly{false};
// Counts the calls that were tampered with, not the switches set: one failing write mode can add
// many.
std::atomic<int> gInjected{0};

// Set once in FaultVfs::name() before the VFS is registered, so the wrappers below use it without
// a null check.
sqlite3_vfs* gReal = nullptr;

// Counts the fault and picks the result code. A full disk is SQLITE_FULL for whichever operation
// asked; other faults give the caller's own code, such as SQLITE_IOERR_TRUNCATE.
int code(IoFault fault, int ioError) {
  gInjected.fetch_add(1);
  return fault == IoFault::DiskFull ? SQLITE_FULL : ioError;
}

// The file handle SQLite allocates for us: our header, then the real file's handle.
struct FaultFile {
  // Must stay the first member: SQLite holds a pointer to it, and the wrappers cast that back to
  // FaultFile.
  sqlite3_file base;
  // Points just past this struct into the same allocation, so it is never freed separately.
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }
const sqlite3_io_methods* m(sqlite3_file* f) { return real(f)->pMethods; }

int xClose(sqlite3_file* f) { return m(f)->xClose(real(f)); }
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return m(f)->xRead(real(f), buf, n, off); }
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // Fails before the real file is touched, so a refused write leaves no partial data behind.
  // Truncation obeys the same switch.
  if (IoFault fault = gWriteFault.load(); fault != IoFault::None) return code(fault, SQLITE_IOERR_WRITE);
  return m(f)->xWrite(real(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (IoFault fault = gWriteFault.load(); fault != IoFault::None) return code(fault, SQLITE_IOERR_TRUNCATE);
  return m(f)->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  // Has its own switch, so writes can succeed while making them durable fails.
  if (IoFault fault = gSyncFault.load(); fault != IoFault::None) return code(fault, SQLITE_IOERR_FSYNC);
  return m(f)->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return m(f)->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return m(f)->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return m(f)->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return m(f)->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return m(f)->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return m(f)->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return m(f)->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // kMethods claims version 3 whatever the real file supports, so the newer methods have to check
  // the real version and pointer before forwarding.
  if (m(f)->iVersion < 2 || !m(f)->xShmMap) return SQLITE_IOERR_SHMMAP;
  return m(f)->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  if (m(f)->iVersion < 2 || !m(f)->xShmLock) return SQLITE_IOERR_SHMLOCK;
  return m(f)->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  if (m(f)->iVersion >= 2 && m(f)->xShmBarrier) m(f)->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  if (m(f)->iVersion < 2 || !m(f)->xShmUnmap) return SQLITE_OK;
  return m(f)->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  if (m(f)->iVersion < 3 || !m(f)->xFetch) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return m(f)->xFetch(real(f), off, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  if (m(f)->iVersion < 3 || !m(f)->xUnfetch) return SQLITE_OK;
  return m(f)->xUnfetch(real(f), off, p);
}

// Filled by position, so the order must match sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  // Cleared first because SQLite calls xClose on a failed open only when the methods are set. The
  // early return below relies on it.
  ff->base.pMethods = nullptr;
  ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
  if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && gJournalCreateFault.load()) {
    gInjected.fetch_add(1);
    return SQLITE_CANTOPEN;
  }
  if ((flags & SQLITE_OPEN_MAIN_DB) && gReadOnly.load()) {
    gInjected.fetch_add(1);
    // Dropping the create flag as well means a missing database is not created. The open itself
    // may still succeed, yet it counts as a fault.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = gReal->xOpen(gReal, name, ff->real, flags, outFlags);
  // Tests the methods and not rc: the real VFS may set them even on failure, and then the file
  // still has to be closed through our xClose.
  if (ff->real->pMethods) ff->base.pMethods = &kMethods;
  return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gReal->xAccess(gReal, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gReal->xFullPathname(gReal, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { gReal->xDlError(gReal, n, out); }
void (*xDlSym(sqlite3_vfs*, void* lib, const char* sym))(void) { return gReal->xDlSym(gReal, lib, sym); }
void xDlClose(sqlite3_vfs*, void* lib) { gReal->xDlClose(gReal, lib); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int xSleep(sqlite3_vfs*, int micros) { return gReal->xSleep(gReal, micros); }
int xCurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) {
  return gReal->xGetLastError ? gReal->xGetLastError(gReal, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  if (gReal->iVersion >= 2 && gReal->xCurrentTimeInt64) return gReal->xCurrentTimeInt64(gReal, out);
  // Falls back to the older call, which gives the Julian day as a fraction, and turns it into
  // milliseconds. Day 2440587.5, the start of 1970, becomes 210866760000000.
  double days = 0;
  const int rc = gReal->xCurrentTime(gReal, &days);
  *out = static_cast<sqlite3_int64>(days * 86400000.0);
  return rc;
}

constexpr const char* kName = "skyguard-fault";

// Static because SQLite keeps the pointer after registration.
sqlite3_vfs gVfs;

}  // namespace

// Call this before opening a database through the VFS, since the first call registers it. Later or
// concurrent calls wait for that and return the same name.
const char* FaultVfs::name() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_initialize();
    gReal = sqlite3_vfs_find(nullptr);
    if (!gReal) std::abort();
    gVfs = sqlite3_vfs{};
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes for each file, so it must hold our header and the real
    // handle that xOpen places behind it.
    gVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = kName;
    gVfs.xOpen = xOpen;
    gVfs.xDelete = xDelete;
    gVfs.xAccess = xAccess;
    gVfs.xFullPathname = xFullPathname;
    gVfs.xDlOpen = xDlOpen;
    gVfs.xDlError = xDlError;
    gVfs.xDlSym = xDlSym;
    gVfs.xDlClose = xDlClose;
    gVfs.xRandomness = xRandomness;
    gVfs.xSleep = xSleep;
    gVfs.xCurrentTime = xCurrentTime;
    gVfs.xGetLastError = xGetLastError;
    gVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 0 keeps the platform's VFS as the default, so connections that do not ask for this one
    // are unaffected.
    if (sqlite3_vfs_register(&gVfs, 0) != SQLITE_OK) std::abort();
  });
  return kName;
}

// Write, sync and journal faults take effect from the next call, even on connections already open,
// and last until changed or cleared.
void FaultVfs::failWrites(IoFault fault) { gWriteFault.store(fault); }
void FaultVfs::failSyncs(IoFault fault) { gSyncFault.store(fault); }
void FaultVfs::failJournalCreate(bool fail) { gJournalCreateFault.store(fail); }
// Looked at only while a database is being opened; handles already open keep their mode.
void FaultVfs::openReadOnly(bool on) { gReadOnly.store(on); }

void FaultVfs::clear() {
  gWriteFault.store(IoFault::None);
  gSyncFault.store(IoFault::None);
  gJournalCreateFault.store(false);
  gReadOnly.store(false);
  // The count is reset too, so read faultsInjected() before clearing.
  gInjected.store(0);
}

int FaultVfs::faultsInjected() { return gInjected.load(); }

}  // namespace skytest
