/*
 * Copies puffs from a template, plays them and returns them to their pool. The particle listener's
 * end callback leads to StopAct, which clears the in-use flag before telling the manager.
 */
#include "game/scene/CloudEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameReset.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/ui/ParticleSystemListener.h"

bool CloudEffect::effectEnable_ = true;

void CloudEffect::EffectEnable(bool enable) {
    GameReset::Register(&effectEnable_, [] { effectEnable_ = true; });
    effectEnable_ = enable;
}

std::unique_ptr<CloudEffect> CloudEffect::Clone(eng::GameObject* parent) const {
    if (!Effect) return nullptr;
    eng::GameObject* copy = Effect->GetScene().Instantiate(Effect->Name(), parent);
    if (!copy) return nullptr;
    auto entry = std::make_unique<CloudEffect>();
    entry->ColorId = ColorId;
    entry->Effect = copy;
    entry->Particle = copy->GetComponent<eng::ParticleSystem>();
    auto* listener = copy->GetComponent<ParticleSystemListener>();
    if (!listener) listener = &copy->AddComponent<ParticleSystemListener>();
    // The callback keeps this raw address. Moving the unique_ptr into the pool leaves the entry
    // itself in place, so the address stays good as long as the entry lives.
    CloudEffect* self = entry.get();
    listener->ParticleEndCallback = [self] { self->StopAct(); };
    return entry;
}

void CloudEffect::PlayEffect(eng::Vec3 position, eng::Vec3 scale) {
    // While effects are off the puff is not marked in use, so it stays free in the pool.
    if (!Effect || !effectEnable_) return;
    isUsing_ = true;
    Effect->SetActive(true);
    Effect->GetTransform().SetPosition(position);
    Effect->GetTransform().SetLocalScale(scale);
    if (Particle) Particle->Play();
}

void CloudEffect::StopAct() {
    isUsing_ = false;
    if (pool_) pool_->Freed(*this);
}
