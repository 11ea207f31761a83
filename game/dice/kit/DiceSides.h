#pragma once
// The dice kit's side-definition component: every side of one die, and the one question the game
// asks of it, which side points most nearly to world up for a given orientation of the die.
//
// Ties (a die balanced exactly on an edge) go to the side listed first. A die with no sides has no
// best match: GetDiceSideMatch returns nullptr, and Validate() names the object in the dev log.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/dice/kit/DiceSide.h"

class DiceSides : public eng::Component {
public:
    DiceSides() = default;
    explicit DiceSides(std::vector<DiceSide> sides) : Sides(std::move(sides)) {}

    // The six sides of a cube: values for +y, −y, +z, −z, +x, −x of the die's own frame, in that
    // order (so values[0] is up when the die is not turned).
    static std::vector<DiceSide> Cube(const std::array<int, 6>& values);

    // The side whose direction, turned by `rotation` (the die's world rotation), points most nearly
    // along `up`; nullptr when there are no sides.
    const DiceSide* GetDiceSideMatch(const eng::Quat& rotation, eng::Vec3 up = eng::kVecUp) const;
    // How well the best side lines up with `up`: the cosine of the angle between them (1 = flat).
    float MatchQuality(const eng::Quat& rotation, eng::Vec3 up = eng::kVecUp) const;

    // Checks the definitions once (at least one side, non-zero directions, a value on each side);
    // each problem is a dev-log error naming the object and the side. True when all is well.
    bool Validate() const;

    void Awake() override { Validate(); }
    bool WantsFrameCalls() const override { return false; }

    std::vector<DiceSide> Sides;
};
