/*
 * Finds the side of a die that best faces a given direction by comparing dot products in the die's
 * own frame, and checks the side list for entries that would spoil that search. MatchQuality
 * builds on GetDiceSideMatch and measures the winner again in world space. Nothing is cached, so a
 * change to Sides counts from the next call.
 */
#include "game/dice/kit/DiceSides.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"

std::vector<DiceSide> DiceSides::Cube(const std::array<int, 6>& values) {
    static const eng::Vec3 kDirections[6] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                             {0, 0, -1}, {1, 0, 0},  {-1, 0, 0}};
    std::vector<DiceSide> sides(6);
    for (int i = 0; i < 6; ++i) sides[i] = DiceSide{kDirections[i], {values[i]}};
    return sides;
}

const DiceSide* DiceSides::GetDiceSideMatch(const eng::Quat& rotation, eng::Vec3 up) const {
    // Turning up into the die's frame once is cheaper than turning every side out of it.
    const eng::Vec3 localUp = glm::inverse(rotation) * up;
    const DiceSide* best = nullptr;
    float bestDot = 0;
    for (const DiceSide& s : Sides) {
        const float len = glm::length(s.Direction);
        // The negated test skips a NaN length as well as a zero one.
        if (!(len > 0)) continue;
        // Dividing by the length keeps a long direction from winning on size: (0, 2, 0) against an
        // up of (0, 1, 0) scores 1, not 2.
        const float d = glm::dot(s.Direction, localUp) / len;
        // The first usable side is taken whatever its score, since even the best may be negative.
        if (!best || d > bestDot) {
            best = &s;
            bestDot = d;
        }
    }
    // Points into Sides, so it is good only until that vector is changed.
    return best;
}

float DiceSides::MatchQuality(const eng::Quat& rotation, eng::Vec3 up) const {
    const DiceSide* s = GetDiceSideMatch(rotation, up);
    if (!s) return -1;
    return glm::dot(glm::normalize(rotation * s->Direction), glm::normalize(up));
}

bool DiceSides::Validate() const {
    const std::string& name = GetGameObject().Name();
    bool ok = true;
    if (Sides.empty()) {
        eng::DevLog::Error("dice", name + ": DiceSides has no sides");
        return false;
    }
    for (size_t i = 0; i < Sides.size(); ++i) {
        if (!(glm::length(Sides[i].Direction) > 0)) {
            eng::DevLog::Error("dice",
                               name + ": DiceSides.Sides[" + std::to_string(i) + "].Direction is zero");
            ok = false;
        }
        if (Sides[i].Values.empty()) {
            eng::DevLog::Error("dice", name + ": DiceSides.Sides[" + std::to_string(i) + "].Values is empty");
            ok = false;
        }
    }
    return ok;
}
