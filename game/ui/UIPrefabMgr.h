#pragma once
// The template holder: its object's children are the pre-built panel trees, each named after its
// tag and switched off until handed out. Each template is handed out once (UseUIPrefabByTag
// removes it from PreLoadUIs and switches it on). The holder registers itself as Instacne when
// created and clears it when destroyed.
//
// A held template that is destroyed is no longer held (from its Destroy call on).
//
// Two children with the same name are a configuration error: the dev log names the holder and the
// name, and the first of them is kept.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

class UIPrefabMgr : public eng::Component {
public:
    static UIPrefabMgr* Instacne() { return instacne_; }

    std::unordered_map<std::string, ObjectRef> PreLoadUIs;

    // The template named `uiTag`, switched on and no longer held; nullptr (and a dev-log error)
    // when none of that name is held.
    eng::GameObject* UseUIPrefabByTag(const std::string& uiTag);
    bool ContainUITag(const std::string& uiTag) const;

    // Makes a holder object named "UIPrefabMgr" under `parent` with one template per layout file
    // (e.g. "UI/UIStart"), each built switched off, then the holder component on it. A layout that
    // cannot be built is reported by the layout loader and left out.
    static UIPrefabMgr& Create(eng::Scene& scene, eng::GameObject* parent, const std::vector<std::string>& layoutPaths);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static UIPrefabMgr* instacne_;
};
