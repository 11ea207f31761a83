/*
 * Pairs a camera's view-projection matrix with its viewport rectangle, scaled per axis by the
 * camera's pixel size.
 */
#include "engine/render/ui/CameraScreenView.h"

#include "engine/render/Camera.h"

namespace eng {

ScreenView MakeScreenView(const Camera& camera) {
    ScreenView v;
    v.worldToClip = camera.ViewProjectionMatrix();
    const Vec4 r = camera.ViewportRect();
    const Vec2 px = camera.PixelSize();
    v.pixelRect = {r.x * px.x, r.y * px.y, r.z * px.x, r.w * px.y};
    return v;
}

}  // namespace eng
