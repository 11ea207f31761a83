/*
 * Shows a coin number and brings it up to the saved balance. The per-frame poll, a caller's direct
 * value and an arriving coin all set CurShowCoin and then call RefreshText. For a flight,
 * GetedCoinCount has to be set before the first GetCoinAct because it fixes the step, and
 * CoinCompletedAct comes last to make up what the steps left out.
 */
#include "game/progress/PlayerCoin.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameReset.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/services/VibrateMgr.h"
#include "game/sound/SoundMgr.h"

PlayerCoin* PlayerCoin::instance_ = nullptr;

namespace {

int32_t SavedBalance() { return PlayerPrefsManager::Instance().PlayerCoin(); }

int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void PlayerCoin::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
}

void PlayerCoin::OnEnable() {
    instance_ = this;
    if (UpdateSelf) {
        CurShowCoin = SavedBalance();
        RefreshText();
    }
}

void PlayerCoin::Update() {
    if (!UpdateSelf) return;
    const int32_t balance = SavedBalance();
    // textKnown_ forces the first write even when the balance equals the initial CurShowCoin of 0.
    if (balance == CurShowCoin && textKnown_) return;
    CurShowCoin = balance;
    RefreshText();
}

void PlayerCoin::OnDestroy() {
    // Another counter may have been enabled since, and its registration must survive.
    if (instance_ == this) instance_ = nullptr;
}

void PlayerCoin::UpdateCoin(int32_t coinCount) {
    CurShowCoin = coinCount;
    RefreshText();
}

eng::Vec3 PlayerCoin::CoinBGPosition() const {
    return CoinBG ? CoinBG->GetTransform().Position() : GetTransform().Position();
}

void PlayerCoin::GetCoinAct() {
    if (CoinBG) {
        eng::Transform& icon = CoinBG->GetTransform();
        eng::TweenRunner& tweens = GetScene().Tweens();
        tweens.Kill(icon);
        tweens.Scale(icon, 1.1f, 0.05f).OnComplete([&icon, &tweens] { tweens.Scale(icon, 1.0f, 0.05f); });
    }
    // The division rounds down: a reward of 110 adds 4 per coin, 100 over 25 coins, and
    // CoinCompletedAct supplies the last 10.
    const int64_t step = getedCoinCount_ < kFlightCoins ? 1 : getedCoinCount_ / kFlightCoins;
    CurShowCoin = Saturated(static_cast<int64_t>(CurShowCoin) + step);
    const int32_t balance = SavedBalance();
    if (CurShowCoin > balance) CurShowCoin = balance;
    RefreshText();
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Coin);
}

void PlayerCoin::CoinCompletedAct() {
    CurShowCoin = SavedBalance();
    RefreshText();
}

void PlayerCoin::RefreshText() {
    textKnown_ = true;
    if (!CoinText) return;
    // Short numbers stay in the string's own buffer: nothing is allocated.
    char buf[16];
    // A 32-bit number takes at most 11 characters with its sign, so the 16 always suffice.
    const auto end = std::to_chars(buf, buf + sizeof buf, CurShowCoin).ptr;
    CoinText->text.assign(buf, end);
}
