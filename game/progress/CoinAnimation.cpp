/*
 * Flies pooled coins to a target as a chain of tweens: Play refuses while a coin is out, FlyAni
 * switches the coins on and bursts them apart, CoinFly sends each along FPath, and Arrive switches
 * it off and reports it. The coins' active flags are the sole record of a running play, so
 * IsAllCompleted serves both to refuse a new play and to spot the last arrival.
 */
#include "game/progress/CoinAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "game/progress/CoinObj.h"

void CoinAnimation::Awake() {
    if (CostObj.empty()) CostObj = CoinObj::kTemplate;
    for (int32_t i = 0; i < ObjCount; ++i) {
        eng::GameObject* coin = GetScene().Instantiate(CostObj, &GetGameObject());
        if (!coin) {
            eng::DevLog::Error("coins", GetGameObject().Name() + ": no coin template \"" + CostObj +
                                            "\"; the reward will be counted without coins flying");
            // The coins made so far stay usable; CoinCount limits a play to them.
            break;
        }
        coin->SetActive(false);
        TargetObjs.push_back(coin);
    }
}

void CoinAnimation::OnDestroy() {
    // The tween callbacks hold this and the coin by reference, so none may outlive this object.
    for (eng::GameObject* coin : TargetObjs) GetScene().Tweens().Kill(coin->GetTransform());
}

int32_t CoinAnimation::CoinCount() const {
    // ObjCount is public and can change after Awake, so it is held between 0 and the coins that
    // exist.
    return std::clamp<int32_t>(ObjCount, 0, static_cast<int32_t>(TargetObjs.size()));
}

void CoinAnimation::Update() {
    // 12 degrees more yaw a frame: a turn about the parent's y, without reading the angles back.
    static const eng::Quat spin = eng::QuatFromEuler(eng::Vec3(0, 12, 0));
    const int32_t n = CoinCount();
    for (int32_t i = 0; i < n; ++i) {
        eng::Transform& t = TargetObjs[i]->GetTransform();
        t.SetLocalRotation(spin * t.LocalRotation());
    }
}

bool CoinAnimation::IsAllCompleted() const {
    for (const eng::GameObject* coin : TargetObjs)
        if (coin->ActiveSelf()) return false;
    return true;
}

void CoinAnimation::Play() {
    if (!IsAllCompleted()) return;
    // Rebuilt for each play, so the coins head for where the target is now.
    FPath = FlyPath();
    if (CoinCount() == 0) {
        // Nothing to fly: the reward is shown arrived at once.
        if (completedAct) {
            const auto done = completedAct;
            done();
        }
        return;
    }
    FlyAni();
}

void CoinAnimation::FlyAni() {
    GetTransform().SetLocalEulerAngles(eng::Vec3(0));
    eng::Random& random = GetScene().GetRandom();
    eng::TweenRunner& tweens = GetScene().Tweens();
    const int32_t n = CoinCount();
    for (int32_t i = 0; i < n; ++i) {
        eng::GameObject& coin = *TargetObjs[i];
        eng::Transform& t = coin.GetTransform();
        const float a = random.Range(0.0f, 360.0f);  // used as radians, as the burst always has
        const eng::Vec3 dir(std::cos(a), std::sin(a), 0);
        coin.SetActive(true);
        t.SetLocalScale(eng::Vec3(22));
        t.SetLocalPosition(eng::Vec3(0, 0, static_cast<float>(random.Range(-75, -15))));  // -75 ... -16
        t.SetLocalEulerAngles(eng::Vec3(0, static_cast<float>(random.Range(25, 75)), 0));
        const eng::Vec3 burst = t.LocalPosition() + dir * random.Range(20.0f, 105.0f);
        tweens.MoveLocal(t, burst, 0.325f).OnComplete([this, &coin, &tweens] {
            // Targeting the coin's transform lets Kill in OnDestroy cancel this wait along with
            // the coin's tweens.
            tweens.DelayedCall(0.325f, [this, &coin] { CoinFly(coin, 0); }).SetRealTime().SetTarget(&coin.GetTransform());
        });
    }
}

float CoinAnimation::FlightSeconds(eng::Vec3 from, float delayTime) const {
    const float screenHeight = std::max(1.0f, GetScene().System<eng::CanvasSystem>().ScreenSize().y);
    // On a screen 2000 high, a distance of 1000 is 5 units, which gives 1.125 s when delayTime is
    // 0.
    const float units = glm::length(vTransform.position - from) / screenHeight * kScreenUnitsPerHeight;
    return delayTime + kSecondsPerScreenUnit * units;
}

void CoinAnimation::CoinFly(eng::GameObject& coin, float delayTime) {
    eng::Transform& t = coin.GetTransform();
    const float d = FlightSeconds(t.Position(), delayTime);
    eng::TweenRunner& tweens = GetScene().Tweens();
    tweens.Path(t, FPath, d).SetEase(eng::Ease::InOutQuad).OnUpdate([] {}).OnComplete([this, &coin] { Arrive(coin); });
    // Lasting ten flights, the shrink is still under way when the coin lands; Arrive kills it and
    // resets the scale.
    tweens.Scale(t, eng::Vec3(0), 10 * d);
}

void CoinAnimation::Arrive(eng::GameObject& coin) {
    // Switched off before the IsAllCompleted check below, or the last coin would count itself as
    // still flying.
    coin.SetActive(false);
    GetScene().Tweens().Kill(coin.GetTransform());
    coin.GetTransform().SetLocalScale(eng::Vec3(1));
    if (updateAct) {
        // Called through a copy, so a callback that replaces or clears updateAct does not destroy
        // itself while running.
        const auto step = updateAct;
        step();
    }
    if (IsAllCompleted() && completedAct) {
        const auto done = completedAct;
        done();
    }
}
