/*
 * Runs a lift in two alternating states, told apart by EnableExchange: a rest that Update counts
 * down, and a tween whose completion starts the next rest.
 */
#include "game/obstacles/ObstacleMoveY.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ObstacleMoveY::Awake() {
    OriPosition = GetTransform().LocalPosition();
}

void ObstacleMoveY::OnEnable() {
    GetScene().Tweens().Kill(move_);
    // Made between the two heights, it counts as low: it rests for LowStaySpace, then rises.
    if (OriPosition.y >= HighY) {
        NextY = LowY;
        StaySpace = HighStaySpace;
    } else {
        NextY = HighY;
        StaySpace = LowStaySpace;
    }
    EnableExchange = true;
    GetTransform().SetLocalPosition(OriPosition);
}

void ObstacleMoveY::OnDisable() {
    GetScene().Tweens().Kill(move_);
}

void ObstacleMoveY::Update() {
    if (!EnableExchange) {
        if (!GetScene().Tweens().IsActive(move_)) MoveTo(moveTarget_);
        return;
    }
    PassedTime += GetScene().GetTime().deltaTime;
    if (PassedTime < StaySpace) return;
    EnableExchange = false;
    PassedTime = 0;
    const float target = NextY;
    // The coming rest and the end after it are settled before the move starts, so on arrival the
    // completion only has to flip the flag.
    if (target >= HighY) {
        StaySpace = HighStaySpace;
        NextY = LowY;
    } else {
        StaySpace = LowStaySpace;
        NextY = HighY;
    }
    MoveTo(target);
}

void ObstacleMoveY::MoveTo(float y) {
    moveTarget_ = y;
    move_ = GetScene()
                .Tweens()
                .MoveLocalY(GetTransform(), y, MoveTime)
                .OnComplete([this] { EnableExchange = true; })
                .Id();
}
