#pragma once
// Something a canvas draws in its element's rectangle: an Image or a Text. The colour multiplies
// whatever the graphic draws (linear RGBA, each 0 to 1, as the renderer uses). A graphic with raycastTarget takes the pointer:
// it is what the event system finds under a finger, and it stops the finger from reaching the
// elements below it, even when fully transparent (an input mask is such a graphic).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Color.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() : Component(Kind()) {}
    // The kind tag of every graphic, for the canvas walks.
    static const void* Kind() {
        static const char tag = 0;
        return &tag;
    }

    Color color = Color::White();
    bool raycastTarget = true;
    // Extra width and height the pointer hits on each side of the rectangle (x left and right, y
    // top and bottom), in the element's own units; negative values shrink the hit area. Drawing is
    // unaffected.
    Vec2 raycastMargin{0};

    // The element's rect transform (added on Awake when the object has none).
    RectTransform* Rect() const;
    // Whether the screen point (pixels) is over this graphic's rectangle.
    virtual bool IsRaycastHit(Vec2 screen) const;

    void Awake() override;
    bool WantsFrameCalls() const override { return false; }
};

}  // namespace eng
