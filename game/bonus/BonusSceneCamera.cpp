#include "game/bonus/BonusSceneCamera.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

void BonusSceneCamera::SetCameraPositionInScene(int32_t w, int32_t h) { SetCameraPos(std::max(w, h)); }

void BonusSceneCamera::SetCameraPos(int32_t maxLength) {
    const int32_t index = maxLength - kSmallestSide;
    if (!CameraTrf || index < 0 || index >= static_cast<int32_t>(CameraPositions.size())) return;
    eng::Vec3 at = CameraPositions[static_cast<size_t>(index)];
    const eng::Vec2 screen = GetScene().System<eng::RenderWorld>().ScreenSize();
    // A window of no size yet has no shape to fit; the table position serves until it has one.
    if (screen.x > 0 && screen.y > 0) {
        const float a = (screen.y / screen.x) / 1.6666666f;
        if (a > 1) at *= a;
    }
    CameraTrf->SetLocalPosition(at);
}
