/*
 * Teaches the layout loader to build the coin, bonus and upgrade components from JSON. Each
 * registration works in two stages: an outer function reads the fields into plain values, and the
 * function it returns later adds the component to an object and turns element names into pointers.
 * The small lookup helpers serve that second stage and pass null on for an empty name.
 * EnsureRegistered is the way in and has to run before a layout that uses these types is loaded.
 */
#include "game/progress/ProgressLayoutKinds.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/JsonReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/core/GameReset.h"
#include "game/progress/BirthCountUpgrade.h"
#include "game/progress/BirthTimeUpgrade.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/CoinAdaptive.h"
#include "game/progress/CoinAnimation.h"
#include "game/progress/CoinFlyAni.h"
#include "game/progress/CoinTip.h"
#include "game/progress/DiceTimeUpgrade.h"
#include "game/progress/PlayerCoin.h"
#include "game/progress/RewardAdBtnMgr.h"
#include "game/progress/UpgradeGuide.h"
#include "game/progress/VideoQte.h"
#include "game/ui/UILayoutKinds.h"

namespace {

// Shared by the calls to EnsureRegistered and cleared by the process reset, so registration can
// happen again afterwards.
bool registered = false;

// Holds an area as the file gives it, with the element still a name, because names can be resolved
// only once a LayoutBuild is at hand.
struct AreaEntry {
    std::string PositionTrf;
    int32_t Value = 0;
};
void MapJson(eng::JsonNode& json, AreaEntry& a) { json.Field("PositionTrf", a.PositionTrf).Field("Value", a.Value); }

// The element named `name` (nullptr for an empty name, or an error when the file has none).
eng::GameObject* Element(eng::LayoutBuild& build, const std::string& name) {
    return name.empty() ? nullptr : build.Find(name);
}
// For fields that need only a place on screen. A missing element gives null instead of being
// dereferenced.
eng::Transform* Placement(eng::LayoutBuild& build, const std::string& name) {
    eng::GameObject* o = Element(build, name);
    return o ? &o->GetTransform() : nullptr;
}
// The text on element `name`; an error naming the file when the element has none.
eng::Text* TextOn(eng::LayoutBuild& build, const std::string& name, const char* field) {
    eng::GameObject* o = Element(build, name);
    // Stops quietly here: an empty name is allowed, and only an element that exists without a text
    // is reported below.
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<eng::Text>()) return t;
    build.Error(std::string(field) + ": element \"" + name + "\" has no text");
    return nullptr;
}

// An element without a RectTransform gives null with no error, unlike TextOn, which reports a
// missing text.
eng::RectTransform* RectOf(eng::LayoutBuild& build, const std::string& name) {
    eng::GameObject* o = Element(build, name);
    return o ? o->GetComponent<eng::RectTransform>() : nullptr;
}

// The icon-and-number labels: the same fields on both kinds.
template <class Label>
void RegisterCoinLabel(const char* type) {
    eng::UILayout::RegisterComponent(type, [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string icon, number, root;
        float midSpace = 10;
        json.Field("CoinIconRectTrf", icon).Field("CoinTextRectTrf", number).Field("MidSpace", midSpace);
        // Decided at compile time: "Root" is read only for a label type that has such a member, so
        // one template serves both types.
        if constexpr (requires(Label l) { l.Root; }) json.Field("Root", root);
        // Captures by value because the strings above are gone by the time this function runs.
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& label = o.AddComponent<Label>();
            label.CoinIconRectTrf = RectOf(build, icon);
            // The number element is used twice, once for its rectangle and once for the text it
            // carries.
            label.CoinTextRectTrf = RectOf(build, number);
            label.CoinText = TextOn(build, number, "CoinTextRectTrf");
            label.MidSpace = midSpace;
            // With no Root named, the object that carries the label is its own root.
            if constexpr (requires(Label l) { l.Root; }) label.Root = root.empty() ? &o : Element(build, root);
        };
    });
}

// Serves the three upgrade buttons with the same four fields. Button only has to offer members of
// these names, and its own overrides decide which upgrade is sold.
template <class Button>
void RegisterUpgradeButton(const char* type) {
    eng::UILayout::RegisterComponent(type, [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string level, cost, button, max;
        json.Field("UpgradeLvText", level).Field("UpgradeCostText", cost).Field("UpgradeBtn", button).Field("MaxLvTip", max);
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& b = o.AddComponent<Button>();
            b.UpgradeLvText = TextOn(build, level, "UpgradeLvText");
            b.UpgradeCostText = TextOn(build, cost, "UpgradeCostText");
            b.UpgradeBtn = Element(build, button);
            b.MaxLvTip = Element(build, max);
        };
    });
}

// The strings are the "type" values in layout files, so changing one breaks the files that use it.
void RegisterAll() {
    RegisterCoinLabel<CoinAdaptive>("CoinAdaptive");
    RegisterCoinLabel<CoinTip>("CoinTip");
    RegisterUpgradeButton<BirthCountUpgrade>("BirthCountUpgrade");
    RegisterUpgradeButton<BirthTimeUpgrade>("BirthTimeUpgrade");
    RegisterUpgradeButton<DiceTimeUpgrade>("DiceTimeUpgrade");
    eng::UILayout::RegisterComponent("PlayerCoin", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string text, bg;
        bool updateSelf = true;
        json.Field("CoinText", text).Field("CoinBG", bg).Field("UpdateSelf", updateSelf);
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& coin = o.AddComponent<PlayerCoin>();
            // CoinText must be an element with a text, while CoinBG may be any element, since only
            // its transform is used by the counter.
            coin.CoinText = TextOn(build, text, "CoinText");
            coin.CoinBG = Element(build, bg);
            coin.UpdateSelf = updateSelf;
        };
    });
    eng::UILayout::RegisterComponent("CoinAnimation", [](eng::JsonNode& json) -> eng::LayoutApply {
        int32_t count = 25;
        std::string cost;
        json.Field("ObjCount", count).Field("CostObj", cost);
        // CostObj stays a name and is not looked up in the layout, which is why the LayoutBuild
        // goes unused here and in CoinFlyAni.
        return [=](eng::GameObject& o, eng::LayoutBuild&) {
            auto& ani = o.AddComponent<CoinAnimation>();
            ani.ObjCount = count;
            ani.CostObj = cost;
        };
    });
    eng::UILayout::RegisterComponent("CoinFlyAni", [](eng::JsonNode& json) -> eng::LayoutApply {
        int32_t count = 25;
        std::string cost;
        json.Field("ObjCount", count).Field("CostObj", cost);
        return [=](eng::GameObject& o, eng::LayoutBuild&) {
            auto& ani = o.AddComponent<CoinFlyAni>();
            ani.ObjCount = count;
            ani.CostObj = cost;
        };
    });
    eng::UILayout::RegisterComponent("VideoQte", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string pointer, start, end;
        std::vector<AreaEntry> areas;
        json.Field("QTEZhiZhen", pointer).Field("StartPoint", start).Field("EndPoint", end).Field("AreaInfos", areas);
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& qte = o.AddComponent<VideoQte>();
            qte.QTEZhiZhen = Placement(build, pointer);
            qte.StartPoint = Placement(build, start);
            qte.EndPoint = Placement(build, end);
            // Keeps the file's order. An entry with an empty PositionTrf is still added, with a
            // null transform beside its value.
            for (const AreaEntry& a : areas) qte.AreaInfos.push_back({Placement(build, a.PositionTrf), a.Value});
        };
    });
    eng::UILayout::RegisterComponent("ClaimByRate", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string text, button, qte;
        json.Field("VideoRateText", text).Field("RewardAdBtn", button).Field("VideoQte", qte);
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& claim = o.AddComponent<ClaimByRate>();
            claim.VideoRateText = TextOn(build, text, "VideoRateText");
            claim.RewardAdBtn = Element(build, button);
            // Stores the object and not its VideoQte component, so this step does not depend on
            // that component having been added already.
            claim.VideoQteObj = Element(build, qte);
        };
    });
    eng::UILayout::RegisterComponent("RewardAdBtnMgr", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string time, wait, watch;
        bool buttonSelf = false;
        json.Field("TimeText", time).Field("WaitTrf", wait).Field("WatchAdObj", watch).Field("IsButtonSelf", buttonSelf);
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& button = o.AddComponent<RewardAdBtnMgr>();
            button.TimeText = TextOn(build, time, "TimeText");
            // WaitTrf and WatchAdObj are kept as objects because the button switches them on and
            // off, and the wait icon is also turned.
            button.WaitTrf = Element(build, wait);
            button.WatchAdObj = Element(build, watch);
            button.IsButtonSelf = buttonSelf;
        };
    });
    eng::UILayout::RegisterComponent("UpgradeGuide", [](eng::JsonNode& json) -> eng::LayoutApply {
        std::string hand, start, end;
        json.Field("HandTrf", hand).Field("StartTrf", start).Field("EndTrf", end);
        return [=](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& guide = o.AddComponent<UpgradeGuide>();
            // All three are kept as transforms, and any of them is null when its name is empty.
            guide.HandTrf = Placement(build, hand);
            guide.StartTrf = Placement(build, start);
            guide.EndTrf = Placement(build, end);
        };
    });
}

}  // namespace

void ProgressLayoutKinds::EnsureRegistered() {
    // Runs on every call, ahead of the early return, so the UI's own kinds are requested even when
    // the ones here are already in place.
    UILayoutKinds::EnsureRegistered();
    // The flag alone is not enough: if the layout registry no longer knows "PlayerCoin", the whole
    // set is registered again. That one type stands for all of them, as RegisterAll adds them
    // together.
    if (registered && eng::UILayout::HasComponent("PlayerCoin")) return;
    registered = true;
    // Without this the flag would outlive a process reset and still claim that the work was done.
    GameReset::Register(&registered, [] { registered = false; });
    RegisterAll();
}
