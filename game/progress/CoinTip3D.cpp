#include "game/progress/CoinTip3D.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/SpriteArt.h"
#include "game/ui/TextPlate.h"
#include "game/ui/ToolManager.h"

namespace {

constexpr float kHeight = 80;
constexpr float kIcon = 56;
constexpr float kDigit = 36;  // width of one digit at the label's font size, with a little air
constexpr float kFontSize = 60;
constexpr float kMidSpace = 8;

eng::RectTransform& CentredRect(eng::GameObject& o, eng::Vec2 size, float x) {
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({x, 0});
    return rect;
}

// A plate with the coin icon on the left and room for `digits` digits on the right, the pair
// centred on the plate.
CoinTip3D::CoinTipUnit MakeUnit(eng::Scene& scene, eng::GameObject& holder, int digits) {
    const float wt = kDigit * static_cast<float>(digits);
    const float inner = kIcon + kMidSpace + wt;
    const eng::Vec2 size{inner + kHeight * 0.6f, kHeight};
    eng::GameObject& root = scene.CreateObject("CoinTipUnit" + std::to_string(digits), &holder);
    CentredRect(root, size, 0);
    eng::Text& text = AddTextPlate(scene, root, {.size = size, .alpha = 0.6f, .labelName = "CoinCount"});
    text.fontSize = kFontSize;
    text.color = Palette::Gold;
    // The number's own rectangle, right of the icon.
    const float h = inner / 2;
    if (auto* rect = text.GetGameObject().GetComponent<eng::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({wt, kHeight});
        rect->SetAnchoredPosition({h - wt / 2, 0});
    }
    eng::GameObject& icon = scene.CreateObject("CoinIcon", &root);
    CentredRect(icon, eng::Vec2(kIcon), -(h - kIcon / 2));
    auto& image = icon.AddComponent<eng::Image>();
    image.sprite = SpriteArt::Coin;
    image.raycastTarget = false;
    root.SetActive(false);
    return {.Root = root, .CoinIcon = icon, .CoinCount = &text, .NumberLength = digits};
}

// Whether a layout for `a` digits suits a number of `length` digits better than one for `b`: the
// exact one first, then the shortest that holds it, and with none that holds it the longest.
bool Fits(int a, int b, int length) {
    if ((a >= length) != (b >= length)) return a >= length;
    return a >= length ? a < b : a > b;
}

}  // namespace

CoinTip3D& CoinTip3D::Build(eng::Scene& scene, eng::GameObject& canvas, eng::GameObject& follow) {
    eng::GameObject& holder = scene.CreateObject("CoinTip3D", &canvas);
    CentredRect(holder, {0, 0}, 0);
    holder.SetActive(false);

    // The component lives on the chest, so it runs exactly while the chest is on the lane.
    auto& tip = follow.AddComponent<CoinTip3D>();
    tip.Follow = &follow;
    tip.Holder = holder;
    for (int digits = 1; digits <= kLayouts; ++digits)
        tip.TipUnits.push_back(MakeUnit(scene, holder, digits));
    return tip;
}

void CoinTip3D::UpdateCoin(int count) {
    if (TipUnits.empty() || count == count_) return;
    count_ = count;
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, count).ptr;
    const std::string_view digits(buf, static_cast<size_t>(end - buf));
    const int length = static_cast<int>(digits.size());

    const CoinTipUnit* shown = &TipUnits.front();
    for (const CoinTipUnit& u : TipUnits)
        if (Fits(u.NumberLength, shown->NumberLength, length)) shown = &u;
    for (const CoinTipUnit& u : TipUnits) {
        eng::GameObject* root = u.Root.Get();
        if (!root) continue;
        if (root->ActiveSelf() != (&u == shown)) root->SetActive(&u == shown);
        if (u.CoinCount && u.CoinCount->text != digits) u.CoinCount->text.assign(digits);
    }
}

const std::string& CoinTip3D::Shown() const {
    static const std::string none;
    for (const CoinTipUnit& u : TipUnits) {
        const eng::GameObject* root = u.Root.Get();
        if (root && u.CoinCount && root->ActiveInHierarchy()) return u.CoinCount->text;
    }
    return none;
}

void CoinTip3D::LateUpdate() {
    eng::GameObject* holder = Holder.Get();
    if (!holder || !Follow) return;
    if (!holder->ActiveSelf()) holder->SetActive(true);
    const eng::Vec3 over = Follow->GetTransform().Position() + eng::Vec3(0, Height, 0);
    if (auto* rect = holder->GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition(ToolManager::Instance().WorldPosToRectPosition(over));
}

void CoinTip3D::OnDisable() {
    if (eng::GameObject* holder = Holder.Get()) holder->SetActive(false);
}
