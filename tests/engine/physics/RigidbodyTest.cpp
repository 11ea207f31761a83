// Rigid bodies in a real Bullet world: free fall, launch from kinematic, drag, sleeping, teleports.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DevLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace dl::test {
namespace {

using eng::Rigidbody;
using eng::RigidbodyDef;
using eng::Vec3;

using RigidbodyTest = PhysicsTest;

// Bullet integrates velocity first, then position (semi-implicit Euler): after n steps of dt the
// body has fallen g dt^2 n (n + 1) / 2.
TEST_F(RigidbodyTest, FreeFallMatchesTheIntegratedAnalyticPath) {
    eng::GameObject& die = Die("Die", {0, 50, 0}, {.angularDrag = 0});
    const int n = 50;
    Step(n);
    const float dt = kStep;
    const float expected = 50 - 9.81f * dt * dt * n * (n + 1) / 2;
    EXPECT_NEAR(die.GetTransform().Position().y, expected, 1e-3f);
    EXPECT_NEAR(die.GetComponent<Rigidbody>()->Velocity().y, -9.81f * dt * n, 1e-3f);
    // And within a step of the continuous answer 50 - g t^2 / 2.
    const float t = dt * n;
    EXPECT_NEAR(die.GetTransform().Position().y, 50 - 9.81f * t * t / 2, 9.81f * t * dt);
}

// Obstacles are made and destroyed level after level: each must take its physics record with it,
// whether it had a body or only colliders, and whether it was switched off before it went. A
// pooled die only switched off keeps its record.
TEST_F(RigidbodyTest, DestroyedObjectsLeaveNoPhysicsRecordBehind) {
    Ground();
    eng::GameObject& pooled = Die("Pooled", {3, 1, 0});
    Step(2);
    const int records = World().Stats().objectRecords;
    pooled.SetActive(false);
    Step(1);
    EXPECT_EQ(World().Stats().objectRecords, records);
    for (int level = 0; level < 20; ++level) {
        eng::GameObject& wall = Box("Wall", {-3, 1, 0}, {1, 2, 1});
        eng::GameObject& die = Die("Die", {0, 2, 0});
        Step(2);
        EXPECT_EQ(World().Stats().objectRecords, records + 2);
        if (level % 2) {
            wall.SetActive(false);  // the level's obstacles are put away, then cleared
            Step(1);
        }
        scene.Destroy(wall);
        scene.Destroy(die);
        Step(1);
    }
    EXPECT_EQ(World().Stats().objectRecords, records);
    pooled.SetActive(true);
    Step(1);
    EXPECT_EQ(World().Stats().objectRecords, records);
}

TEST_F(RigidbodyTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    World().SetGravity({0, -2, 0});
    eng::GameObject& a = Die("A", {0, 10, 0});
    eng::GameObject& b = Die("B", {5, 10, 0});
    b.GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(10);
    EXPECT_NEAR(a.GetComponent<Rigidbody>()->Velocity().y, -2 * 10 * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().y, 10);
    World().SetGravity({0, -9.81f, 0});
    b.GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(1);
    EXPECT_NEAR(b.GetComponent<Rigidbody>()->Velocity().y, -9.81f * kStep, 1e-4f);
}

// The die is parked kinematic in the hand (and moved there by code), then thrown: it must leave
// with exactly the throw velocity, whichever order the calls come in.
TEST_F(RigidbodyTest, LeavingKinematicLaunchesWithExactlyTheSetVelocity) {
    const Vec3 launch{1.5f, 6.0f, 8.25f};
    for (bool velocityFirst : {true, false}) {
        SCOPED_TRACE(velocityFirst ? "velocity, then kinematic off" : "kinematic off, then velocity");
        eng::GameObject& die = Die("Die", {0, 3, 0}, {.useGravity = false, .isKinematic = true});
        auto* rb = die.GetComponent<Rigidbody>();
        Step(2);
        die.GetTransform().SetPosition({0, 4, -2});  // moved while kinematic: Bullet sees a velocity
        Step(1);
        die.GetTransform().SetPosition({0, 2, -2});
        if (velocityFirst) rb->SetVelocity(launch);
        rb->SetUseGravity(true);
        rb->SetKinematic(false);
        if (!velocityFirst) rb->SetVelocity(launch);
        EXPECT_EQ(rb->Velocity(), launch);
        Step(1);
        const Vec3 v1 = launch + Vec3(0, -9.81f * kStep, 0);
        EXPECT_NEAR(rb->Velocity().x, v1.x, 1e-5f);
        EXPECT_NEAR(rb->Velocity().y, v1.y, 1e-5f);
        EXPECT_NEAR(rb->Velocity().z, v1.z, 1e-5f);
        const Vec3 p = die.GetTransform().Position();
        EXPECT_NEAR(p.x, 0 + v1.x * kStep, 1e-5f);
        EXPECT_NEAR(p.y, 2 + v1.y * kStep, 1e-5f);
        EXPECT_NEAR(p.z, -2 + v1.z * kStep, 1e-5f);
        scene.Destroy(die);
        Step(1);
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForgetVelocityWhenMadeKinematic) {
    eng::GameObject& die = Die("Die", {0, 5, 0});
    auto* rb = die.GetComponent<Rigidbody>();
    rb->SetVelocity({3, 0, 0});
    rb->SetKinematic(true);
    EXPECT_EQ(rb->Velocity(), Vec3(0));
    Step(10);
    EXPECT_EQ(die.GetTransform().Position(), Vec3(0, 5, 0));
    rb->SetKinematic(false);
    Step(1);
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-6f);
    EXPECT_LT(rb->Velocity().y, 0);
}

TEST_F(RigidbodyTest, DragSlowsByOnePlusDragTimesStepEachStep) {
    eng::GameObject& die = Die("Die", {0, 5, 0}, {.drag = 2.0f, .useGravity = false});
    die.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Step(25);
    EXPECT_NEAR(die.GetComponent<Rigidbody>()->Velocity().x, 10 / std::pow(1 + 2.0f * kStep, 25.0f), 1e-3f);
}

TEST_F(RigidbodyTest, AngularVelocityIsRadiansPerSecondAboutWorldAxes) {
    eng::GameObject& die = Die("Die", {0, 5, 0}, {.angularDrag = 0, .useGravity = false});
    die.GetComponent<Rigidbody>()->SetAngularVelocity({0, eng::kPi, 0});  // half a turn per second
    Step(25);                                                             // half a second
    // A quarter turn about +y takes forward (+z) to right (+x).
    const Vec3 f = die.GetTransform().Forward();
    EXPECT_NEAR(f.x, 1, 1e-3f);
    EXPECT_NEAR(f.z, 0, 1e-3f);
}

TEST_F(RigidbodyTest, ABodyComingToRestOnTheGroundSleepsAndWakesWhenTouched) {
    Ground();
    eng::GameObject& die = Die("Die", {0, 0.5f, 0}, {.deactivationTime = 0.3f});
    auto* rb = die.GetComponent<Rigidbody>();
    int steps = 0;
    while (!rb->IsSleeping() && steps < 500) {
        Step(1);
        ++steps;
    }
    ASSERT_TRUE(rb->IsSleeping()) << "never slept";
    EXPECT_NEAR(die.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_EQ(rb->Velocity(), Vec3(0));
    rb->SetVelocity({0, 2, 0});
    EXPECT_FALSE(rb->IsSleeping());
    Step(1);
    EXPECT_GT(die.GetTransform().Position().y, 0.25f);
}

TEST_F(RigidbodyTest, SleepAndWakeUpOnRequest) {
    eng::GameObject& die = Die("Die", {0, 5, 0});
    auto* rb = die.GetComponent<Rigidbody>();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Step(5);
    EXPECT_EQ(die.GetTransform().Position().y, 5);  // asleep in mid air: stays
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    Step(1);
    EXPECT_LT(die.GetTransform().Position().y, 5);
}

// A pooled body parked asleep away from play between its uses: put to sleep right
// after code moved it, it sleeps where it was put rather than being woken by the move; however
// long it sleeps, a body falling onto it lands on it, and moved again by code it is found at once
// where it was put.
TEST_F(RigidbodyTest, ABodyParkedAsleepIsWhereCodePutIt) {
    eng::GameObject& parked = Die("Parked", {0, 5, 0}, {.useGravity = false});
    auto* rb = parked.GetComponent<Rigidbody>();
    Step(2);
    parked.GetTransform().SetPosition({0, -50, 0});
    rb->Sleep();
    Step(3);
    EXPECT_TRUE(rb->IsSleeping()) << "the move was taken as a teleport that woke it";
    Step(30);
    eng::GameObject& falling = Die("Falling", {0, -48, 0});
    Step(60);
    // It lands on the parked body and pushes it on down (the parked one has no gravity to hold it).
    EXPECT_LT(parked.GetTransform().Position().y, -50.01f) << "the falling body never met it";
    EXPECT_GT(falling.GetTransform().Position().y, parked.GetTransform().Position().y + 0.45f)
        << "fell through the sleeping body";

    parked.GetTransform().SetPosition({5, 3, 0});
    auto hit = World().Raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_NEAR(hit->distance, 6.75f, 1e-3f);
}

// Bullet drops a body whose swept box overflows from the simulation for good; a wild launch must
// neither freeze the die in the air nor keep it from being thrown again.
TEST_F(RigidbodyTest, AHugeVelocityIsClampedAndReported) {
    eng::GameObject& die = Die("Die", {0, 5, 0}, {.useGravity = false});
    auto* rb = die.GetComponent<Rigidbody>();
    rb->SetVelocity({0, 0, 1e8f});
    EXPECT_TRUE(eng::DevLog::Contains("Die: a speed of", eng::LogLevel::Error));
    EXPECT_FLOAT_EQ(rb->Velocity().z, eng::Rigidbody::kMaxSpeed);
    Step(1);
    EXPECT_NEAR(die.GetTransform().Position().z, eng::Rigidbody::kMaxSpeed * kStep, 1.0f);
    // A velocity that is not a number is refused and the body keeps its own.
    rb->SetVelocity({0, std::nanf(""), 0});
    EXPECT_TRUE(eng::DevLog::Contains("Die: a velocity that is not finite", eng::LogLevel::Error));
    EXPECT_FLOAT_EQ(rb->Velocity().z, eng::Rigidbody::kMaxSpeed);
    EXPECT_EQ(rb->Velocity().y, 0);
}

// A speed whose square is past the float range is still clamped along its way, not dropped to 0,
// whether set or kept for a body not simulated yet.
TEST_F(RigidbodyTest, AVelocityBeyondTheFloatSquareIsClampedAlongItsWay) {
    eng::GameObject& die = Die("Die", {0, 5, 0}, {.useGravity = false});
    auto* rb = die.GetComponent<Rigidbody>();
    rb->SetVelocity({0, 0, 1e20f});
    EXPECT_FLOAT_EQ(rb->Velocity().z, eng::Rigidbody::kMaxSpeed);
    rb->SetVelocity({-3e30f, 0, 4e30f});
    EXPECT_FLOAT_EQ(rb->Velocity().x, -0.6f * eng::Rigidbody::kMaxSpeed);
    EXPECT_FLOAT_EQ(rb->Velocity().z, 0.8f * eng::Rigidbody::kMaxSpeed);
    rb->SetVelocity({0, -1e25f, 0});
    EXPECT_EQ(rb->Velocity(), Vec3(0, -eng::Rigidbody::kMaxSpeed, 0));
}

TEST_F(RigidbodyTest, ABodyThatLeftTheSimulationComesBackOnTeleportVelocityOrWakeUp) {
    enum class Way { Teleport, Velocity, WakeUp };
    for (Way way : {Way::Teleport, Way::Velocity, Way::WakeUp}) {
        SCOPED_TRACE(static_cast<int>(way));
        eng::GameObject& die = Die("Die", {0, 5, 0});
        auto* rb = die.GetComponent<Rigidbody>();
        Step(1);
        // A force this large throws the body out of Bullet's range within the step.
        rb->AddForce({0, 0, 1e12f}, eng::ForceMode::Impulse);
        rb->AddForce({0, 0, 1e12f});
        Step(1);
        if (way == Way::Teleport) die.GetTransform().SetPosition({0, 5, 0});
        if (way == Way::Velocity) rb->SetVelocity({0, 0, 0});
        if (way == Way::WakeUp) rb->WakeUp();
        const float y = die.GetTransform().Position().y;
        Step(10);
        EXPECT_LT(die.GetTransform().Position().y, y - 0.1f) << "still hangs in the air";
        EXPECT_TRUE(std::isfinite(die.GetTransform().Position().z));
        scene.Destroy(die);
        Step(1);
    }
}

TEST_F(RigidbodyTest, ATeleportOfADynamicBodyIsTakenOverBeforeTheNextStep) {
    eng::GameObject& die = Die("Die", {0, 5, 0}, {.useGravity = false});
    Step(1);
    die.GetTransform().SetPosition({7, 1, -3});
    die.GetTransform().SetEulerAngles({0, 90, 0});
    Step(1);
    EXPECT_NEAR(die.GetTransform().Position().x, 7, 1e-5f);
    EXPECT_NEAR(die.GetTransform().EulerAngles().y, 90, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersAddedAfterTheBodyJoinIt) {
    Ground();
    eng::GameObject& o = scene.CreateObject("Ball");
    o.GetTransform().SetPosition({0, 2, 0});
    o.AddComponent<Rigidbody>();
    o.AddComponent<eng::SphereCollider>(0.5f);
    Step(150);
    EXPECT_NEAR(o.GetTransform().Position().y, 0.5f, 0.03f);  // rests on the ground, not in it
    EXPECT_EQ(World().Stats().bodies, 1);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersAsStaticGeometry) {
    eng::GameObject& die = Die("Die", {0, 5, 0});
    Step(5);
    const float y = die.GetTransform().Position().y;
    die.GetComponent<Rigidbody>()->SetEnabled(false);
    Step(5);
    EXPECT_EQ(die.GetTransform().Position().y, y);
    EXPECT_EQ(World().Stats().bodies, 0);
    EXPECT_EQ(World().Raycast({0, 10, 0}, {0, -1, 0})->collider, die.GetComponent<eng::BoxCollider>());
}

}  // namespace
}  // namespace dl::test
