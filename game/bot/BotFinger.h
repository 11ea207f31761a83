#pragma once
// The bot's finger: pointer events the bot decides on during a frame, handed to the scene's pointer
// input after that frame's own input has been cleared, so the next frame's event system delivers
// them exactly as it delivers a person's touches. Points are given in the UI canvas's units (from
// its centre) and turned into screen pixels through the canvas's own placement.
//
// A scene system: made after the pointer input (its constructor makes sure of it), so its OnRender
// runs after the pointer input has emptied its list. At most a few events wait at once; nothing
// allocates per frame.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/PointerEvent.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

class BotFinger : public eng::SceneSystem {
public:
    static constexpr int kPointerId = 0;

    explicit BotFinger(eng::Scene& scene);

    // Queues a touch at `canvasPoint` of the canvas `canvas` for the next frame.
    void Touch(eng::PointerPhase phase, const eng::GameObject& canvas, eng::Vec2 canvasPoint);
    // Queues a touch at screen pixel `pixel` for the next frame.
    void TouchPixel(eng::PointerPhase phase, eng::Vec2 pixel);
    // The pixel of a canvas point.
    static eng::Vec2 PixelOf(const eng::GameObject& canvas, eng::Vec2 canvasPoint);

    void OnRender() override;

private:
    eng::Scene& scene_;
    std::vector<eng::PointerEvent> queued_;
};
