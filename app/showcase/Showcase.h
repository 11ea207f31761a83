#pragma once
// The showcase scene the desktop app runs until the game scene exists: the lane with its tiles,
// walls and spawn stands; stickmen of every colour and several sizes walking, running and cheering;
// dice thrown along a dotted aim path that tumble and settle under physics; a chest, coins, a boss
// with its blood bar, cloud puffs; and a small UI panel whose button spawns a blue group.
//
// Everything is made from game/art and the engine's components, so it is also what the render
// tests and the render benchmark look at.

#include <array>

#include "engine/core/Math.h"

namespace eng {
class Scene;
class GameObject;
class Camera;
class Button;
class Text;
}  // namespace eng

struct ShowcaseOptions {
    int crowd = 24;           // walking units besides the reference ones
    bool physicsDice = true;  // throw dice under physics
    bool hud = true;          // the UI panel
    bool effects = true;      // puffs, coins and the boss
};

struct ShowcaseInfo {
    eng::Camera* camera = nullptr;
    // One idle unit of each colour ("Red", "Green", "Blue", "Yellow"), standing still.
    std::array<eng::GameObject*, 4> referenceUnits{};
    eng::Button* spawnButton = nullptr;
    eng::Text* title = nullptr;
    eng::Text* spawnCount = nullptr;
    int* spawnClicks = nullptr;  // lives in the HUD component
};

// Builds the showcase into an empty scene.
ShowcaseInfo BuildShowcase(eng::Scene& scene, const ShowcaseOptions& options = {});

// Lane geometry shared by the pieces.
namespace ShowcaseLane {
inline constexpr int Width = 6;    // cells across
inline constexpr int Length = 14;  // cells along
// World point of cell (x, z) centre on the ground.
inline eng::Vec3 Cell(float x, float z) { return {x - (Width - 1) * 0.5f, 0, z + 0.5f}; }
}  // namespace ShowcaseLane
