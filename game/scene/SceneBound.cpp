#include "game/scene/SceneBound.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"

void SceneBound::SetSceneBound(int32_t w, int32_t h) {
    XItems = w;
    YItems = h;
    ItemLength = 1.0f;
    Space = 0.5f;
    SetBoundPos();
}

void SceneBound::SetBoundPos() {
    struct Wall {
        eng::GameObject* object;
        const char* name;
    };
    const Wall walls[4] = {
        {BoundDown, "BoundDown"}, {BoundUp, "BoundUp"}, {BoundLeft, "BoundLeft"}, {BoundRight, "BoundRight"}};
    for (const Wall& w : walls)
        if (!w.object)
            eng::DevLog::Error("scene", GetGameObject().Name() + ": SceneBound." + w.name + " is not set");

    const float across = ItemLength * static_cast<float>(XItems) - Space;
    const float along = ItemLength * static_cast<float>(YItems) - Space;
    // Positions go back to the centre first, so laying out twice gives the same walls.
    for (const Wall& w : walls)
        if (w.object) w.object->GetTransform().SetLocalPosition({0, 0, 0});

    // Stretches a wall to `span` plus one thickness at each end; returns the thickness.
    auto stretch = [](eng::GameObject* wall, float span) {
        eng::Transform& t = wall->GetTransform();
        const eng::Vec3 s = t.LocalScale();
        t.SetLocalScale({span + 2 * s.z, s.y, s.z});
        return s.z;
    };
    if (BoundUp) BoundUp->GetTransform().SetLocalPosition({0, 0, along / 2 + stretch(BoundUp, across) / 2});
    if (BoundDown)
        BoundDown->GetTransform().SetLocalPosition({0, 0, -(along / 2 + stretch(BoundDown, across) / 2)});
    // The side walls are turned so that their own x runs along the lane; the right one sits at −x.
    const float leftT = BoundLeft ? stretch(BoundLeft, along) : 0;
    const float rightT = BoundRight ? stretch(BoundRight, along) : 0;
    if (BoundRight) BoundRight->GetTransform().SetLocalPosition({-(across / 2 + rightT / 2), 0, 0});
    if (BoundLeft) BoundLeft->GetTransform().SetLocalPosition({across / 2 + leftT / 2, 0, 0});
}
