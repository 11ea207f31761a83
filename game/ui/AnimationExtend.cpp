#include "game/ui/AnimationExtend.h"

#include "engine/core/GameObject.h"

namespace {

AnimationBase* Playable(eng::GameObject* obj) {
    // One marked destroyed goes at the end of the frame: an animation started on it would never end.
    if (!obj || obj->IsDestroyed() || !obj->ActiveSelf()) return nullptr;
    return obj->GetComponent<AnimationBase>();
}

}  // namespace

AnimationBase* AnimationExtend::PlayAni(eng::GameObject* obj, std::any aType, const VTransform& vTrf,
                                        std::function<void()> cact, std::function<void()> uact) {
    AnimationBase* ani = Playable(obj);
    if (!ani) return nullptr;
    ani->aniType = std::move(aType);
    ani->vTransform = vTrf;
    ani->updateAct = std::move(uact);
    ani->completedAct = std::move(cact);
    ani->Play();
    return ani;
}

void AnimationExtend::StopAni(eng::GameObject* obj) {
    if (AnimationBase* ani = Playable(obj)) ani->Kill();
}

void AnimationExtend::PauseAni(eng::GameObject* obj) {
    if (AnimationBase* ani = Playable(obj)) ani->Pause();
}
