/*
 * Pins down which hooks a scene calls on its components, in what order and how often, and how its
 * clock turns frame time into fixed steps. Recorder components append each call to a shared log; a
 * test sets up objects, usually clears the log, does one thing and compares the whole log. Meddler
 * and Enabler change other components from inside their own hooks, to test changes made in the
 * middle of a pass. Scene systems write to a separate log from their destructors, which shows the
 * order of shutdown.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

// At file scope because some hooks run while a scene is being destroyed, and the log must still be
// there to be read afterwards.
std::vector<std::string> calls;

// Records every life-cycle call as "<name>.<hook>".
class Recorder : public eng::Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Awake() override { calls.push_back(name_ + ".Awake"); }
    void OnEnable() override { calls.push_back(name_ + ".OnEnable"); }
    void Start() override { calls.push_back(name_ + ".Start"); }
    void Update() override { calls.push_back(name_ + ".Update"); }
    void LateUpdate() override { calls.push_back(name_ + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(name_ + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name_ + ".OnDestroy"); }

private:
    std::string name_;
};

using Calls = std::vector<std::string>;

class LifecycleTest : public dl::test::Fixture {
protected:
    // Empties the log for each test, since the previous fixture's scene may have added closing
    // calls after its test body ended.
    void SetUp() override {
        Fixture::SetUp();
        calls.clear();
    }
    eng::Scene scene;
};

TEST_F(LifecycleTest, TemplateTreeAwakensWhenCompleteThenStartsNextFrameBeforeUpdate) {
    scene.GetTemplates().Register("Pair", [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& root = s.CreateObject("root", parent);
        root.AddComponent<Recorder>("a");
        eng::GameObject& child = s.CreateObject("child", &root);
        child.AddComponent<Recorder>("b");
        // Marks the end of the build in the log. Both components are attached by then, yet no
        // Awake comes before this entry: hooks wait until the builder has returned the whole tree.
        calls.push_back("built");
        return root;
    });
    ASSERT_NE(scene.Instantiate("Pair"), nullptr);
    EXPECT_EQ(calls, (Calls{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    // A frame of 0.02 s is exactly one fixed step, so each FixedUpdate appears once. The frame
    // goes hook by hook, not object by object: both Starts, then both FixedUpdates, and so on.
    scene.Tick(0.02f);
    EXPECT_EQ(calls, (Calls{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                            "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, UnknownTemplateIsReportedByName) {
    EXPECT_EQ(scene.Instantiate("Nope"), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("Nope", eng::LogLevel::Error));
}

TEST_F(LifecycleTest, ActivationTogglesRunHooksOnceAndOnlyOnChange) {
    eng::GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    eng::GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty()) << "an inactive tree is not awoken";

    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent.SetActive(true);  // already active: nothing
    child.SetActive(true);
    EXPECT_TRUE(calls.empty());

    parent.SetActive(false);
    parent.SetActive(false);
    EXPECT_EQ(calls, (Calls{"c.OnDisable"}));
    calls.clear();

    // Child switched off while the parent is off: re-activating the parent wakes nothing.
    child.SetActive(false);
    // The parent's switch leaves the child's own one alone, so the child stays off until it is
    // switched on itself.
    parent.SetActive(true);
    EXPECT_TRUE(calls.empty());
    child.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.OnEnable"})) << "Awake runs only the first time";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallsAndStartWaitsForEnable) {
    eng::GameObject& o = scene.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    // The object is active, so adding the component has already woken and enabled it. Disabling it
    // before its first frame is what leaves its Start pending.
    r.SetEnabled(false);
    calls.clear();
    scene.Tick(0.02f);
    EXPECT_TRUE(calls.empty());
    r.SetEnabled(true);
    r.SetEnabled(true);
    EXPECT_EQ(calls, (Calls{"r.OnEnable"}));
    calls.clear();
    scene.Tick(0.02f);
    EXPECT_EQ(calls, (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    // Off and on again between two frames: both hooks run at once, but the component has already
    // started, so the next frame goes straight to FixedUpdate.
    r.SetEnabled(false);
    r.SetEnabled(true);
    scene.Tick(0.02f);
    EXPECT_EQ(calls, (Calls{"r.OnDisable", "r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}))
        << "Start never runs twice";
}

// Adds a component during Update and disables another in the same pass.
class Meddler : public eng::Component {
public:
    // Must be set before the first Tick, because Update uses it without a check.
    Recorder* victim = nullptr;
    // Limits the meddling to the first Update; later ones only log, so the second frame shows the
    // settled state.
    bool done = false;
    void Update() override {
        calls.push_back("m.Update");
        if (done) return;
        done = true;
        victim->SetEnabled(false);
        GetGameObject().AddComponent<Recorder>("late");
    }
};

TEST_F(LifecycleTest, ChangesDuringAPassTakeEffectAsStated) {
    eng::GameObject& o = scene.CreateObject("o");
    // Added before its victim, so its Update comes first in the pass. That is why the expected log
    // has v.Start but no v.Update.
    auto& m = o.AddComponent<Meddler>();
    m.victim = &o.AddComponent<Recorder>("v");
    calls.clear();
    scene.Tick(0.0f);
    // The victim, disabled during the pass, is not called after; "late" is awoken at once but first
    // updated on the frame after its Start.
    EXPECT_EQ(calls, (Calls{"v.Start", "m.Update", "v.OnDisable", "late.Awake", "late.OnEnable"}));
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"late.Start", "m.Update", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEnd) {
    eng::GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Recorder>("p");
    eng::GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>("c");
    scene.Tick(0.0f);
    calls.clear();
    // Destroy only marks the object: lookups miss it at once, but it still gets the Update and
    // LateUpdate of the coming frame. The closing hooks follow, with every OnDisable ahead of the
    // first OnDestroy.
    scene.Destroy(parent);
    scene.Destroy(parent);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene.Find("parent"), nullptr) << "a destroyed object is no longer found";
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                            "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(scene.LiveComponentCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAnInactiveObjectSkipsOnDisableAndNeverAwokenSkipsOnDestroy) {
    eng::GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>("a");
    // Switching off logs the OnDisable here, before the clear, so the destroy must not send a
    // second one. The other object is switched off before it gets its component, so that one is
    // not woken and has nothing to close.
    a.SetActive(false);
    eng::GameObject& never = scene.CreateObject("never");
    never.SetActive(false);
    never.AddComponent<Recorder>("n");
    calls.clear();
    scene.Destroy(a);
    scene.Destroy(never);
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    eng::GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>("r");
    scene.Tick(0.0f);
    auto fixedCount = [] {
        int n = 0;
        for (auto& c : calls) n += c == "r.FixedUpdate";
        return n;
    };
    struct Case {
        float timeScale;
        float dt;
        int frames;
        int expectedSteps;
    };
    // The cases share one clock, so their order matters. Steps are 0.02 s. Case one: 0.05 s gives
    // 2 steps and leaves 0.01, and the next frame gives 3. Case four: 1 s is capped to 0.3333,
    // which gives 16 steps and leaves 0.0133. Case five is capped as well, but with that remainder
    // it has 0.3467 s and takes 17.
    for (const Case& c : {Case{1, 0.05f, 2, 5}, Case{0.5f, 0.04f, 5, 5}, Case{0, 0.1f, 3, 0}, Case{1, 1.0f, 1, 16},
                          Case{2, 0.5f, 1, 17}}) {
        calls.clear();
        scene.GetTime().timeScale = c.timeScale;
        const double before = scene.GetTime().fixedTime;
        for (int i = 0; i < c.frames; ++i) scene.Tick(c.dt);
        // A long frame is capped at a third of a second of scaled time; leftovers carry over.
        EXPECT_EQ(fixedCount(), c.expectedSteps) << "scale " << c.timeScale << " dt " << c.dt;
        EXPECT_NEAR(scene.GetTime().fixedTime - before, 0.02 * c.expectedSteps, 1e-6);
    }
}

TEST_F(LifecycleTest, AFrameWithANonsenseTimeScaleOrDurationStandsStillAndTheClockRecovers) {
    eng::GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>("r");
    scene.Tick(0.0f);
    auto fixedCount = [] {
        int n = 0;
        for (auto& c : calls) n += c == "r.FixedUpdate";
        return n;
    };
    struct Case {
        float timeScale;
        float dt;
        double realSeconds;  // how far the real-time clock moves in the bad frame
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // A bad scale stops only game time, so the real-time clock still moves by the frame's 0.1 s; a
    // bad duration moves neither. The infinite scale with a zero duration is listed because their
    // product is NaN, not zero.
    for (const Case& c : {Case{nan, 0.1f, 0.1}, Case{inf, 0.1f, 0.1}, Case{inf, 0.0f, 0}, Case{-1, 0.1f, 0.1}, Case{1, nan, 0},
                          Case{1, inf, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " dt " << c.dt);
        // A copy, not a reference, because the clock changes below. It is taken before the bad
        // frame, so the checks after the good one span both: a total of 0.1 s means the bad frame
        // left nothing behind.
        const eng::Time before = scene.GetTime();
        calls.clear();
        scene.GetTime().timeScale = c.timeScale;
        scene.Tick(c.dt);
        EXPECT_EQ(fixedCount(), 0);
        EXPECT_EQ(scene.GetTime().deltaTime, 0.0f);
        EXPECT_EQ(scene.GetTime().time, before.time);
        EXPECT_NEAR(scene.GetTime().realtimeSinceStartup - before.realtimeSinceStartup, c.realSeconds, 1e-6);

        calls.clear();
        scene.GetTime().timeScale = 1;
        // 0.1 s is five whole steps with nothing carried over, so each case starts level.
        scene.Tick(0.1f);
        EXPECT_EQ(fixedCount(), 5) << "the next good frame steps as usual";
        EXPECT_NEAR(scene.GetTime().time - before.time, 0.1, 1e-6);
        EXPECT_NEAR(scene.GetTime().fixedTime - before.fixedTime, 0.1, 1e-6);
    }
}

TEST_F(LifecycleTest, SceneTeardownDestroysEverything) {
    {
        eng::Scene local;
        local.CreateObject("x").AddComponent<Recorder>("x");
        // Drops the Awake and OnEnable from adding the component, so that only the calls made as
        // the scene goes out of scope remain.
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingIntoAnInactiveTreeDisables) {
    eng::GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    eng::GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>("o");
    calls.clear();
    o.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(calls, (Calls{"o.OnDisable"}));
    // The path goes through an inactive parent: lookup by name still reaches objects that are
    // switched off.
    EXPECT_EQ(scene.Find("off/o"), &o);
}

}  // namespace

namespace {

// Not cleared by SetUp, so the test that uses it does that itself.
std::vector<std::string> systemEvents;

struct FirstSystem : eng::SceneSystem {
    explicit FirstSystem(eng::Scene&) {}
    ~FirstSystem() override { systemEvents.push_back("first gone"); }
};

struct SecondSystem : eng::SceneSystem {
    eng::Scene& scene;
    // Asking for the other system here creates it if needed, so it is complete before this one.
    // The test can then request only the second system and get both.
    explicit SecondSystem(eng::Scene& s) : scene(s) { scene.System<FirstSystem>(); }
    ~SecondSystem() override {
        // Shutting down, it may still reach the system it was made after.
        systemEvents.push_back(scene.FindSystem<FirstSystem>() ? "second saw first" : "second alone");
    }
};

// The second system finished construction last and is destroyed first, while the one it relies on
// can still be found.
TEST_F(LifecycleTest, SystemsGoNewestFirstAfterTheObjects) {
    systemEvents.clear();
    {
        eng::Scene local;
        local.System<SecondSystem>();
        local.CreateObject("x").AddComponent<Recorder>("x");
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(systemEvents, (std::vector<std::string>{"second saw first", "first gone"}));
}

}  // namespace

namespace {

// Switches on a sibling component from its own Awake, while their object is being activated.
class Enabler : public eng::Component {
public:
    // Must point at the sibling before Awake runs, as there is no check. The test therefore
    // switches the object off first, adds both components, sets this and only then activates.
    eng::Component* other = nullptr;
    void Awake() override {
        calls.push_back("e.Awake");
        other->SetEnabled(true);
    }
};

TEST_F(LifecycleTest, AComponentEnabledByAnotherAwakeWakesOnceAndLeavesNothingBehind) {
    eng::GameObject& o = scene.CreateObject("o");
    o.SetActive(false);
    auto& enabler = o.AddComponent<Enabler>();
    auto& late = o.AddComponent<Recorder>("r");
    // Disabled by itself as well, so activating the object alone would not enable it. The other
    // component's Awake does so partway through the activation, and when the pass then reaches
    // this one it must not wake it again.
    late.SetEnabled(false);
    enabler.other = &late;
    o.SetActive(true);
    EXPECT_EQ(calls, (Calls{"e.Awake", "r.Awake", "r.OnEnable"}));
    scene.Destroy(o);
    scene.Tick(0.0f);
    // A build after the object is gone must not touch it (the sanitizer build would see it).
    scene.GetTemplates().Register("Empty", [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        return s.CreateObject("empty", parent);
    });
    EXPECT_NE(scene.Instantiate("Empty"), nullptr);
}

}  // namespace
