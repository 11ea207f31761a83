/*
 * Carries a unit between play and the pool, driven mostly by its object being switched on and off.
 * Hide switches the object off, OnDisable then calls Park, and Park queues the unit and plays the
 * puff and clash sound. On the way back the pool clears parked_ before Reuse switches the unit on,
 * so OnEnable finds the flag still set only when something else did it.
 */
#include "game/stickman/StickmanInfo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/scene/CloudEffect.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/sound/SoundMgr.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanCreator.h"

float StickmanInfo::Radius() const {
    return Controller ? Controller->Radius() : 0.0f;
}

void StickmanInfo::SetStickmanMat(const eng::MaterialPtr& mat) {
    if (StickmanRender) StickmanRender->SetSharedMaterial(mat);
}

void StickmanInfo::Show() {
    GetGameObject().SetActive(true);
    IsUsing = true;
}

void StickmanInfo::Reuse() {
    Show();
}

void StickmanInfo::Hide() {
    IsUsing = false;
    eng::GameObject& o = GetGameObject();
    // Both flags must be read before SetActive changes them. An object already off by its own flag
    // is not parked a second time.
    const bool ownFlag = o.ActiveSelf();
    const bool live = o.ActiveInHierarchy();
    o.SetActive(false);
    // Out of the hierarchy with its parent, it runs no switch-off step: park it here, unseen.
    if (ownFlag && !live) Park(false);
}

void StickmanInfo::Recycle() {
    IsUsing = false;
    if (StickmanBuffer* buffer = StickmanBuffer::Instance()) buffer->RecycleStickman(this);
}

void StickmanInfo::SetParent(eng::GameObject* parent) {
    GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
}

void StickmanInfo::SetPosition(eng::Vec3 position) {
    // The height is dropped so units stay on the container's ground; SetWorldPosition keeps it.
    GetTransform().SetLocalPosition({position.x, 0, position.z});
}

void StickmanInfo::SetWorldPosition(eng::Vec3 position) {
    GetTransform().SetPosition(position);
}

void StickmanInfo::SetDirection(eng::Vec3 dir) {
    // A vector shorter than about a millionth has no usable direction, so the unit keeps its
    // facing.
    if (glm::dot(dir, dir) < 1e-12f) return;
    GetTransform().SetRotation(eng::LookRotation(dir));
}

void StickmanInfo::SetAnimatorSpeed(float speed) {
    if (StickmanAnimator) StickmanAnimator->SetSpeed(speed);
}

void StickmanInfo::ReSize() {
    GetTransform().SetLocalScale(StickmanScale);
}

void StickmanInfo::Awake() {
    // Remembers the template's scale for ReSize, which must not run before this.
    StickmanScale = GetTransform().LocalScale();
}

void StickmanInfo::OnEnable() {
    IsUsing = true;
    if (parked_) {
        // Switched on by something other than the pool: its pool entry is dead from now on.
        parked_ = false;
        if (StickmanBuffer* buffer = StickmanBuffer::Instance()) buffer->Unparked(*this);
    }
}

void StickmanInfo::OnDisable() {
    // Left the lane only with a parent (or the scene is closing): still in play, not parked.
    if (GetGameObject().ActiveSelf()) return;
    Park(true);
}

void StickmanInfo::OnDestroy() {
    // The pool and the creator hold raw pointers to this unit; either may already be gone when the
    // scene closes.
    if (StickmanBuffer* buffer = StickmanBuffer::Instance()) buffer->Forget(*this);
    if (StickmanCreator* creator = StickmanCreator::Instance()) creator->Forget(*this);
}

void StickmanInfo::Park(bool puff) {
    // A unit with EnableRecycle off stays out of the pool but still leaves its puff.
    if (EnableRecycle) Recycle();
    if (!puff) return;
    CloudEffectMgr* effects = CloudEffectMgr::Instance();
    if (!effects) return;
    CloudEffect* effect = effects->GetEffect(StickmanColor);
    // Without an effect for this colour there is no clash sound either.
    if (!effect) return;
    const float s = Scale();
    effect->PlayEffect(GetTransform().Position() + eng::Vec3(0, kPuffLift * s, 0), eng::Vec3(kPuffScale * s));
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Clash);
}
