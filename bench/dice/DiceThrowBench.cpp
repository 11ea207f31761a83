// How thrown dice behave under the game's die settings and under the alternatives they were chosen
// against: seeded throws across the aim range on the test lane, with counters for how long dice take
// to settle, how many take longer than 3 seconds, how many come to rest on an edge, how many leave
// the lane, and how fair the faces are (chi-squared over six faces, 5 degrees of freedom: above 11.1
// is unfair at the 5 % level). A second benchmark fires dice at a thin wall with and without
// continuous collision detection. Run with --benchmark_filter to pick one.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/GameDice.h"
#include "game/dice/PlayerDiceCache.h"
#include "game/dice/kit/DiceSides.h"
#include "game/scene/SceneMgr.h"

namespace {

// Measures dice by simulating them frame by frame and counting how they end, so the results are
// the counters and not the time. A benchmark argument picks one entry of the variant table; Run
// builds a fresh scene with that tuning, throws one die at a time until it reports a face, drops
// out of use or runs out of frames, and sums up what happened. BM_DiceThrows pools the outcomes of
// four seeds. The wall benchmark stands apart: it shoots plain bodies, with no game die involved.
constexpr float kFrame = 1.0f / 60.0f;

struct Variant {
    const char* name;
    DiceTemplates::DiceTuning tuning;
    bool planeGround = false;
    int maxTips = 3;
    float handHeight = 1.0f;
};

std::vector<Variant> Variants() {
    // The index is the benchmark's argument, so a new variant needs both a larger size here and a
    // longer range in the registration of BM_DiceThrows. Fields left out of an entry keep the
    // defaults of Variant; an entry that changes a late field has to spell out the ones before it.
    std::vector<Variant> v(12);
    v[0] = {"game", {}};
    v[1] = {"plane_ground", {}, true};
    v[2] = {"no_rolling_friction", {}};
    v[2].tuning.body.rollingFriction = 0;
    v[3] = {"spin_fixed_1", {}};  // both bounds (1, 1, 1)
    v[3].tuning.minAngularVelocity = v[3].tuning.maxAngularVelocity = {1, 1, 1};
    v[4] = {"spin_12", {}};
    v[4].tuning.minAngularVelocity = {-12, -12, -12};
    v[4].tuning.maxAngularVelocity = {12, 12, 12};
    v[5] = {"spin_60", {}};
    v[5].tuning.minAngularVelocity = {-60, -60, -60};
    v[5].tuning.maxAngularVelocity = {60, 60, 60};
    v[6] = {"bullet_default_sleeping", {}};
    v[6].tuning.body.linearSleepingThreshold = 0.8f;
    v[6].tuning.body.angularSleepingThreshold = 1.0f;
    v[6].tuning.body.deactivationTime = 2.0f;
    v[7] = {"no_landing_drag", {}};
    v[7].tuning.landingDrag = v[7].tuning.landingAngularDrag = -1;
    v[8] = {"no_tipping", {}, false, 0};
    v[9] = {"restitution_0.3", {}};
    v[9].tuning.body.restitution = 0.3f;
    v[10] = {"hand_0.5", {}, false, 3, 0.5f};
    v[11] = {"hand_2", {}, false, 3, 2.0f};
    return v;
}

struct Outcome {
    int throws = 0, unsettled = 0, edge = 0, escaped = 0, landedLate = 0;
    double settleSum = 0, settleMax = 0;
    std::array<int, 7> faces{};
    // Sums (count - expected)² / expected over the faces. For 600 throws 100 are expected of each:
    // counts of 120, 80 and four times 100 give 4 + 4 = 8, below the limit of 11.1. Throws that
    // gave no face still raise the expected count, so many of them push the result up too. Needs
    // at least one throw.
    double Chi2() const {
        const double e = throws / 6.0;
        double c = 0;
        for (int f = 1; f <= 6; ++f) c += (faces[f] - e) * (faces[f] - e) / e;
        return c;
    }
};

Outcome Run(const Variant& v, int throws, uint32_t seed) {
    // Comes before the new scene is made, since one process runs many scenes in turn, four for
    // each variant.
    eng::ProcessReset::ResetAll();
    eng::DevLog::SetEcho(false);
    eng::Scene scene(seed);
    scene.System<eng::PhysicsWorld>();
    eng::LaneTestScene lane = eng::LaneTestScene::Build(scene);
    if (v.planeGround) {
        // The box is switched off so that the dice meet the plane alone and not two grounds at
        // once.
        lane.ground->GetComponent<eng::BoxCollider>()->SetEnabled(false);
        scene.CreateObject("PlaneGround").AddComponent<eng::PlaneCollider>();
    }
    scene.CreateObject("SceneMgr").AddComponent<SceneMgr>();
    // The variant's tuning enters here, ahead of the template object that the pool is given below.
    DiceTemplates::Register(scene.GetTemplates(), v.tuning);
    eng::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    eng::GameObject& thrower = scene.CreateObject("Thrower");
    thrower.GetTransform().SetPosition({0, v.handHeight, -15});
    auto& pool = thrower.AddComponent<PlayerDiceCache>();
    pool.Dice = DiceTemplates::MakeTemplateObject(scene, DiceTemplates::PlayerDice, holder);

    // Aim has its own generator, so whatever the scene draws cannot shift it: with the same seed,
    // all variants face the same list of throws.
    eng::Random aim(seed * 7919u + 1);
    Outcome out;
    for (int i = 0; i < throws; ++i) {
        const float rate = aim.Range(0.05f, 0.6f);
        const float yaw = aim.Range(-80.0f, 80.0f) * eng::kDeg2Rad;
        // The flat speed is 0.75 to 9 units per second, turned up to 80 degrees to either side of
        // +z, with a fixed 3 upwards. A rate of 0.4 at yaw 0 gives (0, 3, 6).
        const eng::Vec3 velocity =
            eng::Vec3(std::sin(yaw), 0, std::cos(yaw)) * (15.0f * rate) + eng::Vec3(0, 3, 0);
        GameDice* d = pool.GetFreeDice();
        d->MaxTips = v.maxTips;
        d->Init({0, 0, 0});
        d->Show(nullptr);
        std::optional<int> value;
        bool landed = false;
        // Both callbacks write to locals of this pass of the loop, which is why a die still in use
        // is recycled before the pass ends.
        d->Roll(
            velocity, [&](int f, eng::Vec3) { value = f; }, [&] { landed = true; });
        int frames = 0;
        // 600 frames are 10 seconds, the longest a die that never settles can hold up the run.
        while (!value && d->IsUsing() && frames < 600) {
            scene.Tick(kFrame);
            ++frames;
        }
        ++out.throws;
        const double seconds = frames * kFrame;
        out.settleSum += seconds;
        out.settleMax = std::max(out.settleMax, seconds);
        // A die that never gave a face counts here however early it stopped, so one lost off the
        // lane adds to this count as well as to escaped.
        if (!value || seconds > 3.0) ++out.unsettled;
        if (!landed) ++out.landedLate;
        const eng::Vec3 p = d->GetTransform().Position();
        if (!d->IsUsing() || std::fabs(p.x) > lane.def.width / 2 || std::fabs(p.z) > lane.def.length / 2 ||
            p.y < 0.2f)
            ++out.escaped;
        if (value) {
            // The limit is cos 5°, about 0.996: a face tilted by 6 degrees, with a cosine of
            // 0.9945, would count as an edge. Only dice that reported a face are judged.
            if (d->FaceDefinitions()->MatchQuality(d->GetTransform().Rotation()) <
                std::cos(5 * eng::kDeg2Rad))
                ++out.edge;
            // Keeps the index inside the array, whose place 0 stays unused so that a face is its
            // own index.
            if (*value >= 1 && *value <= 6) ++out.faces[*value];
        }
        if (d->IsUsing()) d->Recycle(true);
    }
    return out;
}

void BM_DiceThrows(benchmark::State& state) {
    const Variant v = Variants()[static_cast<size_t>(state.range(0))];
    const int throws = static_cast<int>(state.range(1));
    // Four seeds pooled: one run of a few thousand throws is too noisy to see a bias of a few percent.
    Outcome total;
    for (auto _ : state) {
        // Cleared on each pass, so that further iterations would not pile up in the counters.
        total = {};
        for (uint32_t seed : {2024u, 31u, 32u, 33u}) {
            const Outcome o = Run(v, throws / 4, seed);
            total.throws += o.throws;
            total.unsettled += o.unsettled;
            total.edge += o.edge;
            total.escaped += o.escaped;
            total.landedLate += o.landedLate;
            total.settleSum += o.settleSum;
            total.settleMax = std::max(total.settleMax, o.settleMax);
            for (int f = 1; f <= 6; ++f) total.faces[f] += o.faces[f];
        }
    }
    state.SetLabel(v.name);
    state.counters["throws"] = total.throws;
    state.counters["settle_mean_s"] = total.settleSum / total.throws;
    state.counters["settle_max_s"] = total.settleMax;
    state.counters["over_3s"] = total.unsettled;
    state.counters["on_edge"] = total.edge;
    state.counters["off_lane"] = total.escaped;
    state.counters["no_landing"] = total.landedLate;
    state.counters["chi2"] = total.Chi2();
    for (int f = 1; f <= 6; ++f) state.counters["face" + std::to_string(f)] = total.faces[f];
}
BENCHMARK(BM_DiceThrows)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {12000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A die fired at 40 units per second at a wall 0.1 thick: how many pass through it.
void BM_FastDieAtThinWall(benchmark::State& state) {
    const bool ccd = state.range(0) != 0;
    int passed = 0, shots = 0;
    for (auto _ : state) {
        eng::ProcessReset::ResetAll();
        eng::Scene scene(5);
        auto& world = scene.System<eng::PhysicsWorld>();
        // Without gravity the shots fly straight along z to the wall.
        world.SetGravity({0, 0, 0});
        eng::GameObject& wall = scene.CreateObject("Wall");
        wall.GetTransform().SetPosition({0, 0, 3});
        wall.GetTransform().SetLocalScale({20, 20, 0.1f});
        wall.AddComponent<eng::BoxCollider>();
        eng::Random r(17);
        for (int i = 0; i < 100; ++i) {
            eng::RigidbodyDef def = DiceTemplates::BodyDef();
            // Bullet does its continuous test only when the motion threshold is above zero, so
            // zeros leave the plain test at the end of each step.
            if (!ccd) def.ccdMotionThreshold = def.ccdSweptSphereRadius = 0;
            eng::GameObject& die = scene.CreateObject("Die");
            die.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
            // A die covers about 0.67 units in a frame, more than the wall is thick. Spreading the
            // starts over 0.8 makes the shots reach the wall at different points of a step, so the
            // result does not hang on one lucky distance.
            die.GetTransform().SetPosition({0, 0, r.Range(0.0f, 0.8f)});
            die.GetTransform().SetEulerAngles({r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f), 0});
            die.AddComponent<eng::BoxCollider>();
            auto& body = die.AddComponent<eng::Rigidbody>(def);
            body.SetVelocity({0, 0, 40});
            // Twenty frames carry a free die about 13 units, well past the wall at 3.
            for (int f = 0; f < 20; ++f) scene.Tick(kFrame);
            passed += die.GetTransform().Position().z > 3;
            ++shots;
            scene.Destroy(die);
            // Ticks once after the destroy so that the old die is out of the way of the next shot.
            scene.Tick(kFrame);
        }
    }
    state.SetLabel(ccd ? "ccd" : "no_ccd");
    state.counters["shots"] = shots;
    state.counters["passed"] = passed;
}
BENCHMARK(BM_FastDieAtThinWall)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
