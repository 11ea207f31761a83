/*
 * Moves a unit one step at a time: Ai picks the heading, the controller walks it forward, and
 * LaneKeeper checks where it ended up. Play and Stop set the static StopRate that all units share,
 * and each registers its reset to 1. FighterOf turns a contact into the fighter touched, for
 * derived classes to act on.
 */
#include "game/ai/StickmanAi.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "game/ai/LaneKeeper.h"
#include "game/core/GameReset.h"

int32_t StickmanAi::StopRate = 1;

namespace {
void RegisterReset() {
    GameReset::Register(&StickmanAi::StopRate, [] { StickmanAi::StopRate = 1; });
}
}  // namespace

void StickmanAi::Play() {
    RegisterReset();
    StopRate = 1;
}

void StickmanAi::Stop() {
    RegisterReset();
    StopRate = 0;
}

void StickmanAi::Awake() {
    RegisterReset();
    if (!CController) CController = GetComponent<eng::CharacterController>();
    eng::Transform& t = GetTransform();
    // A unit without a child gets no animator, and Trigger and OnEnable then do nothing.
    AiAnimator = t.ChildCount() > 0 ? t.GetChild(0).GetGameObject().GetComponent<eng::Animator>() : nullptr;
}

void StickmanAi::OnEnable() {
    if (AiAnimator) AiAnimator->Rebind();
}

void StickmanAi::Trigger(const char* name) {
    if (AiAnimator) AiAnimator->SetTrigger(name);
}

void StickmanAi::Idle() {
    Trigger("Idle");
}
void StickmanAi::GoHead() {
    Trigger("GoHead");
}
void StickmanAi::CheerUp() {
    Trigger("CheerUp");
}

void StickmanAi::Move() {
    Ai();
    // Ai may have taken the unit out of play (a pursuit that ended in a contact is reported later,
    // but a behaviour is free to switch itself off).
    if (!IsActiveAndEnabled() || !CController) return;
    // MoveSpeed 4 at MoveRate 0.5 gives 2 units per second; a StopRate of 0 makes it 0, though
    // SimpleMove is still called.
    const float speed = MoveSpeed * MoveRate * static_cast<float>(StopRate);
    CController->SimpleMove(GetTransform().Forward() * speed);
    // Contacts reported during the move can switch the unit off, so its state is tested again.
    if (IsActiveAndEnabled()) LaneKeeper::KeepOnLane(*CController);
}

bool StickmanAi::IsUnit(const eng::ControllerColliderHit& hit) {
    return hit.collider && hit.collider->Kind() == eng::ColliderKind::Controller;
}

StickmanAi* StickmanAi::FighterOf(const eng::ControllerColliderHit& hit) {
    return IsUnit(hit) && hit.gameObject ? hit.gameObject->GetComponentOfKind<StickmanAi>() : nullptr;
}
