#pragma once
// One cloud puff: in the manager's template list, one colour's template; in its pool, one instance.
// A played puff is in use until its particle system reports that it stopped, then free again; it
// stays where it was, its particles spent, until it is played again. CloudEffect::EffectEnable()
// silences every puff at once (the play controller does while it clears the lane).

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng
class CloudEffectMgr;

class CloudEffect {
public:
    static bool EffectEnable() { return effectEnable_; }
    static void EffectEnable(bool enable);

    std::string ColorId;
    eng::GameObject* Effect = nullptr;
    eng::ParticleSystem* Particle = nullptr;

    bool IsUsing() const { return isUsing_; }

    // A new instance of this template under `parent`, its end reported to StopAct; nullptr when
    // this entry has no Effect (or it is not a copyable template object).
    std::unique_ptr<CloudEffect> Clone(eng::GameObject* parent) const;
    // Shows the puff at the world `position` with the local `scale` and plays it.
    void PlayEffect(eng::Vec3 position, eng::Vec3 scale);
    void StopAct();

private:
    friend class CloudEffectMgr;
    CloudEffectMgr* pool_ = nullptr;  // the manager it belongs to, told when it is free again
    int index_ = -1;                  // its place in the pool
    bool isUsing_ = false;
    bool queued_ = false;  // waiting in the manager's free list
    static bool effectEnable_;
};
