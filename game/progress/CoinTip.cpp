/*
 * Shows and hides a coin label over a world point, and keeps a static pointer to the label that
 * woke last.
 */
#include "game/progress/CoinTip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameReset.h"
#include "game/ui/ToolManager.h"

CoinTip* CoinTip::instance_ = nullptr;

void CoinTip::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void CoinTip::OnDestroy() {
    // A later label may have taken the pointer in its own Awake, so only its current holder clears
    // it.
    if (instance_ == this) instance_ = nullptr;
}

void CoinTip::SetTipEnable(eng::Vec3 worldPos, int64_t coinCount) {
    if (Root && !Root->ActiveSelf()) Root->SetActive(true);
    UpdateCoin(coinCount);
    if (auto* rect = GetGameObject().GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition(ToolManager::Instance().WorldPosToRectPosition(worldPos));
}

void CoinTip::CloseCoinTip() {
    if (Root && Root->ActiveSelf()) Root->SetActive(false);
}
