#include "game/progress/CoinEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

void CoinEffect::Start() {
    Warm(WarmCount);
}

void CoinEffect::MeetOnlyTheGround() {
    eng::PhysicsWorld& world = GetScene().System<eng::PhysicsWorld>();
    for (int layer = 0; layer < 32; ++layer) world.SetLayerCollision(kCoinLayer, layer, layer == GroundLayer);
}

void CoinEffect::Warm(int count) {
    effects_.reserve(static_cast<size_t>(std::max(count, 0)) * 2);
    while (static_cast<int>(effects_.size()) < count) Make();
    // Every coin is switched on once, so the renderer's lists and the physics world have room for
    // the whole pool (Bullet keeps the blocks a body gave back) before the first hit needs it.
    for (Effect& e : effects_)
        if (!e.IsUsing) e.CoinObj->SetActive(true);
    GetScene().System<eng::PhysicsWorld>().SyncTransforms();
    for (Effect& e : effects_)
        if (!e.IsUsing) e.CoinObj->SetActive(false);
}

CoinEffect::Effect& CoinEffect::Make() {
    if (effects_.empty()) MeetOnlyTheGround();
    eng::GameObject& coin = GetScene().CreateObject("SprayCoin", &GetGameObject());
    coin.SetActive(false);
    coin.SetLayer(kCoinLayer);
    coin.GetTransform().SetLocalScale(eng::Vec3(CoinScale));
    auto& look = coin.AddComponent<eng::MeshRenderer>(CoinMesh, CoinMaterial);
    // The coin stands on its edge like the mesh: a disc one unit across, its faces along z.
    coin.AddComponent<eng::BoxCollider>(eng::Vec3(1, 1, 0.15f));
    // A coin slower than 0.3 a second and turning less than a radian a second for a tenth of a
    // second has landed and sleeps; at the top of a bounce it is never that slow for so long.
    auto& rig = coin.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{.mass = 0.05f,
                                                                    .friction = 0.5f,
                                                                    .restitution = 0.35f,
                                                                    .linearSleepingThreshold = 0.3f,
                                                                    .angularSleepingThreshold = 1.0f,
                                                                    .deactivationTime = 0.1f});
    effects_.push_back(Effect{.CoinObj = &coin, .CoinRig = &rig, .CoinRenderer = &look});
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
    e.CoinRig->SetAngularVelocity(eng::Vec3(a, b, c) * 10.0f);
    const float x = rnd.Range(-1.0f, 1.0f), z = rnd.Range(-1.0f, 1.0f);
    e.CoinRig->SetVelocity(glm::normalize(eng::Vec3(x, 2, z)) * Speed);
}

void CoinEffect::OnEffectEnd(Effect& e) {
    e.IsUsing = false;
    // Switched off, the coin's body leaves the physics world, which then spends nothing on it.
    e.CoinObj->SetActive(false);
    e.CoinRig->SetVelocity(eng::Vec3(0));
    e.CoinObj->GetTransform().SetLocalPosition(eng::Vec3(0));
    e.EffectPassedLife = 0;
}

bool CoinEffect::Effect::Shown() const {
    return CoinRenderer && CoinRenderer->IsActiveAndEnabled();
}

int CoinEffect::InFlight() const {
    return static_cast<int>(
        std::count_if(effects_.begin(), effects_.end(), [](const Effect& e) { return e.IsUsing; }));
}

void CoinEffect::Update() {
    const float dt = GetScene().GetTime().deltaTime;
    for (Effect& e : effects_) {
        if (!e.IsUsing) continue;
        e.EffectPassedLife += dt;
        if (e.EffectPassedLife >= Life + e.RandomLife) OnEffectEnd(e);
    }
}
