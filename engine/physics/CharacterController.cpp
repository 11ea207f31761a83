/*
 * Ties a walking unit to a slot in the world's ControllerSystem, which does the actual moving.
 * Awake reserves room, OnEnable takes a slot and OnDisable gives it back, while moves and shape
 * changes are passed on by slot number. OnEnable and OnDisable replace the base versions without
 * calling them, so the unit is not added to the Bullet world as a collider.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ControllerSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// The radius has a floor: 0 is stored as 0.001.
CharacterController::CharacterController(CharacterControllerDef def)
    : Collider(ColliderGeometry{.kind = ColliderKind::Controller,
                                .center = def.center,
                                .radius = std::max(1e-3f, std::abs(def.radius)),
                                .height = std::abs(def.height)}),
      reportedLayers_(def.reportedLayers) {}

CharacterController::~CharacterController() {
    if (world_) world_->Controllers().Remove(proxy_);
    world_ = nullptr;
}

// Its slot is made ready when it is made, not when it first comes on (see ControllerSystem::KeepRoom).
void CharacterController::Awake() { GetScene().System<PhysicsWorld>().Controllers().KeepRoom(1); }

void CharacterController::OnDestroy() {
    // Balances the KeepRoom(1) from Awake; this lowers only the reserved count, and slots already
    // made stay.
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->Controllers().KeepRoom(-1);
    Collider::OnDestroy();
}

void CharacterController::OnEnable() {
    world_ = &GetScene().System<PhysicsWorld>();
    proxy_ = world_->Controllers().Add(*this);
}

void CharacterController::OnDisable() {
    if (world_) world_->Controllers().Remove(proxy_);
    world_ = nullptr;
    proxy_ = -1;
    // Gravity adds up in fallSpeed_ from move to move, so clearing it lets a re-enabled unit fall
    // from rest.
    fallSpeed_ = 0;
    velocity_ = Vec3(0);
    grounded_ = false;
}

bool CharacterController::SimpleMove(Vec3 velocity) {
    if (!world_) return false;  // a controller that is switched off does not move
    // Hit hooks run inside this call; if one leads to OnDisable, the result can be true while
    // IsGrounded() already reads false.
    return world_->Controllers().SimpleMove(proxy_, velocity, GetScene().GetTime().fixedDeltaTime);
}

void CharacterController::SetRadius(float radius) {
    ColliderGeometry g = Geometry();
    g.radius = std::max(1e-3f, std::abs(radius));
    SetGeometry(g);
}

void CharacterController::SetHeight(float height) {
    ColliderGeometry g = Geometry();
    g.height = std::abs(height);
    SetGeometry(g);
}

void CharacterController::SetCenter(Vec3 center) {
    ColliderGeometry g = Geometry();
    g.center = center;
    SetGeometry(g);
}

}  // namespace eng
