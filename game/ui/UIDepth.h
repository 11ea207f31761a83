#pragma once
// Sets a sorting order at creation: for UI (IsUI), the order of the canvas on its own object (a
// canvas and a raycaster are added when there is none; a canvas below another one is made to sort
// on its own, or the order would have no effect); otherwise the order of every renderer on its own
// object and its active descendants.

#include "engine/core/Component.h"

class UIDepth : public eng::Component {
public:
    int Order = 0;
    bool IsUI = false;

    void Awake() override;
    bool WantsFrameCalls() const override { return false; }
};
