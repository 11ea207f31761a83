// The crowd's costs, as ratios within one run.
//
// BM_FirstReleaseEnemy/*: one physics step of the pairing search with n enemies and n + n/4 player
// units a side: every enemy moves a little (as each frame refreshes its place), 2% of the pairs
// break (a pursuer left), and every searching player asks for the free enemy nearest the player's
// end, pairing with it when there is one; a quarter of the players find none and ask again every
// step. "Ours" is EnemyQueueMgr (one sort per change, a remembered first free place); "SortPerRequest"
// sorts the whole list for every request and walks it from the front, as the search was first
// written. Both run on the same state, drawn from the same seed.
//
// BM_CrowdFight/*: whole frames of a fight on the real physics, units of both sides walking into
// each other and being replaced from the pool as they fall; allocs_per_frame counts heap
// allocations after warm-up (the goal is none).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/support/CountedHeap.h"
#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/DirectionAngleHelper.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/ai/StickmanTemplates.h"
#include "game/flow/PlayManager.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/CloudEffectTemplates.h"
#include "game/scene/SceneMgr.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"

namespace {

// ---- the pairing search ----

// The registry's state without the scene's frame loop: enemies are bare EnemyAi objects, players
// are only counted.
struct SearchLane {
    explicit SearchLane(int n) : rng(11) {
        eng::GameObject& q = scene.CreateObject("EnemyQueueMgr");
        queue = &q.AddComponent<EnemyQueueMgr>();
        holder = &scene.CreateObject("Enemies");
        for (int i = 0; i < n; ++i) {
            eng::GameObject& o = scene.CreateObject("Enemy", holder);
            auto& e = o.AddComponent<EnemyAi>();
            e.Zpoistion(10 + 20.0f * static_cast<float>(rng() % 100000) / 100000.0f);
            enemies.push_back(&e);
        }
        searching = n + n / 4;
        naive = enemies;
    }

    // The enemies walk on: each a little nearer the player's end.
    void Walk() {
        for (EnemyAi* e : enemies)
            e->Zpoistion(e->Zpoistion() - 0.02f - 0.002f * static_cast<float>(rng() % 8));
    }
    // 2% of the pairs break: their pursuers left, the enemies are free and new players search.
    void Break() {
        const size_t breaks = paired.size() / 50;
        for (size_t i = 0; i < breaks && !paired.empty(); ++i) {
            const size_t k = rng() % paired.size();
            EnemyAi* e = paired[k];
            paired[k] = paired.back();
            paired.pop_back();
            e->SelfFollowInfo().OnTargetDisappearCallBack(card);
            ++searching;
        }
    }
    EnemyAi* SortPerRequest() {
        std::sort(naive.begin(), naive.end(),
                  [](const EnemyAi* a, const EnemyAi* b) { return a->Zpoistion() < b->Zpoistion(); });
        for (EnemyAi* e : naive)
            if (!e->IsFollowing()) return e;
        return nullptr;
    }
    template <class Find>
    void Step(Find find) {
        Walk();
        Break();
        int stillSearching = 0;
        for (int i = 0; i < searching; ++i) {
            if (EnemyAi* e = find()) {
                e->SetTarget(card);
                paired.push_back(e);
            } else {
                ++stillSearching;
            }
        }
        searching = stillSearching;
    }

    eng::Scene scene;
    EnemyQueueMgr* queue = nullptr;
    eng::GameObject* holder = nullptr;
    std::mt19937 rng;
    std::vector<EnemyAi*> enemies, naive, paired;
    int searching = 0;
    eng::GameObject& chaser = scene.CreateObject("Chaser");
    FollowInfo card{&chaser, [](const FollowInfo&) {}};
};

void BM_FirstReleaseEnemy_Ours(benchmark::State& state) {
    SearchLane lane(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) lane.Step([&] { return lane.queue->GetFirstReleaseEnemy(); });  // settle
    for (auto _ : state) lane.Step([&] { return lane.queue->GetFirstReleaseEnemy(); });
    state.counters["searching"] = lane.searching;
}
BENCHMARK(BM_FirstReleaseEnemy_Ours)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FirstReleaseEnemy_SortPerRequest(benchmark::State& state) {
    SearchLane lane(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) lane.Step([&] { return lane.SortPerRequest(); });
    for (auto _ : state) lane.Step([&] { return lane.SortPerRequest(); });
    state.counters["searching"] = lane.searching;
}
BENCHMARK(BM_FirstReleaseEnemy_SortPerRequest)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// ---- a whole fight ----

struct FightLane {
    explicit FightLane(int perSide) : scene(3), perSide(perSide) {
        eng::DevLog::SetEcho(false);
        scene.System<eng::PhysicsWorld>();
        eng::LaneTestScene::Build(scene);
        scene.CreateObject("SceneMgr").AddComponent<SceneMgr>();
        scene.CreateObject("DirectionAngleHelper").AddComponent<DirectionAngleHelper>();
        StickmanTemplates::Register(scene);
        CloudEffectTemplates::Register(scene.GetTemplates());
        eng::GameObject& holder = scene.CreateObject("Templates");
        holder.SetActive(false);
        scene.CreateObject("StickmanBuffer").AddComponent<StickmanBuffer>();
        scene.CreateObject("EnemyQueueMgr").AddComponent<EnemyQueueMgr>();
        scene.CreateObject("PlayerQueueMgr").AddComponent<PlayerQueueMgr>();
        content = &scene.CreateObject("StickmanContent");
        eng::GameObject& c = scene.CreateObject("StickmanCreator");
        c.SetActive(false);
        creator = &c.AddComponent<StickmanCreator>();
        StickmanTemplates::Configure(scene, holder, *creator);
        creator->StickmanContent = content;
        c.SetActive(true);
        eng::GameObject& e = scene.CreateObject("CloudEffectMgr");
        e.SetActive(false);
        e.AddComponent<CloudEffectMgr>().EffectPrefab = CloudEffectTemplates::MakeTemplateList(scene, holder);
        e.SetActive(true);
        // Far from the end of the level: it never completes.
        PlayManager::Instance().SetLeftEnemyForTest(1 << 30);
    }

    // Tops both sides up to `perSide`, in groups of five at the two ends of the lane.
    void Refill() {
        static const char* const kColors[] = {"Red", "Green", "Yellow"};
        auto& random = scene.GetRandom();
        while (PlayerQueueMgr::Instance()->ExistCount() + 5 <= perSide)
            creator->CreateStickmen({random.Range(-3.5f, 3.5f), 0, -17}, 5, StickmanType::Player,
                                    StickManPrefabType::Stickman_x1_5, "Blue");
        while (EnemyQueueMgr::Instance()->ExistCount() + 5 <= perSide)
            creator->CreateStickmen({random.Range(-3.5f, 3.5f), 0, 17}, 5, StickmanType::Enemy,
                                    StickManPrefabType::Stickman_x1, kColors[random.Range(0, 3)]);
    }
    void Frame() {
        Refill();
        scene.Tick(1.0f / 60);
    }

    eng::Scene scene;
    int perSide;
    eng::GameObject* content = nullptr;
    StickmanCreator* creator = nullptr;
};

void BM_CrowdFight(benchmark::State& state) {
    FightLane lane(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3600; ++i) lane.Frame();  // a minute of play: pools and lists grow to their size
    // Puffs in the pool before and after: a new peak of puffs at once still makes one more.
    const double puffs0 = static_cast<double>(CloudEffectMgr::Instance()->Effects.size());
    long frames = 0;
    const long before = dl::bench::HeapAllocations();
    for (auto _ : state) {
        lane.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(dl::bench::HeapAllocations() - before) / static_cast<double>(frames));
    state.counters["units"] = static_cast<double>(lane.creator->StickmanInfos().size());
    state.counters["puffs0"] = puffs0;
    state.counters["puffs"] = static_cast<double>(CloudEffectMgr::Instance()->Effects.size());
}
BENCHMARK(BM_CrowdFight)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    dl::bench::CountBulletAllocations();  // Bullet allocates through its own hooks
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
