/*
 * Teaches the layout loader to build the game's UI components from JSON. Each kind registers a
 * parser that reads its fields into locals and returns a second function, which holds copies of
 * those values and adds the component to an object. Names of other elements stay strings until
 * that second function runs, since only it receives the build to look them up in. EnsureRegistered
 * has to run before a layout naming these kinds is loaded.
 */
#include "game/ui/UILayoutKinds.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/JsonReader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILayout.h"
#include "game/core/GameReset.h"
#include "game/ui/DragTipAni.h"
#include "game/ui/ParticleSystemListener.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UIButtonAnimation.h"
#include "game/ui/UIDepth.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIMaskManager.h"

namespace {

bool registered = false;

void RegisterAll() {
    eng::UILayout::RegisterComponent("UIAnalysis", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::vector<std::string> names;
        json.Field("Component", names);
        return [names](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& index = o.AddComponent<UIAnalysis>();
            index.Source = build.File();
            // The index keeps the order of the JSON list, and a name for which Find gives null is
            // skipped, so no null part enters it.
            for (const std::string& name : names)
                if (eng::GameObject* part = build.Find(name)) index.Component.push_back(part);
        };
    });
    eng::UILayout::RegisterComponent("UIEventManager", [](eng::JsonNode&) -> eng::LayoutApply {
        // Goes through Get, so an object that already has this component keeps it and gains no
        // second one.
        return [](eng::GameObject& o, eng::LayoutBuild&) { UIEventManager::Get(o); };
    });
    eng::UILayout::RegisterComponent("UIButtonAnimation", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string scale = "Small", target;
        json.Field("BtnScale", scale).Field("TarTrf", target);
        BtnScaleType type = BtnScaleType::Small;
        // The match is exact: "big" in lower case is reported through Fail, not quietly taken as
        // Small.
        if (scale == "Big") type = BtnScaleType::Big;
        else if (scale == "None") type = BtnScaleType::None;
        else if (scale != "Small") json.Fail("BtnScale", "is \"" + scale + "\", not one of None, Big, Small");
        return [type, target](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& anim = o.AddComponent<UIButtonAnimation>();
            anim.BtnScale = type;
            // Awake reads TarTrf, so it must be set before that runs. With no name it stays null,
            // and Awake falls back to the button's own transform.
            if (!target.empty())
                if (eng::GameObject* t = build.Find(target)) anim.TarTrf = &t->GetTransform();
        };
    });
    eng::UILayout::RegisterComponent("DragTipAni", [](eng::JsonNode& json) -> eng::LayoutApply {
        float space = 0.1f;
        json.Field("RotationSpace", space);
        return [space](eng::GameObject& o, eng::LayoutBuild&) { o.AddComponent<DragTipAni>().RotationSpace = space; };
    });
    eng::UILayout::RegisterComponent("UIDepth", [](eng::JsonNode& json) -> eng::LayoutApply {
        int order = 0;
        bool isUI = false;
        json.Field("Order", order).Field("IsUI", isUI);
        return [order, isUI](eng::GameObject& o, eng::LayoutBuild&) {
            // UIDepth::Awake applies both values once, so they must be in place before it runs.
            auto& depth = o.AddComponent<UIDepth>();
            depth.Order = order;
            depth.IsUI = isUI;
        };
    });
    eng::UILayout::RegisterComponent("UIMaskManager", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string mask;
        json.Field("MaskObj", mask);
        return [mask](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& manager = o.AddComponent<UIMaskManager>();
            // An empty name leaves MaskObj unset, and UIMaskManager::Awake then has no mask to
            // prepare.
            if (!mask.empty()) manager.MaskObj = build.Find(mask);
        };
    });
    eng::UILayout::RegisterComponent("ParticleSystem", [](eng::JsonNode& json) -> eng::LayoutApply {
        eng::ParticleSystemDef def;
        std::vector<float> color;
        json.Field("duration", def.duration).Field("looping", def.looping).Field("playOnAwake", def.playOnAwake);
        json.Field("burstCount", def.burstCount).Field("rateOverTime", def.rateOverTime);
        json.Field("startLifetimeMin", def.startLifetimeMin).Field("startLifetimeMax", def.startLifetimeMax);
        json.Field("startSpeedMin", def.startSpeedMin).Field("startSpeedMax", def.startSpeedMax);
        json.Field("startSizeMin", def.startSizeMin).Field("startSizeMax", def.startSizeMax);
        json.Field("gravity", def.gravity).Field("startColor", color);
        // [1, 0.5, 0] gets alpha 1, while [1, 0.5, 0, 0.2] keeps its 0.2. Any other length, an
        // empty list included, is reported; a missing startColor leaves the colour def already
        // has.
        if (color.size() == 3 || color.size() == 4)
            def.startColor = eng::Color(color[0], color[1], color[2], color.size() == 4 ? color[3] : 1.0f);
        else if (json.Has("startColor"))
            json.Fail("startColor", "must be 3 or 4 numbers (red, green, blue, alpha)");
        return [def](eng::GameObject& o, eng::LayoutBuild&) { o.AddComponent<eng::ParticleSystem>(def); };
    });
    eng::UILayout::RegisterComponent("ParticleSystemListener", [](eng::JsonNode&) -> eng::LayoutApply {
        return [](eng::GameObject& o, eng::LayoutBuild&) { o.AddComponent<ParticleSystemListener>(); };
    });
}

}  // namespace

void UILayoutKinds::EnsureRegistered() {
    // The flag alone is not enough, since the loader's list may have been emptied while it is
    // still true. UIAnalysis stands for the whole set, because RegisterAll adds the kinds
    // together.
    if (registered && eng::UILayout::HasComponent("UIAnalysis")) return;
    registered = true;
    GameReset::Register(&registered, [] { registered = false; });
    RegisterAll();
}
