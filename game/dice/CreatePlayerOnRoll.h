#pragma once
// The game's roll receiver. A settled die's face value becomes that many blue player stickmen of
// size class "Stickman_x1.5", in formation where the die rests, but only while the level is being
// played; in any other state the result is dropped. The beginning of the player's drag asks the play
// controller to start play, which it does only on the first drag of a level.
//
// A face value above 6 (a die template of the future, a kit fault) is taken as 6 and one below 0 as
// 0, each with a dev-log line; 0 makes no stickmen.

#include "game/dice/DiceThrowCallback.h"

class CreatePlayerOnRoll : public DiceThrowCallback {
public:
    static constexpr int kMaxFace = 6;

    void OnRollEnded(int value, eng::Vec3 position) override;
    void OnBeginDrag() override;
};
