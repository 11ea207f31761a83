// A writer killed in the middle of saving never loses a value it was told had been saved, and
// never leaves a damaged file. The writer is a child process that kills itself at a set write
// through the test VFS (before it, half way through it or after it); its acknowledgements come
// through a pipe, all read once it is gone, so nothing depends on timing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "tests/engine/io/EnvVar.h"
#include "tests/engine/io/FaultVfs.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

constexpr int kRounds = 150;

// Writes a note then the counter, one value after another, and acknowledges each counter value on
// `ack` once SetInt has returned true, until the VFS kills it at its `killAt`-th write.
[[noreturn]] void Writer(const std::filesystem::path& file, int ack, long killAt, KillPoint point) {
    alarm(120);  // a writer that never reaches its kill must not hang the test
    FaultVfs::KillAtWrite(killAt, point);
    eng::SqliteSettingsStore store(eng::SqliteSettingsDef{.file = file, .vfs = FaultVfs::kName});
    if (!store.IsOpen()) _exit(2);
    for (int32_t value = store.GetInt("Counter", 0) + 1;; ++value) {
        if (!store.SetString("Note", std::to_string(value))) _exit(3);
        if (!store.SetInt("Counter", value)) _exit(4);
        if (write(ack, &value, sizeof value) != sizeof value) _exit(5);
    }
}

class SettingsKillTest : public Fixture {};

// `rounds` writers killed one after another on `file`; after each, the file is whole and holds every
// acknowledged value.
void KillRounds(const std::filesystem::path& file, int rounds) {
    FaultVfs::Install();
    // The kill points come from a fixed seed (the engine's output is the same everywhere): mostly
    // within the first few saves, and now and then around the thousandth commit of a fresh log,
    // where SQLite checkpoints the log into the database (at write 2002 with this build).
    std::mt19937 random(20240517u);
    const KillPoint points[] = {KillPoint::BeforeWrite, KillPoint::HalfWritten, KillPoint::AfterWrite};

    int32_t acknowledged = 0;  // the last value any writer was told was saved
    int32_t stored = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < rounds; ++round) {
        const long killAt =
            round % 25 == 24 ? 1999 + static_cast<long>(random() % 6) : 1 + static_cast<long>(random() % 60);
        const KillPoint point = points[round % 3];
        SCOPED_TRACE("round " + std::to_string(round) + ", killed at write " + std::to_string(killAt) + " (" +
                     std::to_string(round % 3) + ")");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Writer(file, pipeFds[1], killAt, point);
        }
        close(pipeFds[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer was not killed by the VFS: exit " << WEXITSTATUS(status) << ", signal "
            << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);

        int32_t value;
        const int32_t before = acknowledged;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        close(pipeFds[0]);
        if (acknowledged > before) ++roundsWithWrites;

        ASSERT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok");
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.MovedAsideTo().empty());
        stored = store.GetInt("Counter", 0);
        // The writer may have committed one value it had no time to acknowledge, never more.
        ASSERT_GE(stored, acknowledged);
        ASSERT_LE(stored, acknowledged + 1);
        // The note is written just before the counter, so it is the counter's value or one ahead.
        const int32_t note = std::stoi(store.GetString("Note", "0"));
        ASSERT_GE(note, stored);
        ASSERT_LE(note, stored + 1);
        acknowledged = stored;  // the next writer starts after what is stored
    }
    // Enough kills landed after a save for the test to mean something (the points are fixed, so
    // this is the same on every run).
    EXPECT_GT(roundsWithWrites, rounds / 2);
    EXPECT_GT(stored, rounds);
}

TEST_F(SettingsKillTest, AKilledWriterNeverLosesAnAcknowledgedValue) {
    TempDir dir;
    KillRounds(dir / "kill.db", kRounds);
}

// The same kills on the saved game where the game keeps it without --save: the per-user folder
// SDL names for the app (its private folder on a phone), here under a test's own XDG_DATA_HOME.
TEST_F(SettingsKillTest, TheSavedGameInTheAppsOwnFolderSurvivesKillsToo) {
    TempDir dir;
    EnvVar xdg("XDG_DATA_HOME", (dir / "xdg").string());
    EnvVar save(eng::Settings::kSaveEnv, std::nullopt);
    const char* argv[] = {"dicelane", nullptr};
    const std::filesystem::path file = eng::Settings::SavePath(1, argv);
    ASSERT_EQ(file, dir / "xdg" / "dicelane" / "dicelane" / eng::Settings::kFileName);
    KillRounds(file, kRounds / 3);
}

// Writes the note and the counter as one batch, the way a level result is saved, until the VFS
// kills it at its `killAt`-th write.
[[noreturn]] void BatchWriter(const std::filesystem::path& file, int ack, long killAt, KillPoint point) {
    alarm(120);
    FaultVfs::KillAtWrite(killAt, point);
    eng::SqliteSettingsStore store(eng::SqliteSettingsDef{.file = file, .vfs = FaultVfs::kName});
    if (!store.IsOpen()) _exit(2);
    for (int32_t value = store.GetInt("Counter", 0) + 1;; ++value) {
        eng::SettingsBatch batch;
        batch.SetString("Note", std::to_string(value)).SetInt("Counter", value);
        if (!store.WriteBatch(batch)) _exit(3);
        if (write(ack, &value, sizeof value) != sizeof value) _exit(5);
    }
}

TEST_F(SettingsKillTest, AKilledBatchKeepsAllItsValuesOrNone) {
    FaultVfs::Install();
    TempDir dir;
    const std::filesystem::path file = dir / "batch.db";
    std::mt19937 random(7u);
    const KillPoint points[] = {KillPoint::BeforeWrite, KillPoint::HalfWritten, KillPoint::AfterWrite};
    int32_t acknowledged = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < kRounds / 2; ++round) {
        const long killAt = 1 + static_cast<long>(random() % 40);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed at write " + std::to_string(killAt));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            BatchWriter(file, pipeFds[1], killAt, points[round % 3]);
        }
        close(pipeFds[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << WEXITSTATUS(status);
        int32_t value;
        const int32_t before = acknowledged;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        close(pipeFds[0]);
        if (acknowledged > before) ++roundsWithWrites;

        ASSERT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok");
        eng::SqliteSettingsStore store(file);
        const int32_t stored = store.GetInt("Counter", 0);
        ASSERT_GE(stored, acknowledged);
        ASSERT_LE(stored, acknowledged + 1);
        // One transaction: the note never runs ahead of the counter or behind it.
        ASSERT_EQ(store.GetString("Note", "0"), std::to_string(stored));
        acknowledged = stored;
    }
    EXPECT_GT(roundsWithWrites, kRounds / 4);
}

}  // namespace
}  // namespace dl::test
