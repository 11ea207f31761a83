/*
 * Builds a canvas holding one strip of text, then asks the settings store on each frame whether
 * that strip should be seen. The component sits on the canvas root and switches only the strip
 * below it, so hiding the notice leaves the object that Update belongs to switched on.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/TextPlate.h"

namespace {

// Along the bottom edge, under the result screens' lowest button and clear of the corners' buttons.
constexpr eng::Vec2 kSize{760, 64};
constexpr float kFromBottom = 56;

}  // namespace

SaveNotice& SaveNotice::Build(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("SaveNotice");
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;

    eng::GameObject& strip = scene.CreateObject("SaveNoticeStrip", &root);
    auto& rect = strip.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta(kSize);
    rect.SetAnchoredPosition({0, kFromBottom});
    eng::Text& text =
        AddTextPlate(scene, strip, {.size = kSize, .alpha = 0.72f, .labelName = "SaveNoticeText"});
    text.text = Message;
    text.fontSize = 38;
    text.color = eng::Color::White();

    auto& notice = root.AddComponent<SaveNotice>();
    notice.Strip = &strip;
    notice.Label = &text;
    // shown_ starts as true, so this first call is not dropped as a repeat and does hide the
    // strip. Strip has to be set before it.
    notice.Show(false);
    return notice;
}

void SaveNotice::Update() {
    const eng::SettingsStore& store = eng::Settings::Current();
    Show(store.HasUnsavedProgress() || store.IsReadOnly());
}

void SaveNotice::Show(bool shown) {
    // Update calls this every frame; repeats end here, so SetActive runs only on a change.
    if (shown == shown_ || !Strip) return;
    shown_ = shown;
    Strip->SetActive(shown);
}
