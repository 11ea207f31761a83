/*
 * Converts between world and canvas by way of a screen point: one side projects into it and the
 * other leads out of it. The main camera is looked up on each call, through the scene that
 * UIManager's canvas belongs to, so nothing is cached here and a change of camera or canvas takes
 * effect at the next call.
 */
#include "game/ui/ToolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/UIManager.h"

namespace {

eng::Camera* MainCamera() {
    if (!UIManager::Canvas) return nullptr;
    eng::RenderWorld* world = UIManager::Canvas->GetScene().FindSystem<eng::RenderWorld>();
    return world ? world->MainCamera() : nullptr;
}

}  // namespace

ToolManager& ToolManager::Instance() {
    static ToolManager instance;  // no state: nothing to reset
    return instance;
}

// The viewport is treated as fractions of the pixel size: with 1080 by 1920 pixels, a viewport of
// (0, 0.5, 1, 0.5) becomes the pixel rectangle (0, 960, 1080, 960).
eng::ScreenView ToolManager::ViewOf(const eng::Camera& camera) {
    const eng::Vec2 px = camera.PixelSize();
    const eng::Vec4 vp = camera.ViewportRect();
    return eng::ScreenView{.worldToClip = camera.ViewProjectionMatrix(),
                           .pixelRect = eng::Vec4(vp.x * px.x, vp.y * px.y, vp.z * px.x, vp.w * px.y)};
}

// The result points into `storage`, so the caller's object must live for as long as the returned
// view is used.
const eng::ScreenView* ToolManager::ViewOf(const eng::Camera* camera, eng::ScreenView& storage) {
    if (!camera) return nullptr;
    storage = ViewOf(*camera);
    return &storage;
}

eng::Vec2 ToolManager::WorldPosToRectPosition(eng::Vec3 worldPos) {
    eng::Camera* main = MainCamera();
    const eng::RectTransform* canvas = UIManager::Canvas ? UIManager::Canvas->GetComponent<eng::RectTransform>() : nullptr;
    if (!main || !canvas) return eng::Vec2(0);
    // Only x and y go on to the canvas conversion; the depth is dropped.
    const eng::Vec3 screen = main->WorldToScreenPoint(worldPos);
    eng::ScreenView storage;
    eng::Vec2 local(0);
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, eng::Vec2(screen.x, screen.y),
                                                                  ViewOf(UIManager::UICamera, storage), local);
    return local;
}

eng::Vec3 ToolManager::UIToWordPosition(eng::Vec3 uiPos, float zlen) {
    eng::Camera* main = MainCamera();
    if (!main) return eng::Vec3(0);
    // Canvas needs no test of its own here: MainCamera returns nullptr without one, and that case
    // has already returned.
    const eng::RectTransform* canvas = UIManager::Canvas->GetComponent<eng::RectTransform>();
    eng::ScreenView storage;
    const eng::ScreenView* ui = ViewOf(UIManager::UICamera, storage);
    const bool screenSpace = canvas && eng::RectTransformUtility::IsOnScreenSpaceCanvas(*canvas);
    const eng::Vec2 screen = eng::RectTransformUtility::WorldToScreenPoint(screenSpace ? nullptr : ui, uiPos);
    return main->ScreenToWorldPoint(eng::Vec3(screen.x, screen.y, zlen));
}
