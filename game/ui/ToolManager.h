#pragma once
// Conversions between the 3D world and the UI canvas (a plain singleton without state).
//
// WorldPosToRectPosition: the world point as the scene's main camera sees it on screen, as a local
// point of UIManager's canvas rectangle (canvas units from its centre). UIToWordPosition: the world
// point the main camera sees, `zlen` in front of it, where a UI element's world position shows on
// screen. A screen-space canvas's world space is screen pixels, so the UI camera is used only for a
// canvas that is not screen-space. Without a canvas or a main camera both give zero.

#include "engine/core/Math.h"
#include "engine/ui/ScreenView.h"

namespace eng {
class Camera;
}

class ToolManager {
public:
    static ToolManager& Instance();

    eng::Vec2 WorldPosToRectPosition(eng::Vec3 worldPos);
    eng::Vec3 UIToWordPosition(eng::Vec3 uiPos, float zlen);

    // What the UI needs to know of a camera to convert through it.
    static eng::ScreenView ViewOf(const eng::Camera& camera);
    // Either camera may be missing (nullptr): returns the view, or nothing.
    static const eng::ScreenView* ViewOf(const eng::Camera* camera, eng::ScreenView& storage);
};
