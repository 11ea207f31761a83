#pragma once
// The four walls around a lane of XItems × YItems cells. The walls keep their own thickness (their
// local z scale) and are stretched and placed so that the inner edges frame the cells less Space,
// the walls across the lane reaching over the corners. Only the bonus scene resizes them; otherwise
// they stay as authored.

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

class SceneBound : public eng::Component {
public:
    // Sets the size (cell length 1, space 0.5) and lays the walls out.
    void SetSceneBound(int32_t w, int32_t h);
    // Lays the walls out for the current size. A missing wall is a dev-log error naming it; the other
    // walls are still placed.
    void SetBoundPos();

    bool WantsFrameCalls() const override { return false; }

    int32_t XItems = 1;
    int32_t YItems = 1;
    float ItemLength = 1.0f;
    float Space = 0.5f;
    eng::GameObject* BoundRight = nullptr;
    eng::GameObject* BoundLeft = nullptr;
    eng::GameObject* BoundUp = nullptr;
    eng::GameObject* BoundDown = nullptr;
};
