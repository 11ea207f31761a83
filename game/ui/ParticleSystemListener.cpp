#include "game/ui/ParticleSystemListener.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleSystemListener::Start() {
    // The engine's particle systems always report their stop once per play; only looping needs off.
    if (auto* system = GetComponent<eng::ParticleSystem>()) system->SetLooping(false);
}

void ParticleSystemListener::OnParticleSystemStopped() {
    if (!ParticleEndCallback) return;
    const std::function<void()> callback = ParticleEndCallback;  // it may replace itself
    callback();
}
