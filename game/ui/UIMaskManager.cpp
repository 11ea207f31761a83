/*
 * A counted input block: overlapping requests share one mask object, hidden again when the last is
 * cancelled. Awake prepares this component's mask and publishes it in static fields, through which
 * the static calls work. With no living mask the count still moves, but nothing is shown.
 */
#include "game/ui/UIMaskManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameReset.h"

ObjectRef UIMaskManager::StaticMaskObj;
int UIMaskManager::MaskRequestTime = 0;

namespace {

void MakeBlocking(eng::GameObject& mask) {
    // Asked before the canvas goes on: a canvas brings a default 100 x 100 rectangle with it, and a
    // mask that kept that would block only a small square in the middle of the screen.
    const bool ownRect = mask.GetComponent<eng::RectTransform>() != nullptr;
    if (!mask.GetComponent<eng::Canvas>()) {
        auto& canvas = mask.AddComponent<eng::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = UIMaskManager::kMaskSortingOrder;
    }
    if (!mask.GetComponent<eng::GraphicRaycaster>()) mask.AddComponent<eng::GraphicRaycaster>();
    if (!ownRect) {
        auto* rect = mask.GetComponent<eng::RectTransform>();
        if (!rect) rect = &mask.AddComponent<eng::RectTransform>();
        // Anchors at (0,0) and (1,1) with no extra size stretch the rectangle over its whole
        // parent.
        rect->SetAnchors(eng::Vec2(0), eng::Vec2(1));
        rect->SetSizeDelta(eng::Vec2(0));
        rect->SetAnchoredPosition(eng::Vec2(0));
    }
    std::vector<eng::Graphic*> graphics;
    mask.GetComponentsInChildren<eng::Graphic>(graphics, true);
    // One raycast target anywhere in the mask is enough; otherwise a fully transparent image is
    // added to catch the pointer unseen.
    for (const eng::Graphic* g : graphics)
        if (g->raycastTarget) return;
    auto& image = mask.AddComponent<eng::Image>();
    image.color = eng::Color::Clear();
    image.raycastTarget = true;
}

}  // namespace

void UIMaskManager::Awake() {
    GameReset::Register(&StaticMaskObj, [] {
        StaticMaskObj = {};
        MaskRequestTime = 0;
    });
    MaskRequestTime = 0;
    StaticMaskObj = MaskObj;
    if (eng::GameObject* mask = MaskObj) {
        MakeBlocking(*mask);
        mask->SetActive(false);
    }
}

void UIMaskManager::OnDestroy() {
    // Cleared only while it is still this component's mask, so one published by a later manager
    // stays.
    if (StaticMaskObj.Get() == MaskObj.Get()) StaticMaskObj = {};
}

void UIMaskManager::RequestMask() {
    if (eng::GameObject* mask = StaticMaskObj) mask->SetActive(true);
    ++MaskRequestTime;
}

void UIMaskManager::CancelMask() {
    --MaskRequestTime;
    // Without the clamp a stray cancel would leave -1; two requests would then make 1, and the
    // first cancel would hide the mask with one request still open.
    if (MaskRequestTime < 0) MaskRequestTime = 0;
    if (eng::GameObject* mask = StaticMaskObj; MaskRequestTime == 0 && mask) mask->SetActive(false);
}

void UIMaskManager::ForceCancelMask() {
    MaskRequestTime = 0;
    if (eng::GameObject* mask = StaticMaskObj) mask->SetActive(false);
}
