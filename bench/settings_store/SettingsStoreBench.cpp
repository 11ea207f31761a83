// Saved-settings costs: reads the game makes every frame, and durable writes at the end of a level.
// The SQLite store reads from its in-memory image; the raw SELECT below is what a read would cost
// without it, and the memory store is the floor.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A file of its own for each run, in the system's temporary folder, removed afterwards.
class BenchFile {
public:
    BenchFile() {
        std::string pattern = (fs::temp_directory_path() / "dicelane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~BenchFile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / "settings.db"; }

private:
    fs::path dir_;
};

const char* const kKeys[] = {"CurrentLevel",  "PlayerCoin", "BirthCountLevel", "BirthTimeLevel",
                             "DiceTimeLevel", "Vibrate",    "AdsFree",         "CurrentGameType"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

void Fill(eng::SettingsStore& store) {
    for (int i = 0; i < kKeyCount; ++i) store.SetInt(kKeys[i], i + 1);
}

void ReadLoop(benchmark::State& state, eng::SettingsStore& store) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(kKeys[i], 0));
        i = (i + 1) % kKeyCount;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MemoryRead(benchmark::State& state) {
    eng::MemorySettingsStore store;
    Fill(store);
    ReadLoop(state, store);
}
BENCHMARK(BM_MemoryRead);

void BM_SqliteStoreRead(benchmark::State& state) {
    BenchFile file;
    eng::SqliteSettingsStore store(file.File());
    Fill(store);
    ReadLoop(state, store);
}
BENCHMARK(BM_SqliteStoreRead);

// Every read a SELECT through a prepared statement, reset at once: the store without its image.
void BM_SqliteSelectRead(benchmark::State& state) {
    BenchFile file;
    {
        eng::SqliteSettingsStore store(file.File());
        Fill(store);
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.File().c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, kKeys[i], -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
        sqlite3_reset(select);
        i = (i + 1) % kKeyCount;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSelectRead);

void BM_MemoryWrite(benchmark::State& state) {
    eng::MemorySettingsStore store;
    int32_t value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("PlayerCoin", ++value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemoryWrite);

// Each write its own transaction, synced to the disk before SetInt returns.
void BM_SqliteDurableWrite(benchmark::State& state) {
    BenchFile file;
    eng::SqliteSettingsStore store(file.File());
    Fill(store);
    int32_t value = 0;
    for (auto _ : state) {
        ++value;
        if (!store.SetInt(kKeys[value % kKeyCount], value)) state.SkipWithError("a write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteDurableWrite)->MinTime(1.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    eng::DevLog::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
