#pragma once
// A skeleton for rigidly skinned meshes: bones with a parent and a joint position in the mesh's rest
// pose, plus named pose clips. A clip is a procedure that, given where the pose is in its clip
// (0..1, wrapping for looping states), writes each bone's rotation relative to the rest pose and an
// offset of the whole figure. Clips are looked up by the animator state name ("idle", "walk"...).
// Bones must be listed parents first. Shared by every renderer of the figure.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

inline constexpr int kMaxBones = 16;

struct RigBone {
    std::string name;
    int parent = -1;   // index of an earlier bone, -1 for the root
    Vec3 joint{0};     // joint position in the mesh's rest pose (mesh space)
};

struct Pose {
    std::array<Quat, kMaxBones> rotation;  // relative to the rest pose, per bone
    Vec3 offset{0};                        // moves the whole figure (a bounce in a run)
    Pose() { rotation.fill(Quat(1, 0, 0, 0)); }
    // Component-wise blend from `a` to `b` (slerp per bone).
    static Pose Blend(const Pose& a, const Pose& b, float t);
};

using PoseClip = std::function<void(float poseTime, Pose& pose)>;

class Rig {
public:
    // Bones beyond kMaxBones or with a parent that is not an earlier bone are dropped with a dev-log
    // error naming the rig and the bone.
    Rig(std::string name, std::vector<RigBone> bones);

    const std::string& Name() const { return name_; }
    int BoneCount() const { return static_cast<int>(bones_.size()); }
    const std::vector<RigBone>& Bones() const { return bones_; }
    int FindBone(std::string_view name) const;

    void AddClip(std::string stateName, PoseClip clip);
    // The clip for a state name, or null.
    const PoseClip* FindClip(std::string_view stateName) const;

    // Fills `pose` from the clip of `stateName` at `poseTime` (the rest pose when there is no clip).
    void Evaluate(std::string_view stateName, float poseTime, Pose& pose) const;
    // Skinning matrices: out[b] takes a rest-pose mesh-space point of bone b to its posed position.
    void Skin(const Pose& pose, std::span<Mat4> out) const;

private:
    std::string name_;
    std::vector<RigBone> bones_;
    std::vector<std::pair<std::string, PoseClip>> clips_;
};

using RigPtr = std::shared_ptr<const Rig>;

}  // namespace eng
