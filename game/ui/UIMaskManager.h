#pragma once
// The counted input mask: while any request is outstanding, the mask object is shown over the
// whole interface and takes every touch, so nothing below it can be pressed (the result screens
// hold it during the coin flight). Requests and cancels are counted; the mask hides when the count
// comes back to 0, and extra cancels leave it at 0.
//
// So that the mask really covers everything whatever the layout, at creation the mask object is
// given its own canvas drawn above all others (sorting order kMaskSortingOrder) with a raycaster,
// unless it has a canvas already, and a transparent full-screen image that takes the pointer,
// unless something in it takes the pointer already. A mask object without a rectangle of its own
// is stretched over its parent's whole rectangle.
//
// A mask object that is destroyed leaves the count working with nothing to show or hide.

#include "engine/core/Component.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
}

class UIMaskManager : public eng::Component {
public:
    static constexpr int kMaskSortingOrder = 30000;

    ObjectRef MaskObj;

    static ObjectRef StaticMaskObj;
    static int MaskRequestTime;

    static void RequestMask();
    static void CancelMask();
    static void ForceCancelMask();

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }
};
