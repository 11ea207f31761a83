/*
 * Rocks an object by adding a signed step to a running angle each frame.
 */
#include "game/ui/DragTipAni.h"

#include "engine/core/Transform.h"

void DragTipAni::OnEnable() {
    RotationDir = 1;
    Angle = 0;
    GetTransform().SetLocalEulerAngles(eng::Vec3(0, 0, 0));
}

void DragTipAni::Update() {
    // The sign is set rather than flipped, so several frames beyond the limit cannot turn the
    // swing outward again.
    if (Angle >= 4.15f) RotationDir = -1;
    else if (Angle <= -4.15f) RotationDir = 1;
    Angle += RotationSpace * static_cast<float>(RotationDir);
    if (Angle >= -4.0f && Angle <= 4.0f) GetTransform().SetLocalEulerAngles(eng::Vec3(0, 0, Angle));
}
