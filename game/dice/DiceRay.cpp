#include "game/dice/DiceRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

eng::GameObject* DiceRay::RayResult(eng::Vec3 rayDir, float len) const {
    if (!(glm::length(rayDir) > 0) || !(len > 0)) return nullptr;
    const eng::Vec3 dir = glm::normalize(rayDir);
    eng::PhysicsWorld& world = GetScene().System<eng::PhysicsWorld>();
    eng::Vec3 from = GetTransform().Position();
    float left = len;
    // The ray starts inside the die; should it report the die's own box, look on from past it.
    for (int tries = 0; tries < 4 && left > 0; ++tries) {
        auto hit = world.Raycast(from, dir, left);
        if (!hit || !hit->collider) return nullptr;
        eng::GameObject* o = &hit->collider->GetGameObject();
        if (o != &GetGameObject()) return o;
        const float step = hit->distance + 1e-3f;
        from += dir * step;
        left -= step;
    }
    return nullptr;
}
