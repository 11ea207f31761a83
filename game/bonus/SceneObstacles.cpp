/*
 * Turns the cell groups of one layout into wall objects. Init empties what the last layout left,
 * makes a fresh container, fills it group by group and then shifts the container. Walls are placed
 * in plain grid units inside it, so that one shift centres them all. ObsDic is shared by the
 * groups of a layout: the second group to reach an edge finds its key there and adds nothing.
 */
#include "game/bonus/SceneObstacles.h"

#include <algorithm>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// The separators keep keys unique once numbers have two digits: without them 1, 11 and 11, 1 would
// both read "111".
std::string EdgeKey(int32_t a, int32_t b, int32_t c, int32_t d) {
    return std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(c) + "_" + std::to_string(d);
}

}  // namespace

// The order matters: ClearObstacles destroys whatever Content points at, so it must run before
// CreateContent, and CreateObstacle makes no wall while Content is empty.
void SceneObstacles::Init(const AreaGroups& ag) {
    ClearObstacles();
    CreateContent();
    SetSceneObstacles(ag.Groups, ag.Width, ag.Height);
    SetObstaclesOffset(ag.Width, ag.Height);
}

void SceneObstacles::CreateContent() {
    eng::GameObject& content = GetScene().CreateObject("Content", &GetGameObject());
    content.GetTransform().SetLocalPosition({0, 0, 0});
    Content = content;
}

void SceneObstacles::SetSceneObstacles(const std::vector<PosGroup>& posGroups, int32_t w, int32_t h) {
    for (const PosGroup& group : posGroups) SetObstacleByGroups(group, w, h);
}

// Row y stands at z = -y, so the shift is negative in x and positive in z. A grid 5 wide and 7
// high gives (-2, 0, 3): cell (0, 0) lands at x -2, z 3 and cell (4, 6) at x 2, z -3.
void SceneObstacles::SetObstaclesOffset(int32_t w, int32_t h) {
    if (eng::GameObject* content = Content)
        content->GetTransform().SetLocalPosition(
            {-static_cast<float>(w - 1) / 2.0f, 0, static_cast<float>(h - 1) / 2.0f});
}

void SceneObstacles::SetObstacleByGroups(const PosGroup& group, int32_t w, int32_t h) {
    auto inGroup = [&group](CellPos n) { return std::ranges::find(group.Groups, n) != group.Groups.end(); };
    auto enabled = [&](CellPos n) { return n.x >= 0 && n.x <= w - 1 && n.y >= 0 && n.y <= h - 1 && !inGroup(n); };
    for (const CellPos c : group.Groups) {
        const CellPos up{c.x, c.y - 1}, down{c.x, c.y + 1}, left{c.x - 1, c.y}, right{c.x + 1, c.y};
        // Up and left put the neighbour first in the key, down and right the cell itself. With (1,
        // 2) and (2, 2) in different groups, the first cell's right edge and the second's left
        // edge both give "1_2_2_2".
        if (enabled(up)) CreateObstacles(c, ObstacleType::Up, EdgeKey(up.x, up.y, c.x, c.y));
        if (enabled(down)) CreateObstacles(c, ObstacleType::Down, EdgeKey(c.x, c.y, down.x, down.y));
        if (enabled(left)) CreateObstacles(c, ObstacleType::Left, EdgeKey(left.x, left.y, c.x, c.y));
        if (enabled(right)) CreateObstacles(c, ObstacleType::Right, EdgeKey(c.x, c.y, right.x, right.y));
    }
}

void SceneObstacles::CreateObstacles(CellPos c, ObstacleType type, const std::string& key) {
    if (ObsDic.contains(key)) return;
    // The key is stored only for a wall that was made, so an edge whose template is missing is
    // tried again from its other side.
    if (eng::GameObject* wall = CreateObstacle(c, type)) ObsDic[key] = wall;
}

eng::GameObject* SceneObstacles::CreateObstacle(CellPos c, ObstacleType type) {
    eng::Vec3 offset{0, 0, 0};
    eng::GameObject* templ = nullptr;
    const char* field = "";
    switch (type) {
        // A smaller y means a larger z, so the wall towards the upper neighbour lies at +0.5: for
        // cell (2, 3) at z -2.5, midway between rows 2 and 3.
        case ObstacleType::Up:
            offset = {0, 0, 0.5f}, templ = Obstacle_Ver, field = "Obstacle_Ver";
            break;
        case ObstacleType::Down:
            offset = {0, 0, -0.5f}, templ = Obstacle_Ver, field = "Obstacle_Ver";
            break;
        case ObstacleType::Left:
            offset = {-0.5f, 0, 0}, templ = Obstacle_Hor, field = "Obstacle_Hor";
            break;
        case ObstacleType::Right:
            offset = {0.5f, 0, 0}, templ = Obstacle_Hor, field = "Obstacle_Hor";
            break;
        default:
            return nullptr;
    }
    eng::GameObject* content = Content;
    if (!content) return nullptr;
    eng::GameObject* wall = templ ? GetScene().Instantiate(templ->Name(), content) : nullptr;
    if (!wall) {
        eng::DevLog::Error("bonus", GetGameObject().Name() + ": SceneObstacles." + field +
                                        " is not a registered template; the wall is left out");
        return nullptr;
    }
    wall->SetActive(true);
    wall->GetTransform().SetLocalPosition(
        eng::Vec3(static_cast<float>(c.x), kWallHeight, -static_cast<float>(c.y)) + offset);
    return wall;
}

// Walls and keys are kept here, unlike in ClearObstacles; only the container is switched off.
void SceneObstacles::HideAllObstacles() {
    if (eng::GameObject* content = Content) content->SetActive(false);
}

void SceneObstacles::ClearObstacles() {
    // The container goes at the end of the frame; it is hidden now and forgotten at once, so the next
    // layout never builds into it or shows beside it.
    if (eng::GameObject* content = Content) {
        content->SetActive(false);
        GetScene().Destroy(*content);
    }
    Content = nullptr;
    // Keys left behind would make CreateObstacles skip the same edges in the next layout.
    ObsDic.clear();
}
