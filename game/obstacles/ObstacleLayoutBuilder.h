#pragma once
// Builds the even levels' obstacle layouts in the scene: one object per layout, switched off, under
// a holder that carries the ObstacleSceneMgr switching them. Each obstacle is an object placed
// and turned on the lane, and under it the body that moves: a box collider standing on its base,
// a kinematic rigid body (so that dice bounce off it as it moves and units are pushed out of it)
// and its motion, and the look scaled to its size. An obstacle without a motion is static geometry.

#include <vector>

#include "game/obstacles/ObstacleLayout.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class ObstacleSceneMgr;

namespace ObstacleLayouts {

ObstacleSceneMgr& Build(eng::Scene& scene, eng::GameObject& parent,
                        const std::vector<ObstacleLayout>& layouts);

}  // namespace ObstacleLayouts
