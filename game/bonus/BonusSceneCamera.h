#pragma once
// Places the bonus floor's camera for a layout's size: the table gives a local position for each
// larger side from 6 to 15, framed for a 5 : 3 screen; on a taller screen the camera moves out along
// the same line in proportion (height/width ÷ 5/3), so the whole floor stays in view. Sizes outside
// the table leave the camera where it is, and a screen of no size (a window not yet shown) takes
// the table position unscaled. The screen is the render world's.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

class BonusSceneCamera : public eng::Component {
public:
    static constexpr int32_t kSmallestSide = 6;

    void SetCameraPositionInScene(int32_t w, int32_t h);
    void SetCameraPos(int32_t maxLength);

    bool WantsFrameCalls() const override { return false; }

    eng::Transform* CameraTrf = nullptr;
    std::array<eng::Vec3, 10> CameraPositions = {{{0, 10, -4.2f},
                                                  {0, 11, -4.79f},
                                                  {0, 13.2f, -5.5f},
                                                  {0, 14.6f, -6.5f},
                                                  {0, 16.2f, -7.2f},
                                                  {0, 17.5f, -8},
                                                  {0, 19.3f, -8.8f},
                                                  {0, 21, -9.5f},
                                                  {0, 22.8f, -10},
                                                  {0, 24, -11}}};
};
