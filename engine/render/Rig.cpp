/*
 * Turns a state name and a position in its clip into skinning matrices. Evaluate runs the matching
 * clip over a fresh rest pose, Blend can mix two such poses, and Skin walks the bones once,
 * building each frame on its parent's. That single pass works because the constructor keeps a bone
 * only when its parent already has a lower index.
 */
#include "engine/render/Rig.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/DevLog.h"

namespace eng {

Pose Pose::Blend(const Pose& a, const Pose& b, float t) {
    Pose out;
    for (int i = 0; i < kMaxBones; ++i) out.rotation[i] = glm::slerp(a.rotation[i], b.rotation[i], t);
    out.offset = a.offset + (b.offset - a.offset) * t;
    return out;
}

Rig::Rig(std::string name, std::vector<RigBone> bones) : name_(std::move(name)) {
    for (auto& bone : bones) {
        if (static_cast<int>(bones_.size()) >= kMaxBones) {
            DevLog::Error("render", "rig " + name_ + ": bone " + bone.name + " is beyond the limit of " +
                                        std::to_string(kMaxBones) + " bones");
            continue;
        }
        // With three bones kept, a parent of -1 to 2 passes; 3 would be the bone itself.
        if (bone.parent >= static_cast<int>(bones_.size()) || bone.parent < -1) {
            DevLog::Error("render", "rig " + name_ + ": bone " + bone.name + " names a parent that is not an earlier bone");
            continue;
        }
        bones_.push_back(std::move(bone));
    }
}

int Rig::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Rig::AddClip(std::string stateName, PoseClip clip) {
    for (auto& [name, c] : clips_)
        if (name == stateName) {
            c = std::move(clip);
            return;
        }
    clips_.emplace_back(std::move(stateName), std::move(clip));
}

const PoseClip* Rig::FindClip(std::string_view stateName) const {
    for (const auto& [name, clip] : clips_)
        if (name == stateName) return &clip;
    return nullptr;
}

void Rig::Evaluate(std::string_view stateName, float poseTime, Pose& pose) const {
    // Reset first, so bones the clip does not write stand at rest instead of keeping the caller's
    // old values.
    pose = Pose();
    if (const PoseClip* clip = FindClip(stateName); clip && *clip) (*clip)(poseTime, pose);
}

void Rig::Skin(const Pose& pose, std::span<Mat4> out) const {
    // Global joint frames, parents first: G_b = G_parent * T(joint_b - joint_parent) * R_b.
    std::array<Mat4, kMaxBones> global;
    const size_t n = std::min(out.size(), bones_.size());
    for (size_t b = 0; b < n; ++b) {
        const RigBone& bone = bones_[b];
        const Vec3 parentJoint = bone.parent >= 0 ? bones_[static_cast<size_t>(bone.parent)].joint : Vec3(0);
        Mat4 local = glm::translate(Mat4(1), bone.joint - parentJoint) * glm::mat4_cast(pose.rotation[b]);
        // The offset enters at a root and reaches the children through their parent's frame.
        global[b] = bone.parent >= 0 ? global[static_cast<size_t>(bone.parent)] * local
                                     : glm::translate(Mat4(1), pose.offset) * local;
        // Taking the joint to the origin first makes the bone turn about its joint; in the rest
        // pose the product is the identity.
        out[b] = global[b] * glm::translate(Mat4(1), -bone.joint);
    }
}

}  // namespace eng
