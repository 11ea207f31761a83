/*
 * Picks a state and clip position each frame, from the animator if it has a controller and else
 * from its own clock, then evaluates, blends and skins the pose into the bone matrices.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void SkinnedMeshRenderer::SetFallbackState(std::string stateName, float clipLength) {
    fallbackState_ = std::move(stateName);
    // UpdatePose divides by this length, so it is kept above zero.
    fallbackLength_ = clipLength > 1e-4f ? clipLength : 1e-4f;
}

void SkinnedMeshRenderer::OnEnable() {
    if (!animatorSet_) animator_ = GetComponentInParent<Animator>();
    Renderer::OnEnable();
}

void SkinnedMeshRenderer::UpdatePose(float dt) {
    if (!rig_) return;
    const std::string* state = &fallbackState_;
    float t = 0;
    if (animator_ && animator_->Controller()) {
        state = &animator_->CurrentStateName();
        t = animator_->PoseTime();
    } else {
        clock_ += dt / fallbackLength_;
        // Wraps into 0..1: 1.25 becomes 0.25.
        clock_ -= std::floor(clock_);
        t = clock_;
    }
    if (*state != lastState_) {
        // Blend from wherever the figure stands now into the new state.
        if (!lastState_.empty()) {
            // Starting from the displayed pose keeps a change in mid-blend from jumping. The very
            // first state has nothing to blend from.
            from_ = current_;
            blend_ = blendTime_ > 0 ? 0.0f : 1.0f;
        }
        lastState_ = *state;
    }
    Pose target;
    rig_->Evaluate(*state, t, target);
    if (blend_ < 1) {
        // With 0.15 seconds and a dt of 0.03 this adds 0.2 a frame, so five frames finish it.
        blend_ = std::fmin(1.0f, blend_ + dt / blendTime_);
        current_ = Pose::Blend(from_, target, blend_);
    } else {
        current_ = target;
    }
    rig_->Skin(current_, bones_);
}

void SkinnedMeshRenderer::Register(RenderWorld& world) { world.Add(*this); }
void SkinnedMeshRenderer::Unregister(RenderWorld& world) { world.Remove(*this); }
void SkinnedMeshRenderer::KeepRoom(RenderWorld& world, int change) { world.KeepRoom(*this, change); }

}  // namespace eng
