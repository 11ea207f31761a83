#pragma once
// The placement of a UI element inside its parent's rectangle, on top of the object's Transform.
//
// Anchors (min and max, fractions of the parent's rectangle) say which part of the parent the element
// hangs from; when they differ the element stretches with the parent. The pivot (fractions of the
// element's own rectangle) is the point the Transform's local position places. The anchored
// position is the pivot's offset from the anchor reference point (the anchor box, blended by the
// pivot), and the size delta is how much larger the element is than its anchor box:
//     size = parent size × (anchorMax − anchorMin) + sizeDelta
//
// The Transform's local position stays the one truth for where the element is, so tweens and game
// code may move it freely. When the parent's rectangle, the anchors or the pivot change, the local
// position is shifted so the anchored position stays the same (a top-anchored bar stays at the top
// of a taller screen). That catch-up happens on every read of this component's geometry and in the
// canvas system's pass at the start of each frame, so it is never seen stale. The pass visits only
// what changed: a rect whose size, anchors or pivot change, that is moved under another parent, or
// whose parent's rect comes or goes, is marked for layout with everything below it, and the rects
// above it are marked as having something below to lay out.
//
// Units are canvas units: on a screen-space canvas the world space of its elements is screen pixels
// (origin bottom-left, y up), and a root canvas's own scale maps canvas units onto them.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace eng {

class RectTransform : public Component {
public:
    RectTransform() : Component(Kind()) {}
    // The kind tag of every rect: the layout pass and the parent lookups find it without a cast.
    static const void* Kind() {
        static const char tag = 0;
        return &tag;
    }

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    // Each setter keeps the anchored position (the local position follows).
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The rectangle's size in canvas units; SetSize changes the size delta to get it.
    Vec2 Size() const;
    void SetSize(Vec2 size);

    // The rectangle in the element's own local space (the pivot at the origin).
    UIRect GetRect() const;
    // Corners lower-left, upper-left, upper-right, lower-right, in local or world space.
    void GetLocalCorners(Vec3 (&corners)[4]) const;
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // The screen pixels the element covers (the box around its world corners), for an element on
    // a screen-space canvas.
    UIRect ScreenRect() const;

    // The parent object's rect transform, or nullptr at the top of a UI tree.
    RectTransform* ParentRect() const;
    // Brings this element's local position (and its ancestors') up to date with the parent rectangles.
    void SyncChain() const;

    void Awake() override;
    // Tells the scene's event system to let go of the element before it is freed, and lays its
    // children out again (they hang from the rect above it now).
    void OnDestroy() override;
    void OnAttached() override { MarkLayoutDirty(); }
    void OnTransformParentChanged() override { MarkLayoutDirty(); }
    bool WantsFrameCalls() const override { return false; }

private:
    friend class CanvasSystem;
    Vec2 AnchorReference() const;
    void Sync() const;
    // This rect and everything below it wait for the layout pass; the rects above are told.
    void MarkLayoutDirty();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // The anchor reference point the local position was last consistent with.
    mutable Vec2 reference_{0, 0};
    mutable bool referenceKnown_ = false;
    // The parent object's rect as last looked up, good while the object and the lookup generation
    // are the same.
    mutable RectTransform* parent_ = nullptr;
    mutable const GameObject* parentObject_ = nullptr;
    mutable uint64_t parentGeneration_ = 0;
    bool layoutDirty_ = true;   // this rect and those below wait for the layout pass
    bool childDirty_ = false;   // some rect below waits for the layout pass
};

}  // namespace eng
