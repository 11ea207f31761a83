// Bringing subtrees into and out of the hierarchy: moves between inactive and active trees, children
// that move themselves while their parent is switched, and template builds (deep ones and ones that
// start another build from an Awake).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using Calls = std::vector<std::string>;
// Shared by every probe in the file. The tests compare it whole, so an extra, missing or misplaced
// call fails, not just a wrong one.
Calls calls;

// Records its life-cycle calls; `onEnable`/`onDisable`/`onAwake` run after recording.
class Probe : public eng::Component {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    // Empty unless a test sets them, and calling an empty std::function throws, so each hook
    // checks first. The hook logs before it runs its callback, so whatever the callback sets off
    // appears later in the log.
    std::function<void()> onAwake, onEnable, onDisable;
    int updates = 0;
    void Awake() override {
        calls.push_back(name_ + ".Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override {
        calls.push_back(name_ + ".OnEnable");
        if (onEnable) onEnable();
    }
    void Update() override { ++updates; }
    void OnDisable() override {
        calls.push_back(name_ + ".OnDisable");
        if (onDisable) onDisable();
    }

private:
    std::string name_;
};

class ActivationTest : public dl::test::Fixture {
protected:
    // The log outlives the fixture and its scene. Without the clear, calls from an earlier test,
    // including those made as its scene was torn down, would show up in the next comparison.
    void SetUp() override {
        Fixture::SetUp();
        calls.clear();
    }
    eng::Scene scene;
};

TEST_F(ActivationTest, MovingFromAnInactiveHolderIntoAnActiveTreeWakesItOnce) {
    eng::GameObject& holder = scene.CreateObject("holder");
    holder.SetActive(false);
    eng::GameObject& tree = scene.CreateObject("tree");
    eng::GameObject& o = scene.CreateObject("o", &holder);
    o.AddComponent<Probe>("o");
    scene.CreateObject("k", &o).AddComponent<Probe>("k");
    EXPECT_TRUE(calls.empty());

    // The move itself runs the hooks, with no Tick in between, and o gets both Awake and OnEnable
    // before its child k gets either.
    o.GetTransform().SetParent(&tree.GetTransform());
    EXPECT_EQ(calls, (Calls{"o.Awake", "o.OnEnable", "k.Awake", "k.OnEnable"}));
    calls.clear();
    o.GetTransform().SetParent(&holder.GetTransform());
    EXPECT_EQ(calls, (Calls{"o.OnDisable", "k.OnDisable"}));
    calls.clear();
    o.GetTransform().SetParent(&tree.GetTransform());
    EXPECT_EQ(calls, (Calls{"o.OnEnable", "k.OnEnable"})) << "Awake runs only the first time";
    EXPECT_EQ(scene.Find("tree/o/k"), o.FindChild("k"));
}

// A child that moves itself to the top level from its OnEnable or OnDisable, while its parent is
// being switched, must not make its next sibling miss the switch.
TEST_F(ActivationTest, AChildMovingItselfOutDuringASwitchLeavesItsSiblingSwitchedToo) {
    for (const bool switchOn : {true, false}) {
        SCOPED_TRACE(switchOn ? "switching on" : "switching off");
        calls.clear();
        eng::GameObject& holder = scene.CreateObject("holder");
        // The holder starts in the opposite state, so the later SetActive is a real change. When
        // it starts active the probes wake as they are added, and the clear before the switch
        // drops those calls.
        holder.SetActive(!switchOn);
        eng::GameObject& leaver = scene.CreateObject("leaver", &holder);
        auto& l = leaver.AddComponent<Probe>("l");
        auto& sibling = scene.CreateObject("sibling", &holder).AddComponent<Probe>("s");
        auto leave = [&] { leaver.GetTransform().SetParent(nullptr); };
        (switchOn ? l.onEnable : l.onDisable) = leave;
        calls.clear();

        holder.SetActive(switchOn);
        EXPECT_EQ(sibling.IsActiveAndEnabled(), switchOn);
        EXPECT_EQ(leaver.GetTransform().Parent(), nullptr);
        const int before = sibling.updates;
        scene.Tick(0.0f);
        EXPECT_EQ(sibling.updates - before, switchOn ? 1 : 0);
        if (switchOn)
            EXPECT_EQ(calls, (Calls{"l.Awake", "l.OnEnable", "s.Awake", "s.OnEnable"}));
        else  // out of the switched-off tree it is active again
            EXPECT_EQ(calls, (Calls{"l.OnDisable", "l.OnEnable", "s.OnDisable"}));
        // Both turns share one scene. The leaver is a root by now and would not go with the
        // holder, so each is destroyed by itself, and the Tick carries that out before the next
        // turn reuses the names.
        scene.Destroy(holder);
        scene.Destroy(leaver);
        scene.Tick(0.0f);
    }
}

TEST_F(ActivationTest, ADeepTemplateVisitsEachObjectOnceWhenItComesAlive) {
    constexpr int kDepth = 300;
    scene.GetTemplates().Register("Chain", [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject* top = nullptr;
        eng::GameObject* at = parent;
        for (int i = 0; i < kDepth; ++i) {
            at = &s.CreateObject("link", at);
            at->AddComponent<Probe>("link");
            at->AddComponent<Probe>("extra");
            if (!top) top = at;
        }
        return *top;
    });
    // The counter runs for the scene's whole life, so only the difference counts. One visit per
    // link gives 300; walking the rest of the chain again from every link would give 300 + 299 +
    // ... + 1 = 45150.
    const auto before = scene.ActivationVisits();
    ASSERT_NE(scene.Instantiate("Chain"), nullptr);
    EXPECT_EQ(scene.ActivationVisits() - before, static_cast<uint64_t>(kDepth));
    EXPECT_EQ(calls.size(), static_cast<size_t>(4 * kDepth)) << "Awake and OnEnable once per component";
    EXPECT_EQ(scene.LiveComponentCount(), 2 * kDepth);
}

TEST_F(ActivationTest, ATemplateBuiltFromAnAwakeDoesNotDisturbTheBuildAroundIt) {
    scene.GetTemplates().Register("Inner", [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& inner = s.CreateObject("inner", parent);
        inner.AddComponent<Probe>("i");
        return inner;
    });
    scene.GetTemplates().Register("Outer", [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& root = s.CreateObject("root", parent);
        // Runs while the outer tree is waking, after its builder has returned. The inner build
        // completes inside r's Awake, so i gets both its calls before r.OnEnable, and also before
        // s, although "side" was created earlier than "inner".
        root.AddComponent<Probe>("r").onAwake = [&s, &root] { s.Instantiate("Inner", &root); };
        s.CreateObject("side", &root).AddComponent<Probe>("s");
        return root;
    });
    ASSERT_NE(scene.Instantiate("Outer"), nullptr);
    EXPECT_EQ(calls, (Calls{"r.Awake", "i.Awake", "i.OnEnable", "r.OnEnable", "s.Awake", "s.OnEnable"}));
    EXPECT_NE(scene.Find("root/inner"), nullptr);
}

}  // namespace
