#pragma once
// A screen-space UI canvas: the root of a tree of UI elements drawn over the 3D view.
//
// A root canvas (one with no canvas above it) fits itself to the screen. It is laid out for a
// 1080 × 1920 portrait reference resolution and scaled by one factor s, chosen by its scale rule
// from the screen size in pixels (which the platform gives the CanvasSystem):
//     MatchWidth   s = screen width / 1080
//     MatchHeight  s = screen height / 1920
//     Expand       s = min of the two (the default): the whole reference area is always on screen,
//                  and the canvas grows in the other direction (a taller phone gets a taller canvas)
// The canvas rectangle is then screen size / s canvas units, centred on the screen, and one canvas
// unit is s pixels. Its elements' world space is screen pixels (origin bottom-left, y up).
//
// Canvases are drawn in order of sortingOrder, lowest first (equal orders in the order they were
// switched on); inside a canvas, parents before children and children in sibling order, so later
// siblings are on top. A canvas below another canvas joins its parent's drawing unless it sets
// overrideSorting, in which case it is drawn (and hit by the pointer) in its own sortingOrder turn.
// A canvas takes pointer events only when its object also has an enabled GraphicRaycaster.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class CanvasScaleRule { MatchWidth, MatchHeight, Expand };

class Canvas : public Component {
public:
    Canvas() : Component(Kind()) {}
    // The kind tag of every canvas, for the canvas walks.
    static const void* Kind() {
        static const char tag = 0;
        return &tag;
    }

    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    CanvasScaleRule scaleRule = CanvasScaleRule::Expand;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // No canvas above this one.
    bool IsRootCanvas() const;
    // Draws and takes pointer events in its own sortingOrder turn.
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }
    // The nearest sorting root at or above this canvas.
    const Canvas& SortingRoot() const;
    // Pixels per canvas unit for `screen` (pixels).
    float ScaleFactorFor(Vec2 screen) const;
    // Pixels per canvas unit now (1 for a canvas below another one: it inherits its parent's scale).
    float ScaleFactor() const;
    // Fits a root canvas to the current screen size; the canvas system calls it on every resize.
    void FitToScreen();

    // Order in which canvases were switched on (ties between equal sorting orders go by it).
    uint64_t EnableSequence() const { return enableSequence_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCalls() const override { return false; }

private:
    uint64_t enableSequence_ = 0;
};

// Lets the pointer reach the elements of the canvas on the same object.
class GraphicRaycaster : public Component {
public:
    bool WantsFrameCalls() const override { return false; }
};

}  // namespace eng
