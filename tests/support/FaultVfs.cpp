// The failing file layer: a shim over the default VFS whose files forward
// every method to the real file, with writes and WAL-index maps checked
// against the faults asked for.
#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace VexaTest {
namespace {
// Installing a FaultVfs finds the current default VFS, keeps it in one global state and registers
// a table of forwarding functions in its place, so SQLite opens its files through Open. Each open
// file is a shim that holds a separately allocated real file, and its methods unwrap that pointer
// and forward the call. Write and ShmMap look at the global state first and can return an error
// without reaching the real file. The write count and the faults are shared by every file opened
// through the layer.
struct State {
  sqlite3_vfs* real = nullptr;
  int writes = 0;
  int failFrom = 0; // absolute write number, 0: never
  int code = SQLITE_FULL;
  bool failShm = false;
};
State g;

// SQLite allocates this struct and passes it around as sqlite3_file*, so `base` must stay the
// first member for the cast in Real to hold.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// Frees the real file that Open allocated; the shim's own memory belongs to SQLite.
int Close(sqlite3_file* f) {
  sqlite3_file* real = Real(f);
  const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  sqlite3_free(real);
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  // Counted before the check, so writes that fail are included in Writes().
  ++g.writes;
  if (g.failFrom > 0 && g.writes >= g.failFrom) return g.code;
  return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (g.failShm) return SQLITE_IOERR_SHMSIZE;
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2 covers the shared-memory methods WAL needs; the two null entries are version 3's
// xFetch and xUnfetch, which SQLite does not call at this version.
const sqlite3_io_methods kMethods = {2,         Close,    Read,        Write,     Truncate,          Sync,
                                     FileSize,  Lock,     Unlock,      CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap,  nullptr,  nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
  // file is open and the failure paths clean up themselves.
  shim->base.pMethods = nullptr;
  shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(g.real->szOsFile));
  if (!shim->real) return SQLITE_NOMEM;
  // Zeroed so that the pMethods test after a failed open reads null unless the real xOpen set it.
  std::memset(shim->real, 0, static_cast<std::size_t>(g.real->szOsFile));
  const int rc = g.real->xOpen(g.real, name, shim->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    if (shim->real->pMethods) shim->real->pMethods->xClose(shim->real);
    sqlite3_free(shim->real);
    return rc;
  }
  shim->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g.real->xDelete(g.real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g.real->xAccess(g.real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g.real->xFullPathname(g.real, name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g.real->xRandomness(g.real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g.real->xSleep(g.real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g.real->xCurrentTime(g.real, out); }
int LastError(sqlite3_vfs*, int n, char* out) { return g.real->xGetLastError ? g.real->xGetLastError(g.real, n, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g.real->xCurrentTimeInt64(g.real, out); }

sqlite3_vfs g_vfs{};
} // namespace

FaultVfs::FaultVfs() {
  g = State{};
  // Must come before the registration below, while the default is still the real VFS.
  g.real = sqlite3_vfs_find(nullptr);
  if (!g.real) throw std::runtime_error("no default SQLite VFS");
  g_vfs.iVersion = 2;
  g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile));
  // FullPathname lets the real VFS fill a buffer that SQLite sizes from this limit.
  g_vfs.mxPathname = g.real->mxPathname;
  g_vfs.zName = "vexa-fault";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = LastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&g_vfs, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&g_vfs);
  // Registering an already registered VFS is allowed and makes it the default again.
  sqlite3_vfs_register(g.real, 1);
}

void FaultVfs::FailWritesFrom(int n, int code) {
  // Turns the relative count into an absolute one: after 5 writes, n = 2 gives 7, so write 6
  // passes and 7 onwards fail.
  g.failFrom = n > 0 ? g.writes + n : 0;
  g.code = code;
}

void FaultVfs::FailShm(bool fail) { g.failShm = fail; }

int FaultVfs::Writes() const { return g.writes; }

} // namespace VexaTest
