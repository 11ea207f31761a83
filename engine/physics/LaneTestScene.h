#pragma once
// A lane for physics tests and benchmarks, shaped like the game's: a box ground whose top is at
// y = 0, `width` across x centred on 0 and `length` along z centred on 0, and four bound walls
// standing on its edges. The game's own lane is built elsewhere; this one only needs to be alike.

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Scene;

struct LaneTestSceneDef {
    float width = 10.0f;
    float length = 40.0f;
    float groundThickness = 1.0f;
    float wallHeight = 2.0f;
    float wallThickness = 0.5f;
    int groundLayer = 0;
    int wallLayer = 0;
};

struct LaneTestScene {
    GameObject* root = nullptr;
    GameObject* ground = nullptr;
    GameObject* leftWall = nullptr;   // at -x
    GameObject* rightWall = nullptr;  // at +x
    GameObject* backWall = nullptr;   // at -z (the player's end)
    GameObject* frontWall = nullptr;  // at +z (the enemy's end)
    LaneTestSceneDef def;

    static LaneTestScene Build(Scene& scene, const LaneTestSceneDef& def = {});
};

}  // namespace eng
