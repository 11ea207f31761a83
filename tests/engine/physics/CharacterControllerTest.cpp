// Character controllers: moving, falling, sliding, and what they report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/LaneTestScene.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace dl::test {
namespace {

using eng::CharacterController;
using eng::Vec3;

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        lane = eng::LaneTestScene::Build(scene);
    }
    eng::LaneTestScene lane;
};

TEST_F(CharacterControllerTest, SimpleMoveGoesVelocityTimesStepAcrossTheGroundAndIgnoresVerticalVelocity) {
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto* cc = u.GetComponent<CharacterController>();
    cc->SimpleMove({0, 0, 0});  // settle onto the ground
    const Vec3 start = u.GetTransform().Position();
    EXPECT_TRUE(cc->IsGrounded());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(cc->SimpleMove({1.5f, 40.0f, -2.0f}));
    const Vec3 end = u.GetTransform().Position();
    EXPECT_NEAR(end.x - start.x, 1.5f * kStep * 10, 1e-4f);
    EXPECT_NEAR(end.z - start.z, -2.0f * kStep * 10, 1e-4f);
    EXPECT_NEAR(end.y, start.y, 1e-4f);
    EXPECT_NEAR(cc->Velocity().x, 1.5f, 1e-3f);
    EXPECT_NEAR(cc->Velocity().y, 0, 1e-3f);
}

TEST_F(CharacterControllerTest, FallsUnderGravityAndLandsOnTheGround) {
    eng::GameObject& u = Unit("Unit", {1, 3, 2});
    auto* cc = u.GetComponent<CharacterController>();
    EXPECT_FALSE(cc->SimpleMove({0, 0, 0}));
    EXPECT_NEAR(cc->Velocity().y, -9.81f * kStep, 1e-3f);
    int steps = 1;
    while (!cc->SimpleMove({0, 0, 0}) && steps < 200) ++steps;
    EXPECT_NEAR(steps, 39, 3);  // about sqrt(2 * 3 / 9.81) = 0.78 s
    EXPECT_NEAR(u.GetTransform().Position().y, 0, 0.02f);
    EXPECT_GE(u.GetTransform().Position().y, 0);
    EXPECT_NEAR(u.GetTransform().Position().x, 1, 1e-5f);
    // And stays there.
    for (int i = 0; i < 20; ++i) cc->SimpleMove({0, 0, 0});
    EXPECT_NEAR(u.GetTransform().Position().y, 0, 0.02f);
}

TEST_F(CharacterControllerTest, FallsOffTheEdgeOfTheGround) {
    lane.frontWall->SetActive(false);
    eng::GameObject& u = Unit("Unit", {0, 0, 19.5f});
    auto* cc = u.GetComponent<CharacterController>();
    for (int i = 0; i < 60; ++i) cc->SimpleMove({0, 0, 2});
    EXPECT_LT(u.GetTransform().Position().y, -1);
    EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsInto) {
    // Walking diagonally into the right wall (inner face at x = 5): x stops short, z keeps going.
    eng::GameObject& u = Unit("Unit", {4.5f, 0, 0});
    auto& log = u.AddComponent<ContactRecorder>();
    auto* cc = u.GetComponent<CharacterController>();
    for (int i = 0; i < 50; ++i) cc->SimpleMove({2, 0, 2});
    const Vec3 p = u.GetTransform().Position();
    EXPECT_NEAR(p.x, 5 - 0.25f, 0.03f);
    EXPECT_LE(p.x, 5 - 0.25f + 1e-4f);
    EXPECT_GT(p.z, 1.7f);  // 2 m/s for 1 s, less what the first bump cost
    EXPECT_GT(log.HitsOn(*lane.rightWall), 0);
    const auto& h = log.hits[static_cast<size_t>(
        std::find_if(log.hits.begin(), log.hits.end(),
                     [&](const auto& x) { return x.gameObject == lane.rightWall; }) -
        log.hits.begin())];
    EXPECT_NEAR(h.normal.x, -1, 1e-2f);
    EXPECT_EQ(h.controller, cc);
    EXPECT_EQ(h.collider, lane.rightWall->GetComponent<eng::BoxCollider>());
}

TEST_F(CharacterControllerTest, CannotPassThroughAWallInOneLongStep) {
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    u.GetComponent<CharacterController>()->SimpleMove({500, 0, 0});  // 10 m in one step
    EXPECT_LT(u.GetTransform().Position().x, 5);
}

TEST_F(CharacterControllerTest, ReportsTheGroundItStandsOn) {
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto& log = u.AddComponent<ContactRecorder>();
    u.GetComponent<CharacterController>()->SimpleMove({1, 0, 0});
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].gameObject, lane.ground);
    EXPECT_NEAR(log.hits[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(log.hits[0].moveDirection.x, 1, 1e-5f);
}

TEST_F(CharacterControllerTest, OnlyTheReportedLayersAreHeardAndTheRestStillCarryAndBlock) {
    constexpr int kLane = 13;
    for (eng::GameObject* o : {lane.ground, lane.leftWall}) o->SetLayer(kLane);
    eng::GameObject& a = Unit("A", {-4.5f, 0, 0});
    eng::GameObject& b = Unit("B", {-4.2f, 0, 0});
    auto* cc = a.GetComponent<CharacterController>();
    cc->SetReportedLayers(~eng::LayerBit(kLane));
    auto& log = a.AddComponent<ContactRecorder>();
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(cc->SimpleMove({-2, 0, 0})) << "still on the ground, step " << i;
    EXPECT_EQ(log.HitsOn(*lane.ground), 0);
    EXPECT_EQ(log.HitsOn(*lane.leftWall), 0);
    EXPECT_GT(log.HitsOn(b), 0) << "the unit it started beside";
    // The wall's inner face is at x = -5: the unheard wall still stopped it.
    EXPECT_GE(a.GetTransform().Position().x, -5 + 0.25f - 1e-3f);
    EXPECT_NEAR(a.GetTransform().Position().y, 0, 0.02f);
}

TEST_F(CharacterControllerTest, UnitsWalkingIntoEachOtherBothHearOfItAndArePushedApart) {
    eng::GameObject& a = Unit("A", {-1, 0, 0});
    eng::GameObject& b = Unit("B", {1, 0, 0});
    a.AddComponent<Walker>().velocity = {2, 0, 0};
    b.AddComponent<Walker>().velocity = {-2, 0, 0};
    auto& la = a.AddComponent<ContactRecorder>();
    auto& lb = b.AddComponent<ContactRecorder>();
    Step(40);
    EXPECT_GT(la.HitsOn(b), 0);
    EXPECT_GT(lb.HitsOn(a), 0);
    const auto it =
        std::find_if(la.hits.begin(), la.hits.end(), [&](const auto& h) { return h.gameObject == &b; });
    EXPECT_EQ(it->collider, b.GetComponent<CharacterController>());
    EXPECT_NEAR(it->normal.x, -1, 1e-3f);  // from b towards a
    // Units do not block each other, but the push keeps them from sinking into one another.
    const float gap = b.GetTransform().Position().x - a.GetTransform().Position().x;
    EXPECT_GT(gap, 0.0f);

    // Standing still, overlapping units drift apart.
    a.GetComponent<Walker>()->velocity = Vec3(0);
    b.GetComponent<Walker>()->velocity = Vec3(0);
    a.GetTransform().SetPosition({0, 0, 5});
    b.GetTransform().SetPosition({0.2f, 0, 5});
    Step(60);
    EXPECT_NEAR(b.GetTransform().Position().x - a.GetTransform().Position().x, 0.5f, 0.05f);
}

TEST_F(CharacterControllerTest, TheLayerMatrixKeepsUnitsFromTouching) {
    World().SetLayerCollision(10, 11, false);
    eng::GameObject& a = Unit("A", {0, 0, 0}, 0.25f, 1.0f, 10);
    eng::GameObject& b = Unit("B", {0.3f, 0, 0}, 0.25f, 1.0f, 11);
    eng::GameObject& c = Unit("C", {-0.3f, 0, 0}, 0.25f, 1.0f, 10);
    auto& la = a.AddComponent<ContactRecorder>();
    a.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});
    EXPECT_EQ(la.HitsOn(b), 0);
    EXPECT_EQ(la.HitsOn(c), 1);

    // And from walls on a layer they do not meet.
    World().SetLayerCollision(10, 0, false);
    eng::GameObject& u = Unit("U", {4, 0, 0}, 0.25f, 1.0f, 10);
    u.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});  // nothing below on its layer
    EXPECT_LT(u.GetTransform().Position().y, 0);
}

TEST_F(CharacterControllerTest, WideUnitsTouchNarrowOnesAcrossGridCells) {
    eng::GameObject& boss = Unit("Boss", {0, 0, 0}, 2.0f, 5.0f);
    eng::GameObject& small = Unit("Small", {2.2f, 0, 0});
    eng::GameObject& far = Unit("Far", {2.4f, 0, 3});
    auto& lb = boss.AddComponent<ContactRecorder>();
    auto& ls = small.AddComponent<ContactRecorder>();
    boss.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});
    small.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});
    EXPECT_EQ(lb.HitsOn(small), 1);
    EXPECT_EQ(ls.HitsOn(boss), 1);
    EXPECT_EQ(lb.HitsOn(far), 0);
}

TEST_F(CharacterControllerTest, ScaleGrowsTheCapsule) {
    eng::GameObject& big = Unit("Big", {0, 0, 0});
    big.GetTransform().SetLocalScale({3, 3, 3});  // radius 0.75
    eng::GameObject& other = Unit("Other", {0.95f, 0, 0});
    auto& log = big.AddComponent<ContactRecorder>();
    big.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});
    EXPECT_EQ(log.HitsOn(other), 1);
}

TEST_F(CharacterControllerTest, ADieStrikingAUnitIsReportedToBothSides) {
    eng::GameObject& u = Unit("Unit", {0, 0, 0}, 0.25f, 1.0f, 3);
    auto& unitLog = u.AddComponent<ContactRecorder>();
    eng::GameObject& die = Die("Die", {0, 3, 0});  // layer 9, straight above
    auto& dieLog = die.AddComponent<ContactRecorder>();
    Step(60);
    ASSERT_EQ(unitLog.CollisionsWith(die), 1);
    ASSERT_EQ(dieLog.CollisionsWith(u), 1);
    const auto& forUnit = *std::find_if(unitLog.collisions.begin(), unitLog.collisions.end(),
                                        [&](const auto& c) { return c.gameObject == &die; });
    EXPECT_EQ(forUnit.gameObject->Layer(), 9);
    EXPECT_EQ(forUnit.collider, die.GetComponent<eng::BoxCollider>());
    EXPECT_EQ(forUnit.rigidbody, die.GetComponent<eng::Rigidbody>());
    EXPECT_LT(forUnit.normal.y, -0.9f);  // from the die (above) down towards the unit
    const auto& forDie = *std::find_if(dieLog.collisions.begin(), dieLog.collisions.end(),
                                       [&](const auto& c) { return c.gameObject == &u; });
    EXPECT_EQ(forDie.collider, u.GetComponent<CharacterController>());
    EXPECT_EQ(forDie.rigidbody, nullptr);
    EXPECT_GT(forDie.normal.y, 0.9f);
    // Dice are not deflected by units: it carries on to the ground.
    EXPECT_EQ(dieLog.CollisionsWith(*lane.ground), 1);
}

TEST_F(CharacterControllerTest, DieContactsObeyTheLayerMatrix) {
    World().SetLayerCollision(9, 3, false);
    eng::GameObject& u = Unit("Unit", {0, 0, 0}, 0.25f, 1.0f, 3);
    auto& unitLog = u.AddComponent<ContactRecorder>();
    eng::GameObject& die = Die("Die", {0, 3, 0});
    Step(60);
    EXPECT_EQ(unitLog.CollisionsWith(die), 0);
}

TEST_F(CharacterControllerTest, AUnitWalkingIntoADieHitsItAndIsBlocked) {
    eng::GameObject& die = Die("Die", {0, 0.25f, 2});
    Step(5);
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto& log = u.AddComponent<ContactRecorder>();
    u.AddComponent<Walker>().velocity = {0, 0, 2};
    Step(50);
    EXPECT_GT(log.HitsOn(die), 0);
    const auto it =
        std::find_if(log.hits.begin(), log.hits.end(), [&](const auto& h) { return h.gameObject == &die; });
    EXPECT_EQ(it->rigidbody, die.GetComponent<eng::Rigidbody>());
    EXPECT_LT(u.GetTransform().Position().z, 2 - 0.25f);
}

// A unit pressing on a block hears of the block's rigidbody as the block has it at that moment:
// none, then one added, then none once it is destroyed.
TEST_F(CharacterControllerTest, HitsReportTheRigidbodyTheObjectHasNow) {
    Ground();
    eng::GameObject& block = Box("Block", {0, 0.5f, 1}, {2, 1, 0.5f});
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto& log = u.AddComponent<ContactRecorder>();
    u.AddComponent<Walker>().velocity = {0, 0, 2};
    const auto lastOnBlock = [&]() -> const eng::ControllerColliderHit* {
        for (auto it = log.hits.rbegin(); it != log.hits.rend(); ++it)
            if (it->gameObject == &block) return &*it;
        return nullptr;
    };
    Step(30);
    ASSERT_NE(lastOnBlock(), nullptr) << "the unit never reached the block";
    EXPECT_EQ(lastOnBlock()->rigidbody, nullptr);

    auto& body = block.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{.isKinematic = true});
    log.hits.clear();
    Step(5);
    ASSERT_NE(lastOnBlock(), nullptr);
    EXPECT_EQ(lastOnBlock()->rigidbody, &body);

    scene.Destroy(body);
    Step(1);
    log.hits.clear();
    Step(5);
    ASSERT_NE(lastOnBlock(), nullptr);
    EXPECT_EQ(lastOnBlock()->rigidbody, nullptr);
}

TEST_F(CharacterControllerTest, TriggersNeverBlockUnitsButReportToBothSides) {
    eng::GameObject& zone = scene.CreateObject("Line");
    zone.GetTransform().SetPosition({0, 0.5f, 3});
    auto& trigger = zone.AddComponent<eng::BoxCollider>(Vec3(10, 1, 0.2f), Vec3(0), true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto& unitLog = u.AddComponent<ContactRecorder>();
    u.AddComponent<Walker>().velocity = {0, 0, 3};
    Step(100);
    EXPECT_GT(u.GetTransform().Position().z, 5);
    ASSERT_EQ(zoneLog.triggers.size(), 1u);
    EXPECT_EQ(zoneLog.triggers[0], u.GetComponent<CharacterController>());
    ASSERT_EQ(unitLog.triggers.size(), 1u);
    EXPECT_EQ(unitLog.triggers[0], &trigger);
}

TEST_F(CharacterControllerTest, AMovingHazardReachingAStandingUnitIsReported) {
    eng::GameObject& hazard = Box("Hazard", {3, 0.5f, 0}, {1, 1, 1}, 18);
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto& unitLog = u.AddComponent<ContactRecorder>();
    for (int i = 0; i < 30; ++i) {
        hazard.GetTransform().Translate({-0.1f, 0, 0});
        Step(1);
    }
    EXPECT_EQ(unitLog.CollisionsWith(hazard), 1);
}

TEST_F(CharacterControllerTest, ReportsStopWhenTheUnitIsSwitchedOffByOne) {
    struct Remover : eng::Component {
        int calls = 0;
        void OnControllerColliderHit(const eng::ControllerColliderHit&) override {
            ++calls;
            GetGameObject().SetActive(false);
        }
        bool WantsFrameCalls() const override { return false; }
    };
    eng::GameObject& a = Unit("A", {0, 0, 0});
    Unit("B", {0.3f, 0, 0});
    Unit("C", {-0.3f, 0, 0});
    auto& r = a.AddComponent<Remover>();
    a.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});  // touches ground, B and C
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(World().Stats().controllers, 2);
    EXPECT_FALSE(a.GetComponent<CharacterController>()->SimpleMove({1, 0, 0}));  // off: does nothing
}

TEST_F(CharacterControllerTest, AComponentAddedOrDestroyedByAContactHookHearsTheMovesLaterContactsOrNot) {
    // A move's contacts are reported one after another to the unit's components: one a hook adds
    // hears the contacts after it, one a hook destroys hears none after it.
    struct Changer : eng::Component {
        eng::Component* doomed = nullptr;
        ContactRecorder* added = nullptr;
        void OnControllerColliderHit(const eng::ControllerColliderHit&) override {
            if (added) return;
            added = &GetGameObject().AddComponent<ContactRecorder>();
            GetScene().Destroy(*doomed);
        }
        bool WantsFrameCalls() const override { return false; }
    };
    eng::GameObject& a = Unit("A", {0, 0, 0});
    Unit("B", {0.3f, 0, 0});
    Unit("C", {-0.3f, 0, 0});
    auto& changer = a.AddComponent<Changer>();
    auto& doomed = a.AddComponent<ContactRecorder>();
    changer.doomed = &doomed;
    a.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});  // touches ground, B and C
    EXPECT_EQ(doomed.hits.size(), 1u) << "the contact it was already called for, none after";
    ASSERT_NE(changer.added, nullptr);
    EXPECT_EQ(changer.added->hits.size(), 2u) << "B and C, after the ground";
}

TEST_F(CharacterControllerTest, ATeleportedUnitIsFoundWhereItWasPut) {
    eng::GameObject& a = Unit("A", {0, 0, 0});
    eng::GameObject& b = Unit("B", {3, 0, -10});
    auto& la = a.AddComponent<ContactRecorder>();
    b.GetTransform().SetPosition({0.3f, 0, 0});  // placed by code, has not moved itself
    a.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});
    EXPECT_EQ(la.HitsOn(b), 1);
}

TEST_F(CharacterControllerTest, AnObstacleCodeKeepsMovingIsSeenByTheNextMoveInTheSameStep) {
    eng::GameObject& gate = Box("Gate", {0, 0.5f, 10}, {4, 1, 0.2f});
    eng::GameObject& u = Unit("Unit", {0, 0, 0});
    auto* cc = u.GetComponent<CharacterController>();
    auto& log = u.AddComponent<ContactRecorder>();
    Step(1);
    gate.GetTransform().SetPosition({0, 0.5f, 12});  // moving obstacles move every step
    Step(1);
    cc->SimpleMove({0, 0, 0});
    gate.GetTransform().SetPosition({0, 0.5f, 0.5f});  // then, within a step, right in front
    cc->SimpleMove({0, 0, 10});
    EXPECT_GT(log.HitsOn(gate), 0);
    EXPECT_LT(u.GetTransform().Position().z, 0.5f - 0.1f - 0.25f + 1e-3f);
}

TEST_F(CharacterControllerTest, AUnitPutFarFromTheCrowdInTheMiddleOfAStepStandsOnWhatIsThere) {
    // The crowd's ground is looked up once a step around where the units stand; one put on a
    // platform far from them by code, after that, must still land on the platform.
    Box("Platform", {0, 0.5f, 15}, {2, 1, 2});
    eng::GameObject& a = Unit("A", {0, 0, 0});
    eng::GameObject& b = Unit("B", {1, 0, 0});
    Step(1);
    a.GetComponent<CharacterController>()->SimpleMove({0, 0, 0});
    b.GetTransform().SetPosition({0, 1, 15});
    EXPECT_TRUE(b.GetComponent<CharacterController>()->SimpleMove({0, 0, 0}));
    EXPECT_NEAR(b.GetTransform().Position().y, 1, 0.02f);
}

// Moves its object every physics step, as the lane's moving obstacles do: along a velocity, or
// turning about the vertical by a number of degrees.
class Mover : public eng::Component {
public:
    Vec3 velocity{0, 0, 0};
    float degreesPerStep = 0;
    void FixedUpdate() override {
        eng::Transform& t = GetTransform();
        t.SetPosition(t.Position() + velocity * 0.02f);
        if (degreesPerStep != 0) t.SetRotation(eng::AngleAxis(degreesPerStep, {0, 1, 0}) * t.Rotation());
    }
};

// How deep a unit's capsule, taken as an upright cylinder, is inside an upright box, across the
// ground (0 when clear of it, or when the box is no higher than what a unit steps onto).
float DepthInBox(const eng::GameObject& unit, const eng::GameObject& box, Vec3 size, float radius,
                 float height) {
    const Vec3 feet = unit.GetTransform().Position();
    const eng::Transform& t = box.GetTransform();
    const Vec3 l = glm::inverse(t.Rotation()) * (feet - t.Position());
    const Vec3 h = size * 0.5f;
    if (h.y <= l.y + 0.12f || -h.y >= l.y + height) return 0;
    const float ax = std::abs(l.x), az = std::abs(l.z);
    if (ax <= h.x && az <= h.z) return radius + std::min(h.x - ax, h.z - az);
    const float dx = std::max(0.0f, ax - h.x), dz = std::max(0.0f, az - h.z);
    return std::max(0.0f, radius - std::sqrt(dx * dx + dz * dz));
}

// Geometry that moves into a unit pushes it out, whether the unit walks or stands: a kinematic
// block sliding across it, a kinematic bar turning into it, a block put down on it by code. It is
// never more than the skin inside at the end of a step.
TEST_F(CharacterControllerTest, GeometryThatMovesIntoAUnitPushesItOut) {
    struct Case {
        const char* what;
        Vec3 boxAt, boxSize, boxVelocity;
        float boxTurn;
        bool kinematicBody;
        Vec3 unitAt, unitVelocity;
    };
    const Case cases[] = {
        {"a block sliding into a standing unit", {-2, 0.6f, 0}, {1, 1.2f, 0.6f}, {2, 0, 0}, 0, true,
         {0, 0, 0}, {0, 0, 0}},
        {"a block sliding into a walking unit", {-2, 0.6f, 0}, {1, 1.2f, 0.6f}, {2, 0, 0}, 0, true,
         {0, 0, -0.6f}, {0, 0, 0.5f}},
        {"a block sliding head-on into a unit", {0, 0.6f, 3}, {2, 1.2f, 0.6f}, {0, 0, -2}, 0, true,
         {0, 0, 0}, {0, 0, 1}},
        {"a bar turning into a unit", {0, 0.6f, 0}, {3, 1.2f, 0.3f}, {0, 0, 0}, 2, true, {1.1f, 0, 0.6f},
         {0, 0, 0}},
        {"a static block moved by code", {-2, 0.6f, 0}, {1, 1.2f, 0.6f}, {2, 0, 0}, 0, false, {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene fresh{7};
        eng::GameObject& box = fresh.CreateObject("Block");
        box.GetTransform().SetPosition(c.boxAt);
        box.AddComponent<eng::BoxCollider>(c.boxSize);
        if (c.kinematicBody) box.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{.isKinematic = true});
        auto& mover = box.AddComponent<Mover>();
        mover.velocity = c.boxVelocity;
        mover.degreesPerStep = c.boxTurn;
        eng::LaneTestScene::Build(fresh);
        eng::GameObject& u = fresh.CreateObject("Unit");
        u.GetTransform().SetPosition(c.unitAt);
        u.AddComponent<CharacterController>(
            eng::CharacterControllerDef{.radius = 0.25f, .height = 1.0f, .center = {0, 0.5f, 0}});
        u.AddComponent<Walker>().velocity = c.unitVelocity;
        auto& log = u.AddComponent<ContactRecorder>();
        float deepest = 0;
        for (int i = 0; i < 120; ++i) {
            fresh.Tick(kStep);
            deepest = std::max(deepest, DepthInBox(u, box, c.boxSize, 0.25f, 1.0f));
        }
        EXPECT_LE(deepest, 0.011f) << "the unit was left inside the block";
        EXPECT_GT(log.HitsOn(box), 0) << "the unit hears what pushed it";
        EXPECT_NEAR(u.GetTransform().Position().y, 0, 0.02f) << "put out across the ground, not onto it";
    }
}

// A unit whose feet touch the side of something (a die resting against it, an obstacle it is
// pressed against, a lift going down beside it) still lands on the ground below: a side is no
// floor, and a unit that took one for it sank beside a lift until it fell under the lane.
TEST_F(CharacterControllerTest, AUnitTouchingASideStillStandsOnTheGround) {
    // At its face: no deeper than the skin, so nothing pushes the unit out.
    constexpr float kAtFace = 1.0f - 0.25f - 4e-6f;
    struct Case {
        const char* what;
        Vec3 boxAt, boxSize, boxVelocity;
        bool body, kinematic;
        Vec3 unitAt, unitVelocity;
    };
    const Case cases[] = {
        {"a die resting against it", {0.45f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, true, false,
         {0, 0, 0}, {0, 0, 0}},
        {"a block reaching under the ground", {1.5f, -0.15f, 0}, {1, 2.3f, 3}, {0, 0, 0}, false, false,
         {kAtFace, 0, 0}, {0, 0, 0}},
        {"walking along that block", {1.5f, -0.15f, 0}, {1, 2.3f, 3}, {0, 0, 0}, false, false,
         {kAtFace, 0, -1}, {0, 0, 1}},
        {"a lift going down beside it", {1.5f, 0.55f, 0}, {1, 2.2f, 3}, {0, -1.66f, 0}, true, true,
         {kAtFace, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene fresh{7};
        eng::LaneTestScene::Build(fresh);
        eng::GameObject& box = fresh.CreateObject("Block");
        box.GetTransform().SetPosition(c.boxAt);
        box.AddComponent<eng::BoxCollider>(c.boxSize);
        if (c.body) box.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{.isKinematic = c.kinematic});
        box.AddComponent<Mover>().velocity = c.boxVelocity;
        eng::GameObject& u = fresh.CreateObject("Unit");
        u.GetTransform().SetPosition(c.unitAt);
        auto& cc = u.AddComponent<CharacterController>(
            eng::CharacterControllerDef{.radius = 0.25f, .height = 1.0f, .center = {0, 0.5f, 0}});
        u.AddComponent<Walker>().velocity = c.unitVelocity;
        float lowest = 0;
        int when = -1;
        for (int i = 0; i < 60; ++i) {
            fresh.Tick(kStep);
            const float y = u.GetTransform().Position().y;
            if (y < lowest) {
                lowest = y;
                when = i;
            }
        }
        EXPECT_GE(lowest, -0.02f) << "the unit sank into the ground, deepest at step " << when;
        EXPECT_TRUE(cc.IsGrounded());
    }
}

// Held by the hand from the start, or a die that was thrown and is taken up by the hand again (it
// turns kinematic in play): moved by code, it is where a unit's next move meets it.
TEST_F(CharacterControllerTest, AHandHeldDieMovedByCodeIsSeenAtOnce) {
    for (const bool takenUp : {false, true}) {
        SCOPED_TRACE(takenUp ? "a thrown die taken up again" : "a die held from the start");
        const float x = takenUp ? 10.0f : 0.0f;
        eng::GameObject& die =
            Die("Die", {x + 3, 0.25f, 3}, {.useGravity = false, .isKinematic = !takenUp});
        eng::GameObject& u = Unit("Unit", {x, 0, 0});
        auto* cc = u.GetComponent<CharacterController>();
        auto& log = u.AddComponent<ContactRecorder>();
        Step(1);
        if (takenUp) die.GetComponent<eng::Rigidbody>()->SetKinematic(true);
        cc->SimpleMove({0, 0, 0});
        die.GetTransform().SetPosition({x, 0.25f, 0.55f});  // its face 0.05 ahead of the unit
        cc->SimpleMove({0, 0, 5});
        EXPECT_GT(log.HitsOn(die), 0);
    }
}

}  // namespace
}  // namespace dl::test
