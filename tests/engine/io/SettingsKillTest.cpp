// A writer killed at random moments never loses a value it was told had been saved, and never
// leaves a damaged file. The writer is a child process; its acknowledgements come through a pipe.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/io/SqliteSettingsStore.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

constexpr int kRounds = 150;

// Writes a note then the counter, one value after another, and acknowledges each counter value on
// `ack` once SetInt has returned true. Never returns.
[[noreturn]] void Writer(const std::filesystem::path& file, int ack) {
    eng::SqliteSettingsStore store(file);
    if (!store.IsOpen()) _exit(2);
    for (int32_t value = store.GetInt("Counter", 0) + 1;; ++value) {
        if (!store.SetString("Note", std::to_string(value))) _exit(3);
        if (!store.SetInt("Counter", value)) _exit(4);
        if (write(ack, &value, sizeof value) != sizeof value) _exit(5);
    }
}

class SettingsKillTest : public Fixture {};

TEST_F(SettingsKillTest, AKilledWriterNeverLosesAnAcknowledgedValue) {
    TempDir dir;
    const std::filesystem::path file = dir / "kill.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A writer killed before it saved anything proves nothing; on a busy machine the writers get
    // longer lives, and more rounds run, until enough kills landed in the middle of writing.
    int maxLifeMicros = 12000;

    int32_t acknowledged = 0;  // the last value any writer was told was saved
    int32_t stored = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < 8 * kRounds && (round < kRounds || roundsWithWrites <= kRounds / 2);
         ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Writer(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxLifeMicros)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);

        int32_t value;
        int32_t before = acknowledged;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        close(pipeFds[0]);
        if (acknowledged > before)
            ++roundsWithWrites;
        else
            maxLifeMicros = std::min(maxLifeMicros * 2, 400000);

        ASSERT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok") << "round " << round;
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.MovedAsideTo().empty()) << "round " << round;
        stored = store.GetInt("Counter", 0);
        // The writer may have committed one value it had no time to acknowledge, never more.
        ASSERT_GE(stored, acknowledged) << "round " << round;
        ASSERT_LE(stored, acknowledged + 1) << "round " << round;
        // The note is written just before the counter, so it is the counter's value or one ahead.
        const int32_t note = std::stoi(store.GetString("Note", "0"));
        ASSERT_GE(note, stored) << "round " << round;
        ASSERT_LE(note, stored + 1) << "round " << round;
        acknowledged = stored;  // the next writer starts after what is stored
    }
    RecordProperty("rounds_with_writes", roundsWithWrites);
    RecordProperty("last_value", stored);
    // Enough kills landed in the middle of writing for the test to mean something.
    EXPECT_GT(roundsWithWrites, kRounds / 2);
    EXPECT_GE(stored, roundsWithWrites);
}

// Writes the note and the counter as one batch, the way a level result is saved. Never returns.
[[noreturn]] void BatchWriter(const std::filesystem::path& file, int ack) {
    eng::SqliteSettingsStore store(file);
    if (!store.IsOpen()) _exit(2);
    for (int32_t value = store.GetInt("Counter", 0) + 1;; ++value) {
        eng::SettingsBatch batch;
        batch.SetString("Note", std::to_string(value)).SetInt("Counter", value);
        if (!store.WriteBatch(batch)) _exit(3);
        if (write(ack, &value, sizeof value) != sizeof value) _exit(5);
    }
}

TEST_F(SettingsKillTest, AKilledBatchKeepsAllItsValuesOrNone) {
    TempDir dir;
    const std::filesystem::path file = dir / "batch.db";
    std::mt19937 random(7);
    // A writer killed before it saved anything says nothing; on a busy machine the writers get
    // longer lives until enough rounds are killed in the middle of writing.
    int maxLifeMicros = 12000;
    int32_t acknowledged = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < 8 * kRounds && roundsWithWrites < kRounds / 3; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            BatchWriter(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxLifeMicros)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
        int32_t value;
        const int32_t before = acknowledged;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        close(pipeFds[0]);
        if (acknowledged > before)
            ++roundsWithWrites;
        else
            maxLifeMicros = std::min(maxLifeMicros * 2, 400000);

        eng::SqliteSettingsStore store(file);
        const int32_t stored = store.GetInt("Counter", 0);
        ASSERT_GE(stored, acknowledged) << "round " << round;
        ASSERT_LE(stored, acknowledged + 1) << "round " << round;
        // One transaction: the note never runs ahead of the counter or behind it.
        ASSERT_EQ(store.GetString("Note", "0"), std::to_string(stored)) << "round " << round;
        acknowledged = stored;
    }
    EXPECT_GE(roundsWithWrites, kRounds / 3);
}

}  // namespace
}  // namespace dl::test
