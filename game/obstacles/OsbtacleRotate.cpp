/*
 * Adds up the turn as an angle kept from 0 to 360 degrees.
 */
#include "game/obstacles/OsbtacleRotate.h"

#include <cmath>

#include "engine/core/Transform.h"

void OsbtacleRotate::OnEnable() {
    angleY_ = 0;
    GetTransform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}

void OsbtacleRotate::FixedUpdate() {
    angleY_ = std::fmod(angleY_ + RotateStep, 360.0f);
    // std::fmod keeps the sign, so -1.2 becomes 358.8.
    if (angleY_ < 0) angleY_ += 360.0f;
    GetTransform().SetLocalRotation(eng::AngleAxis(angleY_, eng::kVecUp));
}
