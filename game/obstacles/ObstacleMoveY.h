#pragma once
// An obstacle that rises and falls between two heights, resting at each: it rests StaySpace seconds,
// then moves to NextY in 0.65 s (the game's default easing), rests for the stay time of the end it
// reached, moves back, and so on. Each time it is switched on it goes back to where it was made and
// heads for the other end: down first when it was made at HighY or above, else up.
//
// Its move is its own: switching it off or on kills the move it was making, so a lift switched on
// again mid-move has no old move running against the new cycle, and a move that something else
// killed is taken up again towards the same end instead of leaving it frozen between the two.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

class ObstacleMoveY : public eng::Component {
public:
    static constexpr float MoveTime = 0.65f;

    float HighY = 1;
    float LowY = 0;
    float HighStaySpace = 1;         // seconds at rest at HighY
    float LowStaySpace = 1;          // seconds at rest at LowY
    eng::Vec3 OriPosition{0, 0, 0};  // the local position it was made at
    float PassedTime = 0;            // seconds rested so far
    float NextY = 0;
    float StaySpace = 0;         // the rest now running
    bool EnableExchange = true;  // resting (true) or moving (false)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MoveTo(float y);

    eng::TweenId move_;
    float moveTarget_ = 0;
};
