#pragma once
// A SQLite VFS over the platform's own that can make writes or syncs fail on demand, so tests can
// see what a settings store does when the disk is full or a write fails mid-game, and that can kill
// the process at a chosen write, so a kill lands at a set point of a save.

namespace dl::test {

// ReadOnlyFile: every file opens for reading only, as a write-protected file or folder does (the
// tests run as any user, root included, for whom permissions protect nothing).
enum class Fault { None, WriteFails, DiskFull, SyncFails, ReadOnlyFile };

// Where the kill lands in the chosen write: before any of it, half way through it, or after it.
enum class KillPoint { BeforeWrite, HalfWritten, AfterWrite };

class FaultVfs {
public:
    static constexpr const char* kName = "dicelane-fault";
    // Registers the VFS (once per process); it is not the default.
    static void Install();
    // From now on every file opened through the VFS fails this way.
    static void Set(Fault fault);
    // The process kills itself (SIGKILL) at the `nth` write through the VFS from now on (counting
    // from 1, over every file). For a child process that plays the game being killed.
    static void KillAtWrite(long nth, KillPoint point);
};

}  // namespace dl::test
