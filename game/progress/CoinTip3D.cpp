#include "game/progress/CoinTip3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/ui/TextPlate.h"
#include "game/ui/ToolManager.h"

namespace {
constexpr eng::Vec2 kSize{170, 80};
}

CoinTip3D& CoinTip3D::Build(eng::Scene& scene, eng::GameObject& canvas, eng::GameObject& follow) {
    eng::GameObject& root = scene.CreateObject("CoinTip3D", &canvas);
    auto& rect = root.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kSize);
    eng::Text& text = AddTextPlate(scene, root, {.size = kSize, .alpha = 0.6f, .labelName = "CoinCount"});
    text.fontSize = 60;
    text.color = Palette::Gold;
    root.SetActive(false);

    // The component lives on the chest, so it runs exactly while the chest is on the lane.
    auto& tip = follow.AddComponent<CoinTip3D>();
    tip.Follow = &follow;
    tip.Root = root;
    return tip;
}

eng::Text* CoinTip3D::Label() const {
    eng::GameObject* root = Root.Get();
    eng::GameObject* label = root ? root->FindChild("CoinCount") : nullptr;
    return label ? label->GetComponent<eng::Text>() : nullptr;
}

void CoinTip3D::UpdateCoin(int count) {
    eng::Text* text = Label();
    if (!text || count == count_) return;
    count_ = count;
    text->text = std::to_string(count);
}

const std::string& CoinTip3D::Shown() const {
    static const std::string none;
    const eng::Text* text = Label();
    return text && Root->ActiveInHierarchy() ? text->text : none;
}

void CoinTip3D::LateUpdate() {
    eng::GameObject* root = Root.Get();
    if (!root || !Follow) return;
    if (!root->ActiveSelf()) root->SetActive(true);
    const eng::Vec3 over = Follow->GetTransform().Position() + eng::Vec3(0, Height, 0);
    if (auto* rect = root->GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition(ToolManager::Instance().WorldPosToRectPosition(over));
}

void CoinTip3D::OnDisable() {
    if (eng::GameObject* root = Root.Get()) root->SetActive(false);
}
