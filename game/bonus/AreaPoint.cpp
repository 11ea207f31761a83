/*
 * Places reward objects in two frames. Each object gets raw cell coordinates as its local
 * position, and the parent is then shifted by half the grid, so placing a single object never
 * needs the layout's size. Init can be called again for each new layout.
 */
#include "game/bonus/AreaPoint.h"

#include <algorithm>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void AreaPoint::Init(const AreaGroups& ags) {
    for (eng::GameObject* old : Points) {
        if (!old) continue;
        old->SetActive(false);
        GetScene().Destroy(*old);
    }
    Points.clear();
    for (const PosGroup& group : ags.Groups) {
        auto reward = std::ranges::find_if(RewardsPrefab, [&](const RewardObj& r) { return r.RewardId == group.GroupId; });
        if (reward == RewardsPrefab.end() || group.Groups.empty()) continue;
        // Only the object's name is used here: the copy is made from the template registered under
        // that name.
        eng::GameObject* templ = reward->RObject;
        eng::GameObject* point = templ ? GetScene().Instantiate(templ->Name(), &GetGameObject()) : nullptr;
        if (!point) {
            eng::DevLog::Error("bonus", GetGameObject().Name() + ": the reward template of RewardId " +
                                            std::to_string(reward->RewardId) + " is not registered");
            continue;
        }
        point->SetActive(true);
        SetPointByGroupPosition(*point, group);
        Points.push_back(point);
    }
    SetOffset(ags.Width, ags.Height);
}

void AreaPoint::SetPointByGroupPosition(eng::GameObject& point, const PosGroup& group) {
    if (group.Groups.empty()) return;
    float sx = 0, sy = 0;
    for (const CellPos& c : group.Groups) {
        sx += static_cast<float>(c.x);
        sy += static_cast<float>(c.y);
    }
    const float n = static_cast<float>(group.Groups.size());
    // The mean may fall between cells: (0, 0) and (1, 0) give (0.5, 0).
    SetPointPosition(point, {sx / n, sy / n});
}

void AreaPoint::SetPointPosition(eng::GameObject& point, eng::Vec2 c) {
    point.GetTransform().SetLocalPosition({c.x, 0, -c.y});
}

void AreaPoint::SetOffset(int32_t w, int32_t h) {
    // A 10 × 6 grid gives (-4.5, 0, 2.5), so cell (9, 5), at local (9, 0, -5), ends up at (4.5, 0,
    // -2.5).
    GetTransform().SetLocalPosition({-static_cast<float>(w - 1) / 2.0f, 0, static_cast<float>(h - 1) / 2.0f});
}
