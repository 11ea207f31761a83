#pragma once
// The reward objects of a bonus layout: one copy of the matching reward template at the centre of
// each group (the mean of its cells), under this object, which is centred on the grid. A group's id
// picks its reward: the first RewardObj with that RewardId; a group with none gets no object.
// Init puts the previous layout's reward objects away first, so a second layout never shows beside
// the first; a group without cells has no centre and gets none.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/bonus/AreaGroups.h"
#include "game/core/ObjectRef.h"

struct RewardObj {
    int32_t RewardId = 0;
    ObjectRef RObject;  // a template object
};

class AreaPoint : public eng::Component {
public:
    void Init(const AreaGroups& ags);
    void SetPointByGroupPosition(eng::GameObject& point, const PosGroup& group);
    void SetPointPosition(eng::GameObject& point, eng::Vec2 c);
    void SetOffset(int32_t w, int32_t h);

    bool WantsFrameCalls() const override { return false; }

    std::vector<RewardObj> RewardsPrefab;
    // The reward objects of the current layout, in group order.
    std::vector<ObjectRef> Points;
};
