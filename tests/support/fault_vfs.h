#pragma once
// An SQLite file system for tests, layered over the default one, that fails on request: a full
// disk, an I/O error, a folder where no journal can be created, a file that opens read-only.
// The tests run as root, where chmod cannot make a file read-only, so faults come from here.
//
// Only connections opened with FaultVfs::name() see the faults; everything else is untouched.
// Faults are process-wide; hold a FaultVfs::Scope in each test so they are cleared even when an
// assertion fails half-way.

namespace skytest {

enum class IoFault { None, DiskFull, IoError };

class FaultVfs {
 public:
  // Registers the file system on first use and returns its name, for sqlite3_open_v2 or Prefs::open.
  static const char* name();

  static void failWrites(IoFault fault);     // writing and truncating any file
  static void failSyncs(IoFault fault);      // flushing any file to the disk
  static void failJournalCreate(bool fail);  // creating a rollback journal, as in a read-only folder
  static void openReadOnly(bool on);         // database files open read-only, as a read-only file does
  static void clear();                       // no faults
  static int faultsInjected();               // calls failed on purpose since the last clear()

  struct Scope {
    Scope() { clear(); }
    ~Scope() { clear(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
};

}  // namespace skytest
