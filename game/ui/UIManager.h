#pragma once
// The panel manager: a component placed once in the game scene, with the process-wide registry of
// panels in static members, cleared when the game scene goes (GameReset). It creates each panel the first
// time it is shown, stacks the shown panels by layer (UIStack, top first; among equal layers the last shown
// is on top) and orders their roots among the canvas's children to match (the top panel is the canvas's last
// child, drawn over the others), and forwards the frame and physics-step ticks to the shown panels.
//
// Invariants: a tag is in UIs, UIState and UITags together or in none of them; UIStack holds
// exactly the tags whose state is true, each once, ordered by PanelLayer from high to low.
//
// Panels may call the manager from their own callbacks: open another panel, hide or destroy
// themselves, hide all. A panel is never called after its OnDestroy, hears OnLostFocus once per
// closing, and is not hidden again inside its own hiding; a panel being destroyed stays registered
// until its callbacks have run, is not shown again, and hears no messages from its DestroyUI on.
//
// ShowUI of a tag with no registered panel class, or whose template is no longer (or was never)
// held, and a panel whose creation fails for want of a part, report an error in the dev log naming
// the tag and register nothing. HideUI and DestroyUI of unknown tags, and HideUI of hidden panels,
// do nothing.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/UIBase.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

struct UIManagerDef {
    bool MultiTouchEnabled = false;
    bool ShowPreUI = true;
    eng::GameObject* Target2DCanvas = nullptr;
    eng::Camera* ShowCamera = nullptr;
};

class UIManager : public eng::Component {
public:
    UIManager() = default;
    explicit UIManager(const UIManagerDef& def)
        : MultiTouchEnabled(def.MultiTouchEnabled),
          ShowPreUI(def.ShowPreUI),
          Target2DCanvas(def.Target2DCanvas),
          ShowCamera(def.ShowCamera) {}

    // Settings, read when the component is created.
    bool MultiTouchEnabled = false;
    bool ShowPreUI = true;  // show the start panel on the manager's first frame
    eng::GameObject* Target2DCanvas = nullptr;
    eng::Camera* ShowCamera = nullptr;

    // Process-wide state.
    static eng::GameObject* Canvas;
    static eng::Camera* UICamera;
    static std::vector<std::string> UITags;  // every created tag, in creation order
    static std::unordered_map<std::string, std::unique_ptr<UIBase>> UIs;
    static std::unordered_map<std::string, bool> UIState;  // true while shown
    static std::vector<std::string> UIStack;               // shown tags, top first

    // Creates if needed, stacks, shows and focuses.
    static void ShowUI(const std::string& UITag);
    // Unfocuses, hides and unstacks, then refocuses every panel still shown.
    static void HideUI(const std::string& UITag);
    // Hides every shown panel (OnHide, then OnLostFocus), without refocusing.
    static void HideAll();
    // Unfocuses, destroys and forgets a panel; its tag cannot be shown again.
    static void DestroyUI(const std::string& UITag);
    static bool IsUIActiveByTag(const std::string& uiTag);
    // The top shown panel's tag, or "None".
    static std::string TopUI();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static void SetUILayer(const std::string& UITag);
    static void RefocuseOpenedUIByClose();
    // HideAll's work on one panel.
    static void HideOne(const std::string& tag);
    static void RegisterReset();
    // Panels forgotten by DestroyUI; freed at the next tick, when none of their code can be running.
    static std::vector<std::unique_ptr<UIBase>> retired_;
};
