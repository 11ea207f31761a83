/*
 * Keeps pointer events in a queue from the moment they are asked for until OnRender, which pushes
 * them into the scene's pointer input in the order they came. A press and release queued in one
 * frame therefore arrive in that order.
 */
#include "game/bot/BotFinger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

BotFinger::BotFinger(eng::Scene& scene) : scene_(scene) {
    scene.System<eng::PointerInput>();
    queued_.reserve(8);
}

eng::Vec2 BotFinger::PixelOf(const eng::GameObject& canvas, eng::Vec2 canvasPoint) {
    // A screen-space canvas stands in pixels: its transform carries a canvas point there.
    const eng::Vec3 p = canvas.GetTransform().TransformPoint(eng::Vec3(canvasPoint, 0));
    return {p.x, p.y};
}

void BotFinger::Touch(eng::PointerPhase phase, const eng::GameObject& canvas, eng::Vec2 canvasPoint) {
    TouchPixel(phase, PixelOf(canvas, canvasPoint));
}

void BotFinger::TouchPixel(eng::PointerPhase phase, eng::Vec2 pixel) {
    queued_.push_back(eng::PointerEvent{.id = kPointerId, .phase = phase, .position = pixel});
}

void BotFinger::OnRender() {
    eng::PointerInput& input = scene_.System<eng::PointerInput>();
    for (const eng::PointerEvent& e : queued_) input.Push(e);
    // Clearing keeps the vector's capacity, so the reserved slots serve every frame.
    queued_.clear();
}
