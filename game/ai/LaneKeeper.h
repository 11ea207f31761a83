#pragma once
// The safety net under the lane: a unit found under the ground or past the walls has left the lane
// through a physics fault, and would never reach the defeat line nor be hit again, so the level
// could not end. It is put back on the lane straight away, with a dev-log error naming it and where
// it was. The lane is given in the unit container's frame (its ground top at y = 0); with none
// given (tests of other parts, tools) nothing is checked. A unit on the lane costs four compares.

namespace eng {
class CharacterController;
}

class LaneKeeper {
public:
    // The lane's inner faces: x from -halfWidth to halfWidth, z from backZ to frontZ.
    static void SetLane(float halfWidth, float backZ, float frontZ);
    static void ClearLane();

    // After a unit's move: puts it back when it has left the lane; true when it had to.
    static bool KeepOnLane(eng::CharacterController& unit);

private:
    struct Lane {
        float halfWidth, backZ, frontZ, lowestY;
    };
    static Lane lane_;
    static void PutBack(eng::CharacterController& unit);
};
