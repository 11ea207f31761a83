// dicelane-sim: runs the game scene headless (headless platform, null renderer, every panel) with
// the bot playing, from a saved game: --levels N plays N levels to their ends and prints a line per
// level and a summary; without it, --frames N frames are run. Same seed, same save: same run.

#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/sim/AllocationCounter.h"
#include "app/sim/MemorySample.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "app/sim/WriteLog.h"
#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "game/bonus/LuckyRound.h"
#include "game/bot/BotThrower.h"
#include "game/bot/GameBot.h"
#include "game/core/SavedProgress.h"
#include "game/dice/DiceCache.h"
#include "game/flow/PlayManager.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickmanCreator.h"
#include "game/services/DesktopServices.h"
#include "game/services/GameServices.h"
#include "game/services/SimulatedAds.h"

namespace fs = std::filesystem;

namespace {

// The saved game of this run: the one named by --save or DICELANE_SAVE, else a fresh file in the
// temporary folder that is deleted when the run ends.
class SimSave {
public:
    SimSave(const SimOptions& o, int argc, const char* const* argv) {
        const char* env = std::getenv(eng::Settings::kSaveEnv);
        if (!o.save.empty() || (env && *env)) {
            store_ = &eng::Settings::OpenSaved(argc, argv);
        } else {
            temp_ = fs::temp_directory_path() / ("dicelane-sim-" + std::to_string(::getpid()) + ".db");
            Remove();
            // Deleted at the end of the run: nothing in it needs to survive a power cut.
            auto store = std::make_unique<eng::SqliteSettingsStore>(
                eng::SqliteSettingsDef{.file = temp_, .durable = false});
            store_ = store.get();
            eng::Settings::Use(std::move(store));
        }
    }
    ~SimSave() {
        eng::Settings::Use(nullptr);  // closes the file before it goes
        if (!temp_.empty()) Remove();
    }
    SimSave(const SimSave&) = delete;
    SimSave& operator=(const SimSave&) = delete;

    std::string Describe() const {
        if (!temp_.empty()) return "a fresh temporary save";
        return store_->File().string() +
               (store_->IsOpen() ? "" : " (cannot be written now: progress is kept in memory until it can)");
    }
    const fs::path& File() const { return store_->File(); }
    bool Temporary() const { return !temp_.empty(); }
    std::string Unplayable() const { return eng::Settings::Unplayable(*store_); }
    eng::SqliteSettingsStore& Store() { return *store_; }

private:
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"})
            fs::remove(temp_.string() + suffix, ec);
    }
    eng::SqliteSettingsStore* store_ = nullptr;
    fs::path temp_;
};

// The dice pools of the scene, found once it is built (they live as long as the scene).
std::vector<DiceCache*> dicePools;

// Every unit, puff and die ever made and every block Bullet's pool took: it grows only when play
// needs more than the pools hold.
size_t PoolSize() {
    size_t n = static_cast<size_t>(eng::BulletBlocksMade());
    for (const DiceCache* d : dicePools) n += d->Caches.size();
    if (StickmanCreator* c = StickmanCreator::Instance()) n += c->StickmanInfos().size();
    if (CloudEffectMgr* p = CloudEffectMgr::Instance()) n += p->Effects.size();
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    AllocationCounter::Install();
    std::string error;
    const std::optional<SimOptions> parsed = ParseSimOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "dicelane-sim: %s\n%s", error.c_str(), SimUsage());
        return 2;
    }
    const SimOptions& o = *parsed;
    if (o.help) {
        std::fputs(SimUsage(), stdout);
        return 0;
    }
    eng::DevLog::SetEcho(!o.quiet);

    // The save first: the report is opened (and emptied) only once it is known not to be the save.
    SimSave save(o, argc, argv);
    if (const std::string why = save.Unplayable(); !why.empty()) {
        std::fprintf(stderr, "dicelane-sim: %s\n", why.c_str());
        return eng::Settings::kUnplayableExit;
    }
    // A CSV the run writes, opened (and emptied) only once it is known not to be the save: 0 when
    // it is open (or not asked for), else the exit status.
    auto openCsv = [&save](const std::string& file, const char* option, std::FILE*& out) {
        if (file.empty()) return 0;
        if (const std::string clash = ReportClash(file, save.File()); !clash.empty()) {
            std::fprintf(stderr, "dicelane-sim: %s %s %s; not writing over it\n", option, file.c_str(),
                         clash.c_str());
            return 2;
        }
        if (!(out = std::fopen(file.c_str(), "w"))) {
            std::fprintf(stderr, "dicelane-sim: cannot write %s\n", file.c_str());
            return 1;
        }
        return 0;
    };
    std::FILE* csv = nullptr;
    if (const int status = openCsv(o.report, "--report", csv)) return status;
    std::FILE* memoryCsv = nullptr;
    if (const int status = openCsv(o.memory, "--memory", memoryCsv)) return status;
    if (memoryCsv) MemorySample::WriteCsvHeader(memoryCsv);
    WriteLog writes;
    if (!o.acknowledge.empty()) {
        if (const std::string clash = ReportClash(o.acknowledge, save.File()); !clash.empty()) {
            std::fprintf(stderr, "dicelane-sim: --acknowledge %s %s; not writing over it\n", o.acknowledge.c_str(),
                         clash.c_str());
            return 2;
        }
        if (!writes.Open(o.acknowledge)) {
            std::fprintf(stderr, "dicelane-sim: cannot write %s\n", o.acknowledge.c_str());
            return 1;
        }
        writes.Watch(save.Store());
    }
    // A saved game of the player's own gets the analytics file beside it; a temporary one, none.
    if (!save.Temporary()) DesktopServices::Install(save.File(), nullptr);
    GameServices::UseAds(std::make_unique<SimulatedAds>(o.ads));
    eng::HeadlessPlatform platform({.width = 1080, .height = 1920, .headlessFrameTime = o.frameSeconds});
    eng::Scene scene(o.seed);
    auto& world = scene.System<eng::RenderWorld>();
    world.SetBackend(platform.MakeRenderBackend());
    world.SetScreenSize(platform.DrawableSize());
    scene.System<eng::CanvasSystem>().SetScreenSize(platform.DrawableSize());
    GameScene::Build(scene);
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren<DiceCache>(dicePools, true);
    GameBot& bot = GameBot::Add(scene);
    bot.MaxLevelSeconds = o.maxLevelSeconds;
    bot.BuyUpgrades = o.upgrades;
    // A run of known length holds its report rows in one block from the start, so that its heap and
    // resident size do not jump each time the rows double.
    if (o.levels > 0) bot.ReserveLevels(static_cast<size_t>(o.levels));
    eng::GameLoop loop(platform, scene);
    loop.SetScreenSizeListener(
        [&scene](eng::Vec2 size) { scene.System<eng::CanvasSystem>().SetScreenSize(size); });

    std::printf("dicelane-sim: seed %u, frames of %.4f s, %s\n", o.seed, o.frameSeconds,
                save.Describe().c_str());
    std::printf("  saved game at the start: %s\n", SavedProgress::Line().c_str());
    const bool playing = o.levels > 0 || o.toLevel > 0;
    if (o.levels > 0)
        std::printf("  playing %d levels through the screens\n",
                    o.levels);
    if (o.toLevel > 0) std::printf("  playing until level %d is won\n", o.toLevel);

    SimSummary s;
    size_t printed = 0;
    size_t luckyPrinted = 0;
    // A level is printed once its record is whole (its coins in), or at the end of the run; a boss
    // level's lucky round, played after its result, once it is over.
    auto flush = [&](bool end) {
        const size_t whole = bot.Levels().size() - (bot.LastLevelOpen() && !end ? 1 : 0);
        for (; printed < whole; ++printed) {
            std::printf("  %s\n", SimReport::Line(bot.Levels()[printed]).c_str());
            std::printf("    %s\n", SimReport::SoundsLine(bot.Levels()[printed]).c_str());
            if ((printed + 1) % static_cast<size_t>(o.memoryEvery) != 0) continue;
            const MemorySample m = MemorySample::Take(scene, static_cast<int>(printed + 1),
                                                      static_cast<int64_t>(PoolSize()), bot.Levels());
            std::printf("  %s\n", m.Line().c_str());
            if (memoryCsv) m.WriteCsv(memoryCsv);
        }
        for (size_t i = luckyPrinted; i < printed; ++i)
            if (!bot.Levels()[i].Lucky.empty()) {
                std::printf("  %s\n", SimReport::LuckyLine(bot.Levels()[i]).c_str());
                luckyPrinted = i + 1;
            }
    };
    // The last level's lucky round, if it has one, is played out before the run ends.
    auto luckyPending = [] {
        const LuckyRound* round = LuckyRound::Instance();
        return round && (PlayManager::Instance().LuckyRoundDue() || round->IsOn());
    };
    const auto start = std::chrono::steady_clock::now();
    bool reached = false;
    for (;;) {
        if (playing) {
            // On until the last level's coins are in (so that its sounds are all counted) and its lucky
            // round, if it has one, is over.
            if (o.levels > 0 && static_cast<int>(bot.Levels().size()) >= o.levels && !bot.LastLevelOpen() &&
                !luckyPending())
                break;
            if (!bot.Levels().empty()) {
                const BotLevel& last = bot.Levels().back();
                if (o.toLevel > 0 && last.Kind == "Normal" && last.Result == "Won" &&
                    last.Level >= o.toLevel) {
                    reached = true;
                    break;
                }
                if (o.maxTries > 0 && last.Result != "Won" && last.Try >= o.maxTries) {
                    s.stuck = "stuck at level " + std::to_string(last.Level) + " (" + last.Kind + "): lost " +
                              std::to_string(last.Try) + " times in a row";
                    break;
                }
            }
            if (o.framesGiven && s.frames >= o.frames) break;
        } else if (s.frames >= o.frames) {
            break;
        }
        // Steady play: a frame of a level being fought, once the first level has been seen through,
        // in which no pool had to grow.
        const bool warm = !bot.Levels().empty() && PlayManager::Instance().GameState() == GameState::Playing;
        const size_t pools = PoolSize();
        if (o.traceAllocations) AllocationCounter::SetTracing(warm);
        const uint64_t before = AllocationCounter::Count();
        if (!loop.Step()) break;
        const uint64_t made = AllocationCounter::Count() - before;
        AllocationCounter::SetTracing(false);
        ++s.frames;
        writes.Frame(s.frames);
        if (o.traceAllocations && made)
            std::fprintf(stderr, "== frame %d: %" PRIu64 " allocations, %s\n", s.frames, made,
                         !(warm && PlayManager::Instance().GameState() == GameState::Playing)
                             ? "not steady play"
                         : PoolSize() != pools ? "pools grew"
                                               : "steady play");
        if (warm && PlayManager::Instance().GameState() == GameState::Playing) {
            if (PoolSize() != pools) {
                ++s.growthFrames;
                s.growthAllocations += made;
            } else {
                ++s.steadyFrames;
                s.steadyAllocations += made;
                if (made > 0) ++s.framesWithAllocations;
                if (made > s.mostInOneFrame) s.mostInOneFrame = made;
            }
        }
        flush(false);
    }
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    flush(true);

    s.simulatedSeconds = scene.GetTime().time;
    s.levels = static_cast<int>(bot.Levels().size());
    for (const BotLevel& l : bot.Levels()) s.won += l.Result == "Won";
    s.kinds = SimReport::Kinds(bot.Levels());
    s.peakUnits = bot.PeakUnits();
    if (const BotThrower* dice = bot.Thrower()) {
        s.throws = dice->Throws();
        s.results = dice->Results();
        for (int v = 0; v <= 6; ++v) s.faces[v] = dice->Faces()[static_cast<size_t>(v)];
        s.markerToRest = dice->MeanPredictionError();
    }
    s.unitsMade = StickmanCreator::Instance() ? StickmanCreator::Instance()->StickmanInfos().size() : 0;
    s.puffsMade = CloudEffectMgr::Instance() ? CloudEffectMgr::Instance()->Effects.size() : 0;
    std::printf("  saved game at the end: %s\n", SavedProgress::Line().c_str());
    std::printf("  results hash %s\n", SimReport::Hash(bot.Levels()).c_str());
    SimReport::PrintSummary(stdout, s);
    if (csv) {
        SimReport::WriteCsv(csv, bot.Levels());
        std::fclose(csv);
    }
    if (memoryCsv) std::fclose(memoryCsv);
    // A run stopped because the bot was stuck did what it was asked: it found where.
    if (!s.stuck.empty()) return 0;
    if (o.levels > 0 && s.levels < o.levels && !reached) {
        std::fprintf(stderr, "dicelane-sim: only %d of %d levels came to an end\n", s.levels, o.levels);
        return 1;
    }
    if (o.toLevel > 0 && o.levels == 0 && !reached) {
        std::fprintf(stderr, "dicelane-sim: level %d was not won\n", o.toLevel);
        return 1;
    }
    return 0;
}
