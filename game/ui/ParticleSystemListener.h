#pragma once
// Tells its owner when the particle system on its object has finished: on its first frame it makes
// the system non-looping (so it does finish), and when the system reports that it has stopped it
// calls ParticleEndCallback, if set. The pooled cloud puffs mark themselves free this way.

#include <functional>

#include "engine/core/Component.h"

class ParticleSystemListener : public eng::Component {
public:
    std::function<void()> ParticleEndCallback;

    void Start() override;
    void OnParticleSystemStopped() override;
    bool WantsFrameCalls() const override { return false; }
};
