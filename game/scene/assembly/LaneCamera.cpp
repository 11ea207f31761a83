#include "game/scene/assembly/LaneCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void LaneCamera::Awake() {
    camera_ = GetComponent<eng::Camera>();
}

float LaneCamera::FieldOfViewFor(float aspect) const {
    const eng::Transform& t = GetTransform();
    const eng::Vec3 from = t.Position(), forward = t.Forward(), right = t.Right(), up = t.Up();
    // For each point, how far off the view axis it lies, as the tangent of its angle, across and up.
    float across = 0, above = 0, below = 0;
    for (const eng::Vec3& p : FitPoints) {
        const eng::Vec3 d = p - from;
        const float depth = glm::dot(d, forward);
        if (depth <= 0.01f) continue;  // behind the camera: nothing a field of view can do
        across = std::max(across, std::abs(glm::dot(d, right)) / depth);
        const float y = glm::dot(d, up) / depth;
        above = std::max(above, y);
        below = std::max(below, -y);
    }
    // The view's half height as a tangent: the width fitted to the screen, or the length if that
    // needs more.
    const float byWidth = across / (1 - 2 * SideMargin) / std::max(aspect, 0.01f);
    const float byLength = std::max(above / (1 - 2 * TopMargin), below / (1 - 2 * BottomMargin));
    const float half = std::max({byWidth, byLength, 0.01f});
    return std::clamp(glm::degrees(2 * std::atan(half)), 1.0f, 170.0f);
}

void LaneCamera::Fit(float aspect) {
    fittedAspect_ = aspect;
    if (camera_) camera_->SetFieldOfView(FieldOfViewFor(aspect));
}

void LaneCamera::LateUpdate() {
    if (!camera_) return;
    const float aspect = camera_->Aspect();
    if (aspect != fittedAspect_) Fit(aspect);
}
