#pragma once
// The rules the physics world plays by: gravity, which layers collide, and the controllers'
// tuning. PhysicsWorld owns them and its private worlds (Bullet's and the controllers') read them,
// so those never need the PhysicsWorld class itself.

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t LayerBit(int layer) {
    return 1u << layer;
}

// Tuning of the controllers; the defaults suit the lane's stickmen.
struct ControllerSettings {
    float gridCellSize = 1.0f;  // cell of the unit grid; units wider than half a cell are kept aside
    float skinWidth = 0.01f;    // gap kept between a capsule and what it rests on or slides along
    float stepLift = 0.12f;     // horizontal sweeps start this high, so the ground never blocks them
    float separation = 0.25f;   // fraction of an overlap between units undone in the next move
    int maxSlides = 3;          // sweeps per horizontal move
};

struct PhysicsRules {
    Vec3 gravity{0, -9.81f, 0};
    uint32_t layerMatrix[32];  // row a, bit b: layers a and b collide (kept symmetric)
    ControllerSettings controllers;

    PhysicsRules() {
        for (uint32_t& row : layerMatrix) row = kAllLayers;
    }
    bool LayersCollide(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((layerMatrix[a] >> b) & 1u);
    }
};

}  // namespace eng
