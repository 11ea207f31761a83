/*
 * Wraps SQLite's default VFS and passes calls on to it, stepping in at three places: opens, writes
 * and syncs. SQLite allocates one block per file, and Open lays our header and the real file in it
 * and attaches kMethods; later calls on the file find the real one right behind the header. The
 * fault and kill settings are plain globals shared by the files opened through this VFS. Install()
 * must come before a connection is opened under its name.
 */
#include "tests/engine/io/FaultVfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace dl::test {
namespace {

// Looked up at the time of each write, sync or open, so a new setting also reaches the writes and
// syncs of files already open.
Fault g_fault = Fault::None;
long g_killAt = 0;  // 0: never
// Counts just while a kill is armed: the && in Write stops before the increment when g_killAt is
// 0.
long g_writes = 0;
KillPoint g_killPoint = KillPoint::BeforeWrite;
// Null until Install() has run, which also uses it to tell that it has. The VFS functions below
// use it unchecked.
sqlite3_vfs* g_real = nullptr;
// Static because SQLite keeps the pointer it is given at registration.
sqlite3_vfs g_vfs;

// Our file, followed in the same allocation by the real VFS's file.
struct FaultFile {
    // Must stay the first member: SQLite passes a sqlite3_file*, which is cast straight to
    // FaultFile*.
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f)->Real();
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
// The kill is decided before the fault, so the chosen write dies even when a fault is set. With
// g_killAt at 3, two writes take the normal way and the third ends the process. A fault returns
// its error without passing a byte to the real file.
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (g_killAt > 0 && ++g_writes == g_killAt) {
        if (g_killPoint == KillPoint::AfterWrite) Real(f)->pMethods->xWrite(Real(f), buf, n, off);
        // Leaves a torn write: of 4096 bytes, the first 2048 reach the file.
        if (g_killPoint == KillPoint::HalfWritten) Real(f)->pMethods->xWrite(Real(f), buf, n / 2, off);
        // SIGKILL cannot be caught, so no destructor, exit handler or SQLite rollback runs.
        kill(getpid(), SIGKILL);
    }
    if (g_fault == Fault::WriteFails) return SQLITE_IOERR_WRITE;
    if (g_fault == Fault::DiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (g_fault == Fault::SyncFails) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The shared-memory calls serve write-ahead logging. Changes to that memory do not pass through
// Write, so they neither count towards the kill nor meet a fault.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// Memory-mapped I/O would bypass xWrite, so the methods stop at version 2.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it must be null until there
    // is a real file to close.
    ours->base.pMethods = nullptr;
    if (g_fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_READWRITE)) {
        // The platform's VFS answers a write-protected file the same way: read-only, or not at all.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = g_real->xOpen(g_real, name, ours->Real(), flags, outFlags);
    // Follows the real file's pMethods and not `rc`: a VFS may set them even when its open fails,
    // and the close must then reach it.
    if (ours->Real()->pMethods) ours->base.pMethods = &kMethods;
    return rc;
}

// Deletes, like truncates, go ahead under every fault and are not counted as writes.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return g_real->xRandomness(g_real, n, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return g_real->xSleep(g_real, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError(g_real, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

void FaultVfs::Install() {
    // A second call must not go on: it would wipe g_vfs while SQLite is using it.
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, so it has to cover our header and the real VFS's
    // file behind it.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = kName;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 leaves the platform's VFS as the default; a connection gets this one by asking for
    // kName.
    sqlite3_vfs_register(&g_vfs, 0);
}

void FaultVfs::Set(Fault fault) {
    g_fault = fault;
}

// Restarts the count, so `nth` is measured from this call. An `nth` of 0 disarms the kill.
void FaultVfs::KillAtWrite(long nth, KillPoint point) {
    g_killAt = nth;
    g_writes = 0;
    g_killPoint = point;
}

}  // namespace dl::test
