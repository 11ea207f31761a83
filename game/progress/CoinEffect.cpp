#include "game/progress/CoinEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

void CoinEffect::Start() {
    Warm(WarmCount);
}

void CoinEffect::Warm(int count) {
    effects_.reserve(static_cast<size_t>(std::max(count, 0)) * 2);
    while (static_cast<int>(effects_.size()) < count) Make();
}

CoinEffect::Effect& CoinEffect::Make() {
    eng::GameObject& coin = GetScene().CreateObject("SprayCoin", &GetGameObject());
    coin.GetTransform().SetLocalScale(eng::Vec3(CoinScale));
    if (CoinMesh) coin.AddComponent<eng::MeshRenderer>(CoinMesh, CoinMaterial);
    coin.SetActive(false);
    effects_.push_back(Effect{.CoinObj = &coin});
    return effects_.back();
}

void CoinEffect::ShowEffect(eng::Vec3 startPos, int coinCount) {
    size_t next = 0;
    for (int i = 0; i < coinCount; ++i) {
        while (next < effects_.size() && effects_[next].IsUsing) ++next;
        // Too few free: the pool grows by one, kept for the next bursts.
        Effect& e = next < effects_.size() ? effects_[next] : Make();
        PlayEffect(e, startPos);
    }
}

void CoinEffect::PlayEffect(Effect& e, eng::Vec3 startPos) {
    eng::Random& rnd = GetScene().GetRandom();
    e.CoinObj->SetActive(true);
    e.CoinObj->GetTransform().SetPosition(startPos);
    e.EffectPassedLife = 0;
    e.RandomLife = rnd.Range(0.0f, MaxRandomLife);
    e.IsUsing = true;
    const float a = rnd.Range(-1.0f, 1.0f), b = rnd.Range(-1.0f, 1.0f), c = rnd.Range(-1.0f, 1.0f);
    // Radians per second times ten, as degrees.
    e.Spin = eng::Vec3(a, b, c) * 10.0f * 57.29578f;
    const float x = rnd.Range(-1.0f, 1.0f), z = rnd.Range(-1.0f, 1.0f);
    e.Velocity = glm::normalize(eng::Vec3(x, 2, z)) * Speed;
}

void CoinEffect::OnEffectEnd(Effect& e) {
    e.IsUsing = false;
    e.CoinObj->SetActive(false);
    e.Velocity = eng::Vec3(0);
    e.CoinObj->GetTransform().SetLocalPosition(eng::Vec3(0));
    e.EffectPassedLife = 0;
}

int CoinEffect::InFlight() const {
    return static_cast<int>(std::count_if(effects_.begin(), effects_.end(), [](const Effect& e) { return e.IsUsing; }));
}

void CoinEffect::Update() {
    const float dt = GetScene().GetTime().deltaTime;
    for (Effect& e : effects_) {
        if (!e.IsUsing) continue;
        e.EffectPassedLife += dt;
        if (e.EffectPassedLife >= Life + e.RandomLife) {
            OnEffectEnd(e);
            continue;
        }
        eng::Transform& t = e.CoinObj->GetTransform();
        e.Velocity.y -= Gravity * dt;
        eng::Vec3 p = t.Position() + e.Velocity * dt;
        // It comes to rest on the lane, lying where it fell.
        if (p.y < 0) {
            p.y = 0;
            e.Velocity = eng::Vec3(0);
            e.Spin = eng::Vec3(0);
        }
        t.SetPosition(p);
        t.SetEulerAngles(t.EulerAngles() + e.Spin * dt);
    }
}
