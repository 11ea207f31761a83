#pragma once
// Draws a rigidly skinned mesh (each vertex follows one bone of a Rig) in the pose of its animator.
// The pose comes from the Animator on this object or its nearest ancestor: the clip named like the
// animator's current state, at its pose time; a state change blends over BlendTime() seconds.
// Without an animator it plays its own fallback state on its own clock (scaled time), so a figure
// without game logic still moves. The pose is evaluated only by a backend that draws (never by the
// null backend); BoneMatrices() is the latest result.
//
// Skinned renderers that share mesh and material are still drawn with one instanced call: each
// instance carries its own bone matrices.

#include <array>
#include <span>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rig.h"

namespace eng {

class Animator;

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() { bones_.fill(Mat4(1)); }
    SkinnedMeshRenderer(MeshPtr mesh, RigPtr rig, MaterialPtr material) : mesh_(std::move(mesh)), rig_(std::move(rig)) {
        bones_.fill(Mat4(1));
        SetSharedMaterial(std::move(material));
    }

    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const RigPtr& GetRig() const { return rig_; }
    void SetRig(RigPtr rig) { rig_ = std::move(rig); }

    // The animator the pose follows; found on enabling (this object or an ancestor) unless set.
    Animator* GetAnimator() const { return animator_; }
    void SetAnimator(Animator* animator) { animator_ = animator; animatorSet_ = animator != nullptr; }

    // Used when there is no animator: the state played and its clip length in seconds.
    void SetFallbackState(std::string stateName, float clipLength = 1.0f);
    const std::string& FallbackState() const { return fallbackState_; }
    // Phase offset of the own clock, 0..1, so a crowd does not move in lockstep.
    void SetClockPhase(float phase) { clock_ = phase; }

    float BlendTime() const { return blendTime_; }
    void SetBlendTime(float seconds) { blendTime_ = seconds; }

    // Advances the own clock and evaluates the pose (called by a drawing backend once per frame).
    void UpdatePose(float dt);
    // The state the pose was last taken from.
    const std::string& PoseState() const { return lastState_; }
    std::span<const Mat4> BoneMatrices() const { return {bones_.data(), static_cast<size_t>(rig_ ? rig_->BoneCount() : 0)}; }

    void OnEnable() override;

protected:
    void Register(RenderWorld& world) override;
    void Unregister(RenderWorld& world) override;
    void KeepRoom(RenderWorld& world, int change) override;

private:
    MeshPtr mesh_;
    RigPtr rig_;
    Animator* animator_ = nullptr;
    bool animatorSet_ = false;
    std::string fallbackState_ = "idle";
    float fallbackLength_ = 1.0f;
    float clock_ = 0;
    float blendTime_ = 0.15f;
    float blend_ = 1;        // 0 at a state change, 1 when the blend is done
    std::string lastState_;
    Pose from_;
    Pose current_;
    std::array<Mat4, kMaxBones> bones_;
};

}  // namespace eng
