#pragma once
// The bonus floor put together: the root (away from the lane, so neither camera sees the other's
// world), the floor's one box collider (dice roll badly over tile seams), the outer walls, the
// floor tiles, the walls between groups, a reward object per group, the lucky die's pool, and the
// floor's own camera, drawn over the lane's while it is on. BonusScene is added last, so it builds
// the first layout of "Data/BonusScene" over the floor's own start.
//
// Reward objects by group id (RewardObj): 1 a few coins, 2 a pile of coins, 3 a chest, 4 a die.
// The templates are registered here under "Bonus…" names and built once under `holder`.

#include "engine/core/Math.h"

namespace eng {
class Camera;
class GameObject;
class Scene;
}  // namespace eng
class BonusScene;
class BonusSceneCamera;
class LuckyDiceCache;

struct BonusArea {
    static constexpr float kCameraFieldOfView = 56;  // frames the table's positions on a 5 : 3 screen

    eng::GameObject* Root = nullptr;
    BonusScene* Scene = nullptr;
    BonusSceneCamera* CameraPlace = nullptr;
    eng::Camera* Camera = nullptr;  // its object starts hidden
    LuckyDiceCache* Dice = nullptr;

    static BonusArea Build(eng::Scene& scene, eng::GameObject& holder, eng::Vec3 at);
    // Shows the floor and its camera framed for the layout BonusScene holds at `index`, or hides both.
    void Show(size_t index) const;
    void Hide() const;
};
