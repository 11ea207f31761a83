#pragma once
// A SQLite VFS over the platform's own that can make writes or syncs fail on demand, so tests can
// see what a settings store does when the disk is full or a write fails mid-game.

namespace dl::test {

enum class Fault { None, WriteFails, DiskFull, SyncFails };

class FaultVfs {
public:
    static constexpr const char* kName = "dicelane-fault";
    // Registers the VFS (once per process); it is not the default.
    static void Install();
    // From now on every file opened through the VFS fails this way.
    static void Set(Fault fault);
};

}  // namespace dl::test
