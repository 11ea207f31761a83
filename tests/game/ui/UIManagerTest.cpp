/*
 * Drives the static UIManager through showing, hiding, destroying and ticking panels, and compares
 * the order of panel callbacks with an exact log. Each RecordingPanel writes its calls to the
 * shared panelLog. ShowUI needs a class registered for the tag and a template held by UIPrefabMgr,
 * so the fixture stages both before a manager is added. The later tests cover the template holder
 * and the touch mask. Much of the state is static, so the log is cleared while staging, and a test
 * that runs several scenes in turn must reset it between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"
#include "game/core/MessageMgr.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UIPrefabMgr.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/game/ui/UITestPanels.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScreenShown.h"

namespace {

using Log = std::vector<std::string>;
using uitest::panelLog;
using uitest::RecordingPanel;

void RegisterPanel(const std::string& tag, UILayer layer) {
    // The layer is captured by value, because the factory runs later, when ShowUI needs the panel
    // and this function has long returned.
    UIPanelRegistry::Register(tag, [layer] { return std::unique_ptr<UIBase>(std::make_unique<RecordingPanel>(layer)); });
}

// The cast holds because the tags registered in this fixture all create a RecordingPanel. It works
// for registered tags only. After DestroyUI a test has to use a reference it took earlier.
RecordingPanel& Panel(const std::string& tag) { return static_cast<RecordingPanel&>(*UIManager::UIs.at(tag)); }

// A canvas with the manager, the template holder loaded from the test layouts, and three panel
// classes: A and B on the Low layer, C on Middle.
class UIManagerTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        canvas = &Stage(scene);
    }
    // Sets `s` up as the fixture's scene (for tables whose cases each need fresh templates).
    static eng::GameObject& Stage(eng::Scene& s) {
        // The log is shared by all panels and scenes, so lines from an earlier staging would break
        // the exact comparisons.
        panelLog.clear();
        // Points layout loading at the test's own layouts, so these panels do not depend on the
        // game's screens.
        eng::TextResources::SetDataFolder(std::filesystem::path(DICELANE_DATA_DIR).parent_path() / "tests/game/ui/layouts");
        s.System<eng::EventSystem>();
        eng::GameObject& c = uitest::MakeCanvas(s);
        UIPrefabMgr::Create(s, nullptr,
                            {"UI/PanelA", "UI/PanelB", "UI/PanelC", "UI/UIStart", "UI/BrokenPanel", "UI/TwinPanel"});
        RegisterPanel("PanelA", UILayer::Low);
        RegisterPanel("PanelB", UILayer::Low);
        RegisterPanel("PanelC", UILayer::Middle);
        RegisterPanel("UIStart", UILayer::Low);
        RegisterPanel("BrokenPanel", UILayer::Low);
        RegisterPanel("TwinPanel", UILayer::Low);
        // This tag has a class but is absent from the template list above, which lets a test reach
        // the failure for a missing template.
        RegisterPanel("NoTemplate", UILayer::Low);
        return c;
    }
    // Kept apart from Stage so that a test can choose the settings. With ShowPreUI off no start
    // panel opens, and the log begins empty.
    static UIManager& AddManager(eng::Scene& s, eng::GameObject& c, bool showPreUI = false, bool multiTouch = false) {
        eng::GameObject& o = s.CreateObject("UIManager");
        return o.AddComponent<UIManager>(
            UIManagerDef{.MultiTouchEnabled = multiTouch, .ShowPreUI = showPreUI, .Target2DCanvas = &c});
    }
    UIManager& AddManager(bool showPreUI = false, bool multiTouch = false) {
        return AddManager(scene, *canvas, showPreUI, multiTouch);
    }
    void Tap(eng::Vec2 pos) {
        // Press and release go into the same frame, so the single tick completes the click.
        uitest::Push(scene, 0, eng::PointerPhase::Down, pos);
        uitest::Push(scene, 0, eng::PointerPhase::Up, pos);
        scene.Tick(0.016f);
    }
    // The centre of a panel's button on screen (1080 × 1920, scale 1).
    static eng::Vec2 ButtonOnScreen() { return {540, 960 - 200}; }

    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
};

// The registry's invariants: a tag is in UIs, UIState and UITags together; UIStack holds exactly
// the shown tags, each once.
void ExpectRegistryConsistent() {
    EXPECT_EQ(UIManager::UIs.size(), UIManager::UITags.size());
    EXPECT_EQ(UIManager::UIState.size(), UIManager::UITags.size());
    size_t shown = 0;
    for (const std::string& tag : UIManager::UITags) {
        EXPECT_TRUE(UIManager::UIs.contains(tag) && UIManager::UIs.at(tag)) << tag;
        // This ASSERT guards the at() below. It leaves this helper only, and the calling test goes
        // on.
        ASSERT_TRUE(UIManager::UIState.contains(tag)) << tag;
        const bool on = UIManager::UIState.at(tag);
        shown += on ? 1 : 0;
        // A shown tag is on the stack once and a hidden one not at all. Showing a panel again must
        // therefore move its entry and not add a second one.
        EXPECT_EQ(std::count(UIManager::UIStack.begin(), UIManager::UIStack.end(), tag), on ? 1 : 0) << tag;
    }
    // The loop has accounted for the known tags, so an equal total rules out a stack entry whose
    // tag is not registered. With PanelA shown and PanelB hidden the stack must have size 1.
    EXPECT_EQ(UIManager::UIStack.size(), shown);
}

// No call reached `tag`'s panel after its OnDestroy.
void ExpectNothingAfterDestroy(const Log& log, const std::string& tag) {
    auto destroyed = std::find(log.begin(), log.end(), tag + ".OnDestroy");
    // A panel that was never destroyed has nothing to check here.
    if (destroyed == log.end()) return;
    // rfind with position 0 matches at the start of the line only, so it acts as a prefix test.
    // The dot keeps one tag from matching a longer tag that begins the same way.
    for (auto it = destroyed + 1; it != log.end(); ++it) EXPECT_NE(it->rfind(tag + ".", 0), 0u) << *it;
}

TEST_F(UIManagerTest, StartUpCopiesTheSettingsAndShowsTheStartPanelOnTheFirstFrame) {
    // Set to another value first, so the 60 below can only come from the manager's start-up.
    scene.GetTime().targetFrameRate = 30;
    AddManager(/*showPreUI=*/true, /*multiTouch=*/false);
    EXPECT_EQ(scene.GetTime().targetFrameRate, 60);
    EXPECT_EQ(UIManager::Canvas, canvas);
    EXPECT_FALSE(scene.System<eng::EventSystem>().multiTouchEnabled);
    // Adding the manager opens nothing yet. The start panel is created in the first tick.
    EXPECT_TRUE(panelLog.empty());
    scene.Tick(0.016f);
    EXPECT_EQ(panelLog, (Log{"UIStart.OnCreate", "UIStart.OnFocused"}));
    EXPECT_EQ(UIManager::TopUI(), "UIStart");
}

TEST_F(UIManagerTest, LifeCycleOrders) {
    AddManager();
    EXPECT_EQ(UIManager::TopUI(), "None");

    UIManager::ShowUI("PanelA");
    EXPECT_EQ(panelLog, (Log{"PanelA.OnCreate", "PanelA.OnFocused"})) << "the first showing runs no OnShow";
    EXPECT_EQ(UIManager::UITags, std::vector<std::string>{"PanelA"});
    EXPECT_TRUE(UIManager::IsUIActiveByTag("PanelA"));
    EXPECT_TRUE(dl::test::ScreenShown("PanelA"));
    eng::GameObject* root = Panel("PanelA").ThisPanel();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), canvas);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_FALSE(UIPrefabMgr::Instacne()->ContainUITag("PanelA")) << "a template is handed out once";

    panelLog.clear();
    // Showing a panel that is already shown only focuses it again. It is neither created nor given
    // OnShow a second time.
    UIManager::ShowUI("PanelA");
    EXPECT_EQ(panelLog, (Log{"PanelA.OnFocused"}));

    panelLog.clear();
    UIManager::HideUI("PanelA");
    UIManager::HideUI("PanelA");  // hidden already: nothing, no refocus
    UIManager::HideUI("Unknown");
    UIManager::ShowUI("PanelA");
    // Hiding takes the focus away before OnHide, and showing again runs OnShow before the focus
    // returns. The two ignored calls in between add no lines.
    EXPECT_EQ(panelLog, (Log{"PanelA.OnLostFocus", "PanelA.OnHide", "PanelA.OnShow", "PanelA.OnFocused"}));
    EXPECT_EQ(UIManager::UITags.size(), 1u);
}

TEST_F(UIManagerTest, PanelsStackByLayerAndOrderTheCanvasChildren) {
    AddManager();
    for (const char* other : {"Backdrop", "Hud", "Overlay"}) scene.CreateObject(other, canvas);
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    EXPECT_EQ(UIManager::UIStack, (std::vector<std::string>{"PanelB", "PanelA"})) << "equal layers: last shown on top";
    // 5 children under the canvas: the top panel is the last child, the next one before it.
    ASSERT_EQ(canvas->GetTransform().ChildCount(), 5);
    EXPECT_EQ(Panel("PanelB").ThisPanel()->GetTransform().GetSiblingIndex(), 4);
    EXPECT_EQ(Panel("PanelA").ThisPanel()->GetTransform().GetSiblingIndex(), 3);

    UIManager::ShowUI("PanelC");  // Middle: on top whenever it is shown
    // The front of UIStack is the top, so a panel's sibling index is the child count - 1 - its
    // place in the stack. With six children PanelC gets 6 - 1 - 0 = 5, PanelA 4 and PanelB 3, and
    // the three other objects stay below them.
    UIManager::ShowUI("PanelA");  // re-stacked above B, still below C
    EXPECT_EQ(UIManager::UIStack, (std::vector<std::string>{"PanelC", "PanelA", "PanelB"}));
    EXPECT_EQ(UIManager::TopUI(), "PanelC");
    EXPECT_EQ(Panel("PanelC").ThisPanel()->GetTransform().GetSiblingIndex(), 5);
    EXPECT_EQ(Panel("PanelA").ThisPanel()->GetTransform().GetSiblingIndex(), 4);
    EXPECT_EQ(Panel("PanelB").ThisPanel()->GetTransform().GetSiblingIndex(), 3);
}

TEST_F(UIManagerTest, HidingRefocusesEveryShownPanelTopFirst) {
    AddManager();
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    UIManager::ShowUI("PanelC");
    panelLog.clear();
    UIManager::HideUI("PanelC");
    // Both remaining panels are refocused, not just the new top one, and in stack order from the
    // top down.
    EXPECT_EQ(panelLog, (Log{"PanelC.OnLostFocus", "PanelC.OnHide", "PanelB.OnRefocused", "PanelA.OnRefocused"}));
    EXPECT_EQ(UIManager::UIStack, (std::vector<std::string>{"PanelB", "PanelA"}));
}

TEST_F(UIManagerTest, HideAllHidesBeforeUnfocusingAndKeepsThePanels) {
    AddManager();
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    // PanelB is hidden beforehand, so the log must show that HideAll skips panels that are not on
    // screen.
    UIManager::HideUI("PanelB");
    UIManager::ShowUI("PanelC");
    panelLog.clear();
    UIManager::HideAll();
    // HideAll runs OnHide before OnLostFocus, the reverse of HideUI. A panel must not rely on
    // having lost its focus when OnHide runs.
    EXPECT_EQ(panelLog, (Log{"PanelA.OnHide", "PanelA.OnLostFocus", "PanelC.OnHide", "PanelC.OnLostFocus"}));
    EXPECT_TRUE(UIManager::UIStack.empty());
    // Hiding keeps the panel objects registered, the already hidden one included, so that they can
    // be shown again.
    EXPECT_EQ(UIManager::UIs.size(), 3u);
    EXPECT_EQ(UIManager::TopUI(), "None");
    EXPECT_FALSE(UIManager::IsUIActiveByTag("PanelA"));
    EXPECT_FALSE(dl::test::ScreenShown("PanelA"));
    EXPECT_FALSE(dl::test::ScreenShown("PanelC"));
}

TEST_F(UIManagerTest, ADestroyedPanelCannotBeShownAgain) {
    AddManager();
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    UIManager::HideUI("PanelA");
    panelLog.clear();
    // Fetched before the destroy, because the tag can no longer be looked up in UIs afterwards.
    eng::GameObject* root = Panel("PanelA").ThisPanel();
    UIManager::DestroyUI("PanelA");  // hidden, still unfocused and destroyed
    EXPECT_EQ(panelLog, (Log{"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnRefocused"}));
    // Read before the next tick, while the object is only marked and its memory is still there.
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_FALSE(UIManager::UIs.contains("PanelA"));
    EXPECT_FALSE(UIManager::UIState.contains("PanelA"));
    EXPECT_EQ(UIManager::UITags, std::vector<std::string>{"PanelB"});
    scene.Tick(0.016f);

    panelLog.clear();
    UIManager::DestroyUI("PanelA");  // unknown now: nothing, no refocus
    // The first showing used up the only template, so nothing is left to build a new panel from.
    // The attempt must log an error and leave the registry and stack as they were.
    UIManager::ShowUI("PanelA");
    EXPECT_TRUE(panelLog.empty());
    EXPECT_TRUE(eng::DevLog::Contains("ShowUI(\"PanelA\"): no template of this name is held", eng::LogLevel::Error));
    EXPECT_FALSE(UIManager::UIs.contains("PanelA"));
    EXPECT_EQ(UIManager::UIStack, std::vector<std::string>{"PanelB"});
}

TEST_F(UIManagerTest, ADestroyedPanelHearsNoMoreMessages) {
    AddManager();
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthCount", {}});
    // Taken while the panel is registered. It stays usable just after DestroyUI, and is not read
    // again once the ticks below have freed the panel.
    RecordingPanel& a = Panel("PanelA");
    EXPECT_EQ(a.heard.size(), 1u);
    UIManager::DestroyUI("PanelA");
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthTime", {}});
    EXPECT_EQ(a.heard.size(), 1u) << "silent from DestroyUI on";
    scene.Tick(0.016f);
    scene.Tick(0.016f);  // the panel object is gone now
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"DiceTime", {}});  // the sanitizer build sees any call into it
    // PanelB hears all three messages, so removing one subscriber does not disturb the other.
    EXPECT_EQ(Panel("PanelB").heard, (std::vector<std::string>{"BirthCount", "BirthTime", "DiceTime"}));
}

// Destroys a panel from its LateUpdate, once.
class LateDestroyer : public eng::Component {
public:
    // Runs after the frame's Update pass, so the destroy comes late and the panel's scene objects
    // go at the end of that same frame.
    void LateUpdate() override {
        if (tag.empty()) return;
        UIManager::DestroyUI(tag);
        // Cleared after the call, so later frames find no tag and do nothing.
        tag.clear();
    }
    std::string tag;
};

TEST_F(UIManagerTest, APanelDestroyedLateInAFrameHearsNothingBeforeItIsFreed) {
    AddManager();
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    scene.CreateObject("Closer").AddComponent<LateDestroyer>().tag = "PanelA";
    scene.Tick(0.001f);  // no physics step: the manager does not tick before the next input
    // Its scene objects went at the end of that frame; a click now sends "Upgrade" before the
    // manager's next tick. The sanitizer build sees any write into the freed label.
    Panel("PanelB").Send("Upgrade", "BirthCount");
    // One entry in PanelB shows that the message was delivered, while the destroyed PanelA was
    // passed over.
    EXPECT_EQ(Panel("PanelB").heard, std::vector<std::string>{"BirthCount"});
    EXPECT_EQ(Panel("PanelB").Label->text, "BirthCount");
}

TEST_F(UIManagerTest, PanelsMayCallTheManagerFromTheirOwnCallbacks) {
    // One row describes a call made from inside a callback of PanelA while the manager is already
    // busy with an operation, and the state that must result.
    struct Case {
        const char* what;
        bool hideFirst;                   // A hidden before the operation
        const char* call;                 // the callback of A that acts
        std::function<void()> act;        // what it does
        std::function<void()> operation;  // what the test calls
        Log want;                         // the calls after setting up
        std::vector<std::string> stack;
        bool aGone;
    };
    const auto destroyA = [] { UIManager::DestroyUI("PanelA"); };
    const auto hideA = [] { UIManager::HideUI("PanelA"); };
    const auto openC = [] { UIManager::ShowUI("PanelC"); };
    const auto showA = [] { UIManager::ShowUI("PanelA"); };
    // Each row starts with PanelA shown above PanelB. In the first, destroying A logs its lost
    // focus and OnDestroy, C is created and focused from within, and the refocus pass then visits
    // C and B. Rows where a dying panel hides, shows or destroys itself gain no extra lines. A
    // panel destroyed while losing focus gets no OnHide, and one destroyed in OnHide does not lose
    // its focus twice. One destroyed in OnShow is never focused.
    const Case cases[] = {
        {"destroyed, opens another as it goes", false, "OnDestroy", openC, destroyA,
         {"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelC.OnCreate", "PanelC.OnFocused", "PanelC.OnRefocused",
          "PanelB.OnRefocused"},
         {"PanelC", "PanelB"}, true},
        {"destroyed, opens another on losing focus", false, "OnLostFocus", openC, destroyA,
         {"PanelA.OnLostFocus", "PanelC.OnCreate", "PanelC.OnFocused", "PanelA.OnDestroy", "PanelC.OnRefocused",
          "PanelB.OnRefocused"},
         {"PanelC", "PanelB"}, true},
        {"destroyed, hides itself", false, "OnLostFocus", hideA, destroyA,
         {"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnRefocused"}, {"PanelB"}, true},
        {"destroyed, hides all", false, "OnDestroy", [] { UIManager::HideAll(); }, destroyA,
         {"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnHide", "PanelB.OnLostFocus"}, {}, true},
        {"destroyed, destroys itself again", false, "OnDestroy", destroyA, destroyA,
         {"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnRefocused"}, {"PanelB"}, true},
        {"destroyed, shows itself again", false, "OnDestroy", showA, destroyA,
         {"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnRefocused"}, {"PanelB"}, true},
        {"shown, destroys itself in OnShow", true, "OnShow", destroyA, showA,
         {"PanelA.OnShow", "PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnRefocused"}, {"PanelB"}, true},
        {"hidden, destroys itself on losing focus", false, "OnLostFocus", destroyA, hideA,
         {"PanelA.OnLostFocus", "PanelA.OnDestroy", "PanelB.OnRefocused"}, {"PanelB"}, true},
        {"hidden, destroys itself in OnHide", false, "OnHide", destroyA, hideA,
         {"PanelA.OnLostFocus", "PanelA.OnHide", "PanelA.OnDestroy", "PanelB.OnRefocused"}, {"PanelB"}, true},
        {"hidden, hides itself again", false, "OnLostFocus", hideA, hideA,
         {"PanelA.OnLostFocus", "PanelA.OnHide", "PanelB.OnRefocused"}, {"PanelB"}, false},
        {"all hidden, destroys itself in OnHide", false, "OnHide", destroyA, [] { UIManager::HideAll(); },
         {"PanelB.OnHide", "PanelB.OnLostFocus", "PanelA.OnHide", "PanelA.OnLostFocus", "PanelA.OnDestroy"}, {},
         true},
        {"all hidden, hides itself", false, "OnHide", hideA, [] { UIManager::HideAll(); },
         {"PanelB.OnHide", "PanelB.OnLostFocus", "PanelA.OnHide", "PanelA.OnLostFocus"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager's registries are static and outlive a scene, so they are emptied before the
        // next case stages its own.
        eng::ProcessReset::ResetAll();
        eng::Scene s;
        AddManager(s, Stage(s));
        UIManager::ShowUI("PanelB");
        UIManager::ShowUI("PanelA");
        if (c.hideFirst) UIManager::HideUI("PanelA");
        // The hook goes in after the set-up calls, so those cannot trigger it. The log is cleared
        // last and holds only what the operation causes.
        Panel("PanelA").on[c.call] = c.act;
        panelLog.clear();
        c.operation();
        EXPECT_EQ(panelLog, c.want);
        ExpectNothingAfterDestroy(panelLog, "PanelA");
        EXPECT_EQ(UIManager::UIStack, c.stack);
        EXPECT_EQ(UIManager::UIs.contains("PanelA"), !c.aGone);
        // In each row PanelA ends up either destroyed or hidden, so the same expectation fits them
        // all.
        EXPECT_EQ(UIManager::IsUIActiveByTag("PanelA"), false);
        EXPECT_FALSE(dl::test::ScreenShown("PanelA"));
        ExpectRegistryConsistent();
        // Lets the frame end, so that objects destroyed by the case are freed while its scene
        // still exists.
        s.Tick(0.016f);
    }
}

TEST_F(UIManagerTest, PanelsThatCannotBeMadeRegisterNothing) {
    AddManager();
    struct Case {
        const char* tag;
        const char* error;
    };
    // The first two fail because the class or the template is missing. The last two have both, but
    // their layouts do not fit the name index, so the failure comes while the panel is being made.
    const Case cases[] = {
        {"Nobody", "ShowUI(\"Nobody\"): no panel class is registered for this tag"},
        {"NoTemplate", "ShowUI(\"NoTemplate\"): no template of this name is held"},
        {"BrokenPanel", "UI/BrokenPanel.json: part \"Button\" is missing from the panel's name index"},
        {"TwinPanel", "UI/TwinPanel.json: two parts are named \"Label\" in the name index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Cleared for each case, so the message found below must come from this ShowUI call.
        eng::DevLog::ClearRecent();
        UIManager::ShowUI(c.tag);
        EXPECT_TRUE(eng::DevLog::Contains(c.error, eng::LogLevel::Error)) << c.error;
        // A failed showing must leave no trace in any of the four registries, or a later call
        // would work with a panel that does not exist.
        EXPECT_TRUE(UIManager::UIs.empty());
        EXPECT_TRUE(UIManager::UITags.empty());
        EXPECT_TRUE(UIManager::UIState.empty());
        EXPECT_TRUE(UIManager::UIStack.empty());
    }
    // The object made from the broken template is removed when the frame ends, so the canvas is
    // searched after a tick.
    scene.Tick(0.016f);
    EXPECT_EQ(canvas->FindChild("BrokenPanel"), nullptr) << "the half-made panel is gone";
}

TEST_F(UIManagerTest, TicksReachShownPanelsAndOnesCreatedDuringThePass) {
    AddManager();
    UIManager::ShowUI("PanelA");
    UIManager::ShowUI("PanelB");
    UIManager::HideUI("PanelB");
    bool opened = false;
    // The hook opens a panel while the manager is going through its panels, so the registry grows
    // during the pass. The flag limits this to one opening.
    Panel("PanelA").onFrameTick = [&] {
        if (!opened) UIManager::ShowUI("PanelC");  // like the chest timer opening the won screen
        opened = true;
    };
    scene.Tick(0.05f);  // two physics steps
    // The frame tick comes once per frame, however many physics steps that frame contains.
    EXPECT_EQ(Panel("PanelA").frameTicks, 1);
    EXPECT_EQ(Panel("PanelA").physicsTicks, 2);
    // PanelB was hidden before the tick, and hidden panels get neither kind of tick.
    EXPECT_EQ(Panel("PanelB").frameTicks, 0);
    EXPECT_EQ(Panel("PanelB").physicsTicks, 0);
    EXPECT_EQ(Panel("PanelC").frameTicks, 1) << "made during the pass, ticked in it";
}

TEST_F(UIManagerTest, APanelFromALayoutIsClickedHiddenAndRefocused) {
    AddManager();
    UIManager::ShowUI("PanelB");
    // Shown last, so PanelA lies above PanelB with its button in the same place, and a tap there
    // can reach only one of them.
    UIManager::ShowUI("PanelA");
    RecordingPanel& a = Panel("PanelA");
    EXPECT_EQ(a.Label->text, "PanelA");
    Tap(ButtonOnScreen());
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(Panel("PanelB").clicks, 0) << "the panel below is covered";

    UIManager::HideUI("PanelA");
    // Hiding deactivates the panel's root but keeps the panel, so the reference a stays valid and
    // the next tap falls through to PanelB.
    EXPECT_FALSE(a.ThisPanel()->ActiveSelf());
    Tap(ButtonOnScreen());
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(Panel("PanelB").clicks, 1);
    EXPECT_EQ(panelLog.back(), "PanelB.OnRefocused");

    // Messages reach the panels that subscribed at creation.
    a.Send("Upgrade", "BirthCount");
    // PanelA is hidden by now and still hears the message. Hiding does not end a subscription,
    // while DestroyUI does.
    EXPECT_EQ(a.heard, std::vector<std::string>{"BirthCount"});
    EXPECT_EQ(Panel("PanelB").heard, std::vector<std::string>{"BirthCount"});
}

TEST_F(UIManagerTest, TheMaskCountsRequestsAndSwallowsTouches) {
    AddManager();
    ASSERT_NE(eng::UILayout::Build(scene, "UI/Mask", canvas), nullptr);
    eng::GameObject* mask = UIMaskManager::StaticMaskObj;
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->ActiveSelf());
    UIManager::ShowUI("PanelA");
    RecordingPanel& a = Panel("PanelA");

    UIMaskManager::RequestMask();
    UIMaskManager::RequestMask();
    // Two requests less one cancel leave a count of 1, so the mask has to stay up until the last
    // requester lets go.
    UIMaskManager::CancelMask();
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 1);
    UIManager::ShowUI("PanelA");  // re-stacking puts the panel last among the canvas's children
    Tap(ButtonOnScreen());
    EXPECT_EQ(a.clicks, 0) << "the mask takes the touch";

    UIMaskManager::CancelMask();
    EXPECT_FALSE(mask->ActiveSelf());
    // A surplus cancel must not take the count to -1. If it did, the next request would only bring
    // it back to 0.
    UIMaskManager::CancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_FALSE(mask->ActiveSelf());
    Tap(ButtonOnScreen());
    EXPECT_EQ(a.clicks, 1);

    UIMaskManager::RequestMask();
    UIMaskManager::RequestMask();
    // Drops both open requests at once, where CancelMask would take away just one.
    UIMaskManager::ForceCancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(UIManagerTest, TheTemplateHolderKeepsTheFirstOfTwoNamesakes) {
    eng::GameObject& holder = scene.CreateObject("Holder");
    // Both children exist before the component is added, since the holder has to find them when it
    // starts.
    eng::GameObject& first = scene.CreateObject("Twin", &holder);
    scene.CreateObject("Twin", &holder);
    // Made inactive so that the check after it is handed out shows that handing out also activates
    // it.
    first.SetActive(false);
    auto& mgr = holder.AddComponent<UIPrefabMgr>();
    EXPECT_TRUE(eng::DevLog::Contains("two templates are named \"Twin\"", eng::LogLevel::Error));
    // The new holder takes over as the instance from the one made during staging.
    EXPECT_EQ(UIPrefabMgr::Instacne(), &mgr);
    EXPECT_EQ(mgr.UseUIPrefabByTag("Twin"), &first);
    EXPECT_TRUE(first.ActiveSelf());
    // The second namesake was never held, so it does not step in once the first has been handed
    // out.
    EXPECT_EQ(mgr.UseUIPrefabByTag("Twin"), nullptr);
    scene.Destroy(holder);
    scene.Tick(0.016f);
    EXPECT_EQ(UIPrefabMgr::Instacne(), nullptr);
}

TEST_F(UIManagerTest, ATemplateDestroyedWhileHeldIsNoLongerHeld) {
    AddManager();
    // The templates sit as children under the holder object, so a held one can be found by its
    // path.
    eng::GameObject* template_ = scene.Find("UIPrefabMgr/PanelA");
    ASSERT_NE(template_, nullptr);
    scene.Destroy(*template_);
    // Checked before the tick, while the template still exists in memory but is marked as
    // destroyed.
    EXPECT_FALSE(UIPrefabMgr::Instacne()->ContainUITag("PanelA")) << "from the Destroy call on";
    scene.Tick(0.016f);
    UIManager::ShowUI("PanelA");  // the sanitizer build sees any touch of the freed template
    EXPECT_TRUE(eng::DevLog::Contains("ShowUI(\"PanelA\"): no template of this name is held", eng::LogLevel::Error));
    EXPECT_TRUE(UIManager::UIs.empty());
    EXPECT_EQ(UIPrefabMgr::Instacne()->UseUIPrefabByTag("PanelA"), nullptr);
    // Losing one template must not affect the others.
    EXPECT_TRUE(UIPrefabMgr::Instacne()->ContainUITag("PanelB"));
}

TEST_F(UIManagerTest, TheMaskObjectDestroyedLeavesTheCountWorking) {
    AddManager();
    ASSERT_NE(eng::UILayout::Build(scene, "UI/Mask", canvas), nullptr);
    eng::GameObject* mask = UIMaskManager::StaticMaskObj;
    ASSERT_NE(mask, nullptr);
    scene.Destroy(*mask);
    scene.Tick(0.016f);
    // The static pointer must be cleared along with the object, as the mask calls below would
    // otherwise use freed memory.
    EXPECT_EQ(UIMaskManager::StaticMaskObj, nullptr);
    UIMaskManager::RequestMask();  // the sanitizer build sees any touch of the freed mask
    UIMaskManager::RequestMask();
    UIMaskManager::CancelMask();
    // The counting goes on without an object to show: two requests less one cancel leave 1.
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 1);
    UIMaskManager::ForceCancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
}

// A mask object made in code carries no rectangle of its own: it must still cover the whole screen,
// not the 100 × 100 square a canvas would give it.
TEST_F(UIManagerTest, AMaskWithoutItsOwnRectangleCoversTheWholeScreen) {
    AddManager();
    eng::GameObject& maskObj = scene.CreateObject("MaskObj", canvas);
    eng::GameObject& holder = scene.CreateObject("MaskHolder");
    // The holder is inactive while MaskObj is assigned, so the component already has its mask when
    // it first becomes active.
    holder.SetActive(false);
    holder.AddComponent<UIMaskManager>().MaskObj = &maskObj;
    holder.SetActive(true);
    UIManager::ShowUI("PanelA");
    RecordingPanel& a = Panel("PanelA");
    UIMaskManager::RequestMask();
    scene.Tick(0.016f);
    // A 100 × 100 square at the centre would span 490 to 590 in x and 910 to 1010 in y. The first
    // point lies inside it, but the button at (540, 760) and the two points near opposite corners
    // lie outside, so those three prove the full coverage.
    for (eng::Vec2 at : {eng::Vec2{540, 960}, ButtonOnScreen(), eng::Vec2{5, 5}, eng::Vec2{1075, 1915}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_EQ(scene.System<eng::CanvasSystem>().Raycast(at).object, &maskObj);
    }
    Tap(ButtonOnScreen());
    EXPECT_EQ(a.clicks, 0);
    UIMaskManager::CancelMask();
    // With the mask gone the same tap reaches the button, which shows that the mask was what held
    // it back.
    Tap(ButtonOnScreen());
    EXPECT_EQ(a.clicks, 1);
}

}  // namespace
