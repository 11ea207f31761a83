// The cost of one fixed physics step on the lane: units walking into each other through their
// character controllers, plus dice in flight; how it scales with the number of units; and the
// heap allocations a warm step makes (the goal is none). For comparison, the same crowd made of
// Bullet's own kinematic character controllers.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/CountedHeap.h"
#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/Physics.h"

namespace {

// Builds a lane packed with units that walk at each other, steps it until its storage has grown,
// then times single steps. BuildCrowd and RunSteps serve the benchmarks of the engine's own
// controllers; they share LaneCrowd, whose scene owns the walkers that the list points to. The
// Bullet benchmark repeats the lane, the grid of units and the turning rule by hand on a bare
// Bullet world, so a change to one layout must be made in the other for the times to stay
// comparable. The tick length equals the fixed step, so that a tick stands for one step.
constexpr float kStep = 0.02f;
constexpr float kUnitRadius = 0.2f;
constexpr float kUnitHeight = 1.0f;
constexpr float kLaneWidth = 10.0f;
constexpr int kDiceLayer = 9;

// Walks up or down the lane like a fighter, turning back at the ends so the crowd stays dense.
class LaneWalker : public eng::Component {
public:
    float dirZ = 1;
    float sway = 0;
    float halfLength = 20;
    // Looked up once, so the controller has to be on the object before the walker; BuildCrowd adds
    // them in that order.
    void Awake() override { cc_ = GetComponent<eng::CharacterController>(); }
    void FixedUpdate() override {
        const eng::Vec3 p = GetTransform().Position();
        // Sets the direction instead of flipping it: a unit pushed past the line for several steps
        // keeps heading back and does not turn again each step. On a lane of 40 the lines are at z
        // = 19 and -19.
        if (p.z > halfLength - 1) dirZ = -1;
        if (p.z < -halfLength + 1) dirZ = 1;
        cc_->SimpleMove({sway, 0, dirZ * 1.5f});
    }
    void OnControllerColliderHit(const eng::ControllerColliderHit&) override { ++hits; }
    long hits = 0;

private:
    eng::CharacterController* cc_ = nullptr;
};

// Throws itself up the lane again whenever it has come to rest or has flown for 1.5 s.
class DiceThrower : public eng::Component {
public:
    eng::Vec3 start{0, 1.5f, 0};
    void Awake() override { rb_ = GetComponent<eng::Rigidbody>(); }
    void FixedUpdate() override {
        // Counts time in whole fixed steps, so 1.5 seconds are about 75 calls.
        age_ += kStep;
        if (age_ < 1.5f && !rb_->IsSleeping()) return;
        age_ = 0;
        GetTransform().SetPosition(start);
        // The same throw each time, which keeps the load of the dice alike throughout a run.
        rb_->SetVelocity({0, 4, 6});
        rb_->SetAngularVelocity({3, 2, 1});
    }

private:
    eng::Rigidbody* rb_ = nullptr;
    float age_ = 0;
};

struct LaneCrowd {
    eng::Scene scene{3};
    std::vector<LaneWalker*> walkers;
};

void BuildCrowd(LaneCrowd& crowd, int units, float length, int dice) {
    eng::Scene& scene = crowd.scene;
    eng::LaneTestScene::Build(scene, {.width = kLaneWidth, .length = length});
    eng::GameObject& content = scene.CreateObject("StickmanContent");
    const int columns = 20;
    // Rounds up, so that a last, partly filled row counts: 250 units make 13 rows, the last with
    // 10 units.
    const int rows = (units + columns - 1) / columns;
    for (int i = 0; i < units; ++i) {
        const int row = i / columns, col = i % columns;
        // The lower half of the rows walks up the lane and the rest walks down, so the two sides
        // meet in the middle. With 13 rows that is 6 against 7, or 120 units against 130.
        const bool player = row < rows / 2;
        eng::GameObject& o = scene.CreateObject("Unit", &content);
        // Spreads the columns from x = -4.51 to 4.51, 0.475 apart. That is wider than a unit's
        // 0.4, so neighbours in a row start without overlapping.
        const float x =
            -kLaneWidth / 2 + 0.25f + (kLaneWidth - 0.5f) * (static_cast<float>(col) + 0.5f) / columns;
        const float z = -length / 2 + 0.5f +
                        (length - 1.0f) * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
        o.GetTransform().SetPosition({x, 0, z});
        // The centre sits at half the height, which puts the capsule's foot at the object's own
        // position, on the ground at y = 0.
        o.AddComponent<eng::CharacterController>(eng::CharacterControllerDef{
            .radius = kUnitRadius, .height = kUnitHeight, .center = {0, kUnitHeight / 2, 0}});
        auto& w = o.AddComponent<LaneWalker>();
        w.dirZ = player ? 1.0f : -1.0f;
        // A sideways drift of at most 0.3, taken from the index: neighbours differ, yet each run
        // gets the same crowd.
        w.sway = 0.3f * std::sin(static_cast<float>(i) * 1.7f);
        w.halfLength = length / 2;
        crowd.walkers.push_back(&w);
    }
    for (int d = 0; d < dice; ++d) {
        eng::GameObject& die = scene.CreateObject("Die");
        die.SetLayer(kDiceLayer);
        die.AddComponent<eng::BoxCollider>(eng::Vec3(0.5f));
        die.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{.mass = 0.2f, .restitution = 0.3f});
        auto& t = die.AddComponent<DiceThrower>();
        // Three dice start at x = -3, 0 and 3. A fourth would start at 6, beyond the side of the
        // lane at 5.
        t.start = {-3.0f + 3.0f * static_cast<float>(d), 1.5f, -length / 2 + 2};
        die.GetTransform().SetPosition(t.start);
    }
}

void RunSteps(benchmark::State& state, LaneCrowd& crowd, int units) {
    for (int i = 0; i < 150; ++i) crowd.scene.Tick(kStep);  // warm: grid buckets, pair caches, pools grown
    const long before = dl::bench::HeapAllocations();
    long steps = 0;
    for (auto _ : state) {
        crowd.scene.Tick(kStep);
        ++steps;
    }
    const eng::PhysicsStats stats = crowd.scene.System<eng::PhysicsWorld>().Stats();
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(dl::bench::HeapAllocations() - before) / static_cast<double>(steps));
    state.counters["sweeps_per_step"] = benchmark::Counter(stats.controllerSweeps);
    // A rate turned upside down: the time divided by units × steps. 1000 units stepped 200 times
    // in one second give 5 microseconds per unit and step.
    state.counters["time_per_unit"] =
        benchmark::Counter(static_cast<double>(units) * static_cast<double>(steps),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    long hits = 0;
    for (LaneWalker* w : crowd.walkers) hits += w->hits;
    // The walkers count hits from the first warm-up step on, so the 150 steps of the warm-up
    // belong in the divisor and must change together with that loop.
    state.counters["hits_per_step"] =
        benchmark::Counter(static_cast<double>(hits) / (150.0 + static_cast<double>(steps)));
}

// The game's case: a thousand units on the 10 x 40 lane and three dice in flight.
void BM_LaneStep(benchmark::State& state) {
    eng::DevLog::SetEcho(false);
    LaneCrowd crowd;
    const int units = static_cast<int>(state.range(0));
    BuildCrowd(crowd, units, 40, 3);
    RunSteps(state, crowd, units);
}
BENCHMARK(BM_LaneStep)->Arg(1000)->Unit(benchmark::kMillisecond);

// Scaling at the same crowd density: the lane grows with the number of units.
void BM_LaneStepScaling(benchmark::State& state) {
    eng::DevLog::SetEcho(false);
    LaneCrowd crowd;
    const int units = static_cast<int>(state.range(0));
    // Gives 10 units of length for 250 units, 40 for 1000 and 160 for 4000, always 2.5 units per
    // square of floor.
    BuildCrowd(crowd, units, 40.0f * static_cast<float>(units) / 1000.0f, 3);
    RunSteps(state, crowd, units);
}
BENCHMARK(BM_LaneStepScaling)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Bullet's own btKinematicCharacterController: every unit a ghost object in the world, stepped as
// an action. Same lane, same density as the scaling case.
void BM_BulletKinematicControllers(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const float length = 40.0f * static_cast<float>(units) / 1000.0f;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    // Bullet fills a ghost object's own list of overlaps through this callback. Without it the
    // lists stay empty and the controllers would not notice what they stand in.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    // Takes the centre and half the size, as btBoxShape does. Bullet does not own shapes or
    // objects added to a world, so the two lists keep them alive for as long as the world uses
    // them.
    auto slab = [&](btVector3 center, btVector3 half) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
    };
    // The floor's centre is half its thickness below zero, so its top lies at y = 0. The walls are
    // moved out in the same way, which leaves their inner faces on the lane's edges.
    slab({0, -0.5f, 0}, {kLaneWidth / 2, 0.5f, length / 2});
    slab({-kLaneWidth / 2 - 0.25f, 1, 0}, {0.25f, 1, length / 2 + 0.5f});
    slab({kLaneWidth / 2 + 0.25f, 1, 0}, {0.25f, 1, length / 2 + 0.5f});
    slab({0, 1, -length / 2 - 0.25f}, {kLaneWidth / 2, 1, 0.25f});
    slab({0, 1, length / 2 + 0.25f}, {kLaneWidth / 2, 1, 0.25f});

    // Bullet measures a capsule's height between the centres of its two round ends: 1.0 - 2 × 0.2
    // = 0.6 gives a full height of 1.0. All the controllers share this one shape.
    btCapsuleShape capsule(kUnitRadius, kUnitHeight - 2 * kUnitRadius);
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::vector<std::unique_ptr<btKinematicCharacterController>> controllers;
    std::vector<float> dirZ(static_cast<size_t>(units));
    const int columns = 20;
    const int rows = (units + columns - 1) / columns;
    for (int i = 0; i < units; ++i) {
        const int row = i / columns, col = i % columns;
        const float x =
            -kLaneWidth / 2 + 0.25f + (kLaneWidth - 0.5f) * (static_cast<float>(col) + 0.5f) / columns;
        const float z = -length / 2 + 0.5f +
                        (length - 1.0f) * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        // Starts a hair above the floor, so that no capsule begins in contact with it.
        ghost->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(x, kUnitHeight / 2 + 0.01f, z)));
        ghost->setCollisionShape(&capsule);
        ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        auto cc = std::make_unique<btKinematicCharacterController>(ghost.get(), &capsule, 0.05f);
        // The mask names the character group as well, so that units block each other and not just
        // the walls.
        world.addCollisionObject(ghost.get(), btBroadphaseProxy::CharacterFilter,
                                 btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter |
                                     btBroadphaseProxy::CharacterFilter);
        world.addAction(cc.get());
        dirZ[static_cast<size_t>(i)] = row < rows / 2 ? 1.0f : -1.0f;
        ghosts.push_back(std::move(ghost));
        controllers.push_back(std::move(cc));
    }
    auto step = [&] {
        for (int i = 0; i < units; ++i) {
            const float z = ghosts[static_cast<size_t>(i)]->getWorldTransform().getOrigin().z();
            float& d = dirZ[static_cast<size_t>(i)];
            if (z > length / 2 - 1) d = -1;
            if (z < -length / 2 + 1) d = 1;
            // Bullet takes the walk direction as the distance for one step, not as a speed: 1.5 ×
            // 0.02 = 0.03 units.
            controllers[static_cast<size_t>(i)]->setWalkDirection(btVector3(0, 0, d * 1.5f * kStep));
        }
        // With zero substeps Bullet makes exactly one step of the time passed in, and does not
        // save up time for fixed steps.
        world.stepSimulation(kStep, 0, kStep);
    };
    for (int i = 0; i < 50; ++i) step();
    for (auto _ : state) step();
    state.counters["time_per_unit"] =
        benchmark::Counter(static_cast<double>(units) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The controllers, ghosts and slabs are declared after the world and so are destroyed before
    // it. Taking them out first keeps the world from holding pointers to freed objects.
    for (auto& cc : controllers) world.removeAction(cc.get());
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BulletKinematicControllers)->Arg(250)->Unit(benchmark::kMillisecond);

// Ours at the same size, side by side with the line above.
BENCHMARK(BM_LaneStepScaling)->Name("BM_OursAt250")->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set up before any benchmark makes a Bullet object, so that no block is taken before the
    // hooks are in place and given back after.
    dl::bench::CountBulletAllocations();  // Bullet allocates through its own hooks
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program with an error and does not start a run with the wrong
    // settings.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
