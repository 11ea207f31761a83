#include "game/ai/LaneKeeper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/core/GameReset.h"

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
// Deeper than this under the ground's top a unit is under the lane: the controllers lift a unit
// that sank a little back by themselves, never one this deep.
constexpr float kUnderGround = 0.5f;

std::string Where(eng::Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

LaneKeeper::Lane LaneKeeper::lane_{kNone, -kNone, kNone, -kNone};

void LaneKeeper::SetLane(float halfWidth, float backZ, float frontZ) {
    GameReset::Register(&lane_, [] { ClearLane(); });
    lane_ = {halfWidth, backZ, frontZ, -kUnderGround};
}

void LaneKeeper::ClearLane() {
    lane_ = {kNone, -kNone, kNone, -kNone};
}

bool LaneKeeper::KeepOnLane(eng::CharacterController& unit) {
    const eng::Vec3 p = unit.GetTransform().LocalPosition();
    if (p.y >= lane_.lowestY && std::abs(p.x) <= lane_.halfWidth && p.z >= lane_.backZ && p.z <= lane_.frontZ)
        return false;
    PutBack(unit);
    return true;
}

void LaneKeeper::PutBack(eng::CharacterController& unit) {
    eng::Transform& t = unit.GetTransform();
    const eng::Vec3 was = t.LocalPosition();
    // On the ground at the nearest place inside the walls; the next move lands it on what is
    // there, or puts it out of an obstacle standing there.
    const eng::Vec3 scale = glm::abs(t.LossyScale());
    const float r = std::min(unit.Radius() * std::max(scale.x, scale.z), lane_.halfWidth);
    const float back = lane_.backZ + r, front = std::max(back, lane_.frontZ - r);
    const float x = std::clamp(was.x, -lane_.halfWidth + r, lane_.halfWidth - r);
    const float z = std::clamp(was.z, back, front);
    const eng::Vec3 now(x, 0, z);
    t.SetLocalPosition(now);
    const bool under = !(was.y >= lane_.lowestY);
    eng::DevLog::Error("lane", unit.GetGameObject().Name() +
                                   (under ? " fell under the lane at " : " left the lane at ") + Where(was) +
                                   "; put back on the lane at " + Where(now));
}
