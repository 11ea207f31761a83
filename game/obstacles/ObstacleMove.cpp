/*
 * Slides the body by settling the direction first, from where the last step left it, and stepping
 * after.
 */
#include "game/obstacles/ObstacleMove.h"

#include "engine/core/Transform.h"

void ObstacleMove::OnEnable() {
    GetTransform().SetLocalPosition({0, 0, 0});
    MoveDir = StartMoveDir;
}

void ObstacleMove::FixedUpdate() {
    eng::Transform& t = GetTransform();
    eng::Vec3 p = t.LocalPosition();
    // With a distance of 1 and a step of 0.3, x goes 0.9, 1.2, then back to 0.9.
    if (p.x >= MoveDistance)
        MoveDir = -1;
    else if (p.x <= -MoveDistance)
        MoveDir = 1;
    p.x += MoveStep * static_cast<float>(MoveDir);
    t.SetLocalPosition(p);
}
