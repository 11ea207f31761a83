// The end-of-frame destroy pass while callbacks change the tree under it: objects made or moved
// under something about to go, children moved out by a dying parent, components destroyed from an
// OnDestroy. The sanitizer build reports any freed memory these paths read.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using Calls = std::vector<std::string>;
// Filled by the probes in call order. Most tests clear it just before the Tick that runs the
// destroy pass, so the expected lists hold only what that frame did.
Calls calls;

// Records its life-cycle calls (not the per-frame ones) and runs `onDestroy` from its OnDestroy.
class Probe : public eng::Component {
public:
    // The callback is optional. A test passes one to change the tree from inside the pass, at the
    // moment this component is being torn down.
    explicit Probe(std::string name, std::function<void()> onDestroy = {})
        : name_(std::move(name)), onDestroy_(std::move(onDestroy)) {}
    // Counted rather than logged, so that a Tick adds no update entries to the expected lists.
    int updates = 0;
    void Awake() override { calls.push_back(name_ + ".Awake"); }
    void OnEnable() override { calls.push_back(name_ + ".OnEnable"); }
    void Update() override { ++updates; }
    void OnDisable() override { calls.push_back(name_ + ".OnDisable"); }
    // Logs before it calls back, so hooks set off by the callback, such as the OnEnable of a child
    // moved out, come after this entry.
    void OnDestroy() override {
        calls.push_back(name_ + ".OnDestroy");
        if (onDestroy_) onDestroy_();
    }

private:
    std::string name_;
    std::function<void()> onDestroy_;
};

class DestroyPassTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        calls.clear();
    }
    eng::Scene scene;
};

// The child counts as destroyed from the moment it is created, before any pass has run. The empty
// root list and the zero component count show that it is really removed, although it gets no hook
// calls at all.
TEST_F(DestroyPassTest, AnObjectMadeUnderAParentAboutToGoGoesWithIt) {
    eng::GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>("p");
    scene.Destroy(parent);
    eng::GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(child.IsDestroyed());
    scene.Destroy(child);  // already on its way out with its parent: nothing more
    calls.clear();
    scene.Tick(0.0f);
    // It never came alive, so it gets no calls; the parent goes once.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(scene.LiveComponentCount(), 0);
}

// Here the object was alive before the move, so unlike a newly made one it gets its closing hooks.
// The log is cleared after the move and the second Destroy, so both entries come from the pass,
// and each appears once although the object was doomed in two ways.
TEST_F(DestroyPassTest, AnObjectMovedUnderAParentAboutToGoGoesWithItOnce) {
    eng::GameObject& parent = scene.CreateObject("parent");
    eng::GameObject& moved = scene.CreateObject("moved");
    moved.AddComponent<Probe>("m");
    scene.Destroy(parent);
    moved.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_TRUE(moved.IsDestroyed());
    scene.Destroy(moved);
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"m.OnDisable", "m.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(DestroyPassTest, AnObjectAboutToGoCannotBeMoved) {
    eng::GameObject& parent = scene.CreateObject("parent");
    eng::GameObject& keeper = scene.CreateObject("keeper");
    eng::GameObject& doomed = scene.CreateObject("doomed");
    doomed.AddComponent<Probe>("d");
    scene.Destroy(parent);
    scene.Destroy(doomed);
    // Neither target is accepted: not a parent that is going too, nor one that stays. If the
    // second move worked, the keeper would end up with a child that is about to be freed.
    doomed.GetTransform().SetParent(&parent.GetTransform());
    doomed.GetTransform().SetParent(&keeper.GetTransform());
    EXPECT_EQ(doomed.GetTransform().Parent(), nullptr) << "it stays where it was destroyed";
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"d.OnDisable", "d.OnDestroy"}));
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
}

TEST_F(DestroyPassTest, AChildMovedOutByItsDyingParentLivesOn) {
    eng::GameObject& parent = scene.CreateObject("parent");
    eng::GameObject& child = scene.CreateObject("child", &parent);
    eng::GameObject& grandchild = scene.CreateObject("grandchild", &child);
    eng::GameObject& doomed = scene.CreateObject("doomed", &child);
    auto& kept = child.AddComponent<Probe>("c");
    grandchild.AddComponent<Probe>("g");
    doomed.AddComponent<Probe>("d");
    // Runs in the middle of the pass, when the whole tree under the parent has had its OnDisable
    // but only the parent its OnDestroy. Moving the child out now takes its subtree with it.
    parent.AddComponent<Probe>("p", [&] { child.GetTransform().SetParent(nullptr); });
    scene.Tick(0.0f);
    scene.Destroy(parent);
    scene.Destroy(doomed);  // destroyed in its own right: it goes even though its parent is saved
    calls.clear();
    scene.Tick(0.0f);
    // The four OnDisable calls come first, parents before children. Then p.OnDestroy moves the
    // child out, and c and g are enabled again. The doomed object, still under the child, gets no
    // OnEnable and goes on to its OnDestroy.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable", "g.OnDisable", "d.OnDisable", "p.OnDestroy", "c.OnEnable",
                            "g.OnEnable", "d.OnDestroy"}));
    EXPECT_FALSE(child.IsDestroyed());
    EXPECT_FALSE(grandchild.IsDestroyed());
    EXPECT_EQ(scene.Find("child/grandchild"), &grandchild);
    EXPECT_EQ(scene.Find("child/doomed"), nullptr);
    EXPECT_EQ(child.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(kept.IsActiveAndEnabled());
    // The third frame for the kept probe: one before the destroy, one in which the updates ran
    // ahead of the destroy pass, and this one after it was saved.
    scene.Tick(0.0f);
    EXPECT_EQ(kept.updates, 3) << "it keeps getting its frame calls";
}

TEST_F(DestroyPassTest, ASiblingMadeDuringTearDownGoesToo) {
    eng::GameObject& parent = scene.CreateObject("parent");
    for (int i = 0; i < 4; ++i) {
        eng::GameObject& child = scene.CreateObject("child" + std::to_string(i), &parent);
        // The index is captured by value because the callback runs in a later Tick, when the loop
        // variable is gone. Only the first child adds a sibling, while the other three still wait
        // for their OnDestroy.
        child.AddComponent<Probe>("c" + std::to_string(i), [&, i] {
            if (i == 0) scene.CreateObject("late", &parent).AddComponent<Probe>("late");
        });
    }
    scene.Tick(0.0f);
    scene.Destroy(parent);
    calls.clear();
    scene.Tick(0.0f);
    // There is no entry for "late": made under a dying parent, it is not woken, so it has nothing
    // to close. The component count of zero below shows that it was removed all the same.
    EXPECT_EQ(calls, (Calls{"c0.OnDisable", "c1.OnDisable", "c2.OnDisable", "c3.OnDisable", "c0.OnDestroy",
                            "c1.OnDestroy", "c2.OnDestroy", "c3.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(scene.LiveComponentCount(), 0);
}

TEST_F(DestroyPassTest, AComponentAddedToItsOwnObjectInOnDestroyGoesWithIt) {
    eng::GameObject& o = scene.CreateObject("o");
    // The object's component list grows while one of its own components is being torn down. The
    // added probe gets no Awake and therefore no OnDestroy, but it must still be counted out.
    o.AddComponent<Probe>("o", [&] { o.AddComponent<Probe>("added"); });
    scene.Destroy(o);
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(scene.LiveComponentCount(), 0);
}

TEST_F(DestroyPassTest, ASiblingMovedOutDuringTearDownIsSavedAndTheRestStillGo) {
    eng::GameObject& parent = scene.CreateObject("parent");
    eng::GameObject& first = scene.CreateObject("first", &parent);
    eng::GameObject& second = scene.CreateObject("second", &parent);
    eng::GameObject& third = scene.CreateObject("third", &parent);
    // Takes the next child in line out of the parent while the children are being torn down. The
    // third must not be skipped because the list got shorter, and the second gets OnEnable where
    // its OnDestroy would have been.
    first.AddComponent<Probe>("1", [&] { second.GetTransform().SetParent(nullptr); });
    second.AddComponent<Probe>("2");
    third.AddComponent<Probe>("3");
    scene.Destroy(parent);
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"1.OnDisable", "2.OnDisable", "3.OnDisable", "1.OnDestroy", "2.OnEnable", "3.OnDestroy"}));
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Roots()[0].get(), &second);
}

TEST_F(DestroyPassTest, AComponentDestroyQueuedDuringTheObjectPassIsDone) {
    eng::GameObject& other = scene.CreateObject("other");
    auto& theirs = other.AddComponent<Probe>("theirs");
    eng::GameObject& survivor = scene.CreateObject("survivor");
    auto& kept = survivor.AddComponent<Probe>("kept");
    auto& shed = survivor.AddComponent<Probe>("shed");
    eng::GameObject& killer = scene.CreateObject("killer");
    // These requests arrive while the pass is already running and must be finished in the same
    // Tick. The first component is queued by itself and again through its object, yet it is torn
    // down once; the last sits on an object that stays.
    killer.AddComponent<Probe>("k", [&] {
        scene.Destroy(theirs);
        scene.Destroy(other);
        scene.Destroy(shed);
    });
    scene.Destroy(killer);
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"k.OnDisable", "k.OnDestroy", "theirs.OnDisable", "theirs.OnDestroy", "shed.OnDisable",
                            "shed.OnDestroy"}));
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(survivor.Components().size(), 1u);
    EXPECT_EQ(survivor.GetComponent<Probe>(), &kept);
    scene.Tick(0.0f);  // nothing left over reaches the freed object next frame
    EXPECT_EQ(scene.LiveComponentCount(), 1);
}

}  // namespace

namespace {

// A component destroyed in its own right on a child its dying parent saves by moving it out still
// goes, whichever of the two Destroy calls came first.
class SavedChildTest : public DestroyPassTest, public ::testing::WithParamInterface<bool> {};

// The child comes back to life when p.OnDestroy moves it out, but only its kept probe is enabled
// again. The shed one has already had its OnDisable and goes straight to OnDestroy, so saving the
// object does not cancel a destroy aimed at one of its components.
TEST_P(SavedChildTest, AComponentDestroyedOnASavedChildStillGoes) {
    const bool componentFirst = GetParam();
    eng::GameObject& parent = scene.CreateObject("parent");
    eng::GameObject& child = scene.CreateObject("child", &parent);
    auto& kept = child.AddComponent<Probe>("kept");
    auto& shed = child.AddComponent<Probe>("shed");
    parent.AddComponent<Probe>("p", [&] { child.GetTransform().SetParent(nullptr); });
    scene.Tick(0.0f);
    if (componentFirst) scene.Destroy(shed);
    scene.Destroy(parent);
    if (!componentFirst) scene.Destroy(shed);
    calls.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "kept.OnDisable", "shed.OnDisable", "p.OnDestroy", "kept.OnEnable",
                            "shed.OnDestroy"}));
    ASSERT_EQ(child.Components().size(), 1u);
    EXPECT_EQ(child.GetComponent<Probe>(), &kept);
    EXPECT_EQ(scene.LiveComponentCount(), 1);
}

// Bool() runs the test with false and with true; true destroys the component before the parent.
INSTANTIATE_TEST_SUITE_P(EitherOrder, SavedChildTest, ::testing::Bool());

}  // namespace
