/*
 * Carries a die from the hand to a reported face. Roll stores two callbacks and launches the body;
 * Update then watches height and stillness, LateUpdate limits the motion once the landing notice
 * is given, and FixedUpdate decides when the die has settled. A throw ends in Settle, which
 * reports the face and the lane position but does not recycle the die, or in a recycle without a
 * result. Settle, DropThrow and a hazard contact give a pending landing notice first. Callbacks
 * are moved out and cleared before they are called, because a callee may throw the die again.
 */
#include "game/dice/GameDice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/dice/DiceCache.h"
#include "game/dice/DiceRay.h"
#include "game/dice/kit/DiceSides.h"
#include "game/scene/SceneMgr.h"

namespace {

// The sign is dropped: (3, -8, 2) gives 8.
float LargestAxis(eng::Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

bool IsFinite(eng::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Text(eng::Vec3 v) {
    // %g prints six significant digits, so a float takes at most 12 characters (-1.17549e-38) and
    // three of them fit with room to spare.
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

}  // namespace

GameDice::~GameDice() {
    // Freed, by whatever destroyed it: its pool must not hand it out again.
    if (pool_) pool_->Forget(*this);
}

void GameDice::Awake() {
    DiceBody = GetComponent<eng::Rigidbody>();
    DiceRay = GetComponent<::DiceRay>();
    faceDefinitions_ = GetComponent<DiceSides>();
    const std::string& name = GetGameObject().Name();
    if (!DiceBody) eng::DevLog::Error("dice", name + ": GameDice needs a Rigidbody on its object");
    if (DiceBody) {
        // Remembered because a landing may raise the body's drag; SetFlightDrag puts these values
        // back for the next flight.
        flightDrag_ = DiceBody->Drag();
        flightAngularDrag_ = DiceBody->AngularDrag();
    }
    if (!faceDefinitions_)
        eng::DevLog::Error("dice", name + ": GameDice needs the kit's DiceSides on its object");
}

void GameDice::Init(eng::Vec3 startPos) {
    if (DiceBody) {
        DiceBody->SetUseGravity(false);
        DiceBody->SetKinematic(true);
    }
    GetTransform().SetLocalPosition(startPos);
    OnRollEnd = nullptr;
    SetUsing(true);
    AngleEqualTime = 0;
    PreAngle = GetTransform().LocalEulerAngles();
    // In the hand the die does no per-frame work; Roll switches it on.
    SetEnabled(false);
}

// The finite test comes first because a NaN compares false with the limit and would pass a length
// test alone. A throw of exactly kMaxThrowSpeed is still flown.
void GameDice::Roll(eng::Vec3 throwVec, RollEnd onRollEnd, WillLanding onWillLanding) {
    // A NaN would spread to whatever the die touches; a huge speed leaves the world in one step.
    if (!IsFinite(throwVec) || glm::length(throwVec) > kMaxThrowSpeed) {
        const std::string why = IsFinite(throwVec) ? "is faster than the limit of " +
                                                         std::to_string(static_cast<int>(kMaxThrowSpeed)) +
                                                         " units/s"
                                                   : "is not finite";
        eng::DevLog::Error("dice", GetGameObject().Name() + ": throw vector " + Text(throwVec) + " " + why +
                                       "; the die is recycled without a result");
        OnRollEnd = nullptr;
        OnWillLanded = false;
        OnWillLanding = std::move(onWillLanding);
        // Needs the callback stored and OnWillLanded false, as set just above: the thrower still
        // gets its landing notice, within this call.
        DropThrow();
        return;
    }
    SetEnabled(true);
    AngleEqualTime = 0;
    eng::Transform& t = GetTransform();
    // The per-frame comparisons start from where the die is now, not from where its last throw
    // ended.
    PreAngle = t.LocalEulerAngles();
    CurYPos = PreYPos = t.LocalPosition().y;
    OnWillLanded = false;
    OnRollEnd = std::move(onRollEnd);
    OnWillLanding = std::move(onWillLanding);
    PreLocalPosition = t.LocalPosition();
    tips_ = 0;
    touched_ = false;
    if (!DiceBody) return;
    SetFlightDrag();
    // The velocities are stored while kinematic; the body leaves with exactly these.
    DiceBody->SetVelocity(throwVec);
    eng::Random& random = GetScene().GetRandom();
    DiceBody->SetAngularVelocity({random.Range(_minAngularVelocity.x, _maxAngularVelocity.x),
                                  random.Range(_minAngularVelocity.y, _maxAngularVelocity.y),
                                  random.Range(_minAngularVelocity.z, _maxAngularVelocity.z)});
    DiceBody->SetUseGravity(true);
    DiceBody->SetKinematic(false);
}

void GameDice::GiveLandingNotice() {
    if (!OnWillLanding) return;
    // Cleared before the call: the notice is one-shot even if the callee throws again.
    WillLanding notice = std::move(OnWillLanding);
    OnWillLanding = nullptr;
    // Set before the call: if the callee throws this die again, Roll's reset to false must be the
    // last write. The flag also switches on the limits in DiceColliderFix.
    OnWillLanded = true;
    notice();
}

// The notice has to precede Recycle, which clears the callback.
void GameDice::DropThrow() {
    if (!OnWillLanded) GiveLandingNotice();
    Recycle(true);
}

void GameDice::Update() {
    eng::Transform& t = GetTransform();
    CurYPos = t.LocalPosition().y;
    const eng::Vec3 position = t.Position();
    if (!IsFinite(position)) {
        eng::DevLog::Warn("dice", GetGameObject().Name() + ": position " + Text(position) +
                                      " is not finite; recycled without a result");
        DropThrow();
        return;
    }
    const float aboveLane = position.y - SceneMgr::ScenePosition().y;
    if (aboveLane < -FallOffDepth) {
        // Off the world: nothing to read, but the thrower must not wait for it.
        eng::DevLog::Warn("dice", GetGameObject().Name() + ": fell off the lane; recycled without a result");
        DropThrow();
        return;
    }
    // PreYPos starts at the launch height and is lowered only here, so sinking is not enough; the
    // die must be below its lowest mark. With the lane at local height 0, a die thrown from 1.5
    // that rises to 1.9 and sinks to 1.6 gives no notice yet.
    if (aboveLane < kLandingHeight && CurYPos < PreYPos) {
        PreYPos = CurYPos;
        if (!OnWillLanded) GiveLandingNotice();
    }
    // Compared with the previous frame, not with the start of the still spell. A single frame that
    // turns more than kStillDegrees on one axis starts the count again.
    const eng::Vec3 angle = t.LocalEulerAngles();
    const eng::Vec3 d = angle - PreAngle;
    if (std::fabs(d.x) <= kStillDegrees && std::fabs(d.y) <= kStillDegrees && std::fabs(d.z) <= kStillDegrees)
        AngleEqualTime += GetScene().GetTime().deltaTime;
    else
        AngleEqualTime = 0;
    PreAngle = angle;
}

void GameDice::LateUpdate() {
    DiceColliderFix();
}

void GameDice::DiceColliderFix() {
    if (OnWillLanded && DiceBody) {
        const eng::Vec3 v = DiceBody->Velocity();
        const float m = LargestAxis(v);
        // Scaling by the largest axis keeps the direction. A fall at 16 leaves at 7; one at 30 is
        // first cut to 7 and then to 7 / 30 * 3 = 0.7, so the hardest knocks end up slowest.
        if (m > 15) {
            eng::Vec3 clamped = v / m * 7.0f;
            DiceBody->SetVelocity(clamped);
            // A really hard knock is damped once more by the same factor.
            if (m > 20) DiceBody->SetVelocity(clamped / m * 3.0f);
        }
        FixPosition();
    }
    // Taken after the correction and also before landing, so FixPosition measures one frame's
    // movement from the place the die was really left at.
    PreLocalPosition = GetTransform().LocalPosition();
}

void GameDice::FixPosition() {
    eng::Transform& t = GetTransform();
    const eng::Vec3 d = t.LocalPosition() - PreLocalPosition;
    const float m = LargestAxis(d);
    // A jump of 2 along one axis is cut to 0.1 in the same direction; one of 0.5 or less stands.
    if (m > 0.5f) t.SetLocalPosition(PreLocalPosition + d / m * 0.1f);
}

// Expects a body: the callers check DiceBody first.
void GameDice::SetFlightDrag() {
    DiceBody->SetDrag(flightDrag_);
    DiceBody->SetAngularDrag(flightAngularDrag_);
}

void GameDice::FixedUpdate() {
    if (!DiceBody) return;
    const bool asleep = DiceBody->IsSleeping();
    // A sleeping body goes on at once, an awake one only after kStillSeconds of stillness. Tipping
    // is tried for the sleeping one alone.
    if (!asleep && AngleEqualTime < kStillSeconds) return;
    if (asleep && TipOffEdge()) return;
    Settle();
}

bool GameDice::TipOffEdge() {
    if (!faceDefinitions_ || tips_ >= MaxTips) return false;
    const eng::Quat rotation = GetTransform().Rotation();
    const DiceSide* side = faceDefinitions_->GetDiceSideMatch(rotation);
    if (!side) return false;
    const eng::Vec3 dir = glm::normalize(rotation * side->Direction);
    // At the default 10 degrees the cosine is about 0.985; a die balanced on an edge, its side
    // leaning 45 degrees, has 0.707 and goes on to be tipped.
    if (glm::dot(dir, eng::kVecUp) >= std::cos(FlatDegrees * eng::kDeg2Rad)) return false;
    // Turning about dir × up brings that side up: the die falls the way it leans.
    const eng::Vec3 axis = glm::cross(dir, eng::kVecUp);
    // Near zero when the side points straight up or down, where there is no axis to turn about and
    // normalizing would divide by zero. The negated test also rejects NaN.
    if (!(glm::length(axis) > 1e-4f)) return false;
    ++tips_;
    // Without this, still time already counted could settle the die before it has fallen over.
    AngleEqualTime = 0;
    DiceBody->WakeUp();
    DiceBody->SetAngularVelocity(glm::normalize(axis) * TipSpin);
    return true;
}

void GameDice::Settle() {
    const eng::Vec3 world = GetTransform().Position();
    if (!IsFinite(world)) {
        eng::DevLog::Warn("dice", GetGameObject().Name() + ": came to rest at " + Text(world) +
                                      "; recycled without a result");
        DropThrow();
        return;
    }
    // Switched off before the callbacks run, so that a new Roll from inside one of them leaves the
    // die enabled.
    SetEnabled(false);
    if (DiceBody) SetFlightDrag();
    AngleEqualTime = 0;
    // The thrower reloads its hand on the landing notice; a die that never touched anything and
    // never came down near the lane gives it now, before its face.
    if (!OnWillLanded) GiveLandingNotice();
    // Also empty when the landing notice just given has recycled the die.
    if (!OnRollEnd) return;
    RollEnd done = std::move(OnRollEnd);
    OnRollEnd = nullptr;
    int value = 0;
    const DiceSide* side =
        faceDefinitions_ ? faceDefinitions_->GetDiceSideMatch(GetTransform().Rotation()) : nullptr;
    if (side && !side->Values.empty())
        value = side->Values[0];
    else
        eng::DevLog::Error("dice",
                           GetGameObject().Name() + ": no side definitions to read; reporting face 0");
    eng::Vec3 onLane;
    if (SceneMgr::Instance) {
        onLane = SceneMgr::Instance->WorldPosition2ScenePosition(world);
    } else {
        eng::DevLog::Error(
            "dice", GetGameObject().Name() + ": no SceneMgr in the scene; position taken from the origin");
        onLane = SceneMgr::GetPositionOnGround(world - SceneMgr::ScenePosition());
    }
    done(value, onLane);
}

void GameDice::OnCollisionEnter(const eng::Collision& collision) {
    // Contacts reach a die in the hand or at rest too; only a rolling die reacts.
    if (!Enabled() || !IsUsing()) return;
    // Kept apart from OnWillLanded, which may already be set by height alone while the die is
    // still in the air.
    if (!touched_ && DiceBody) {
        // Rolling out starts at the first touch; until then the flight stays on the previewed path.
        touched_ = true;
        if (LandingDrag >= 0) DiceBody->SetDrag(LandingDrag);
        if (LandingAngularDrag >= 0) DiceBody->SetAngularDrag(LandingAngularDrag);
    }
    if (!OnWillLanded) GiveLandingNotice();
    // Comes after the notice, since recycling clears both callbacks and the throw then ends
    // without a result.
    if (collision.gameObject && collision.gameObject->Layer() == kHazardLayer) Recycle(true);
}

void GameDice::Recycle(bool hideObj) {
    DiceObject::Recycle(hideObj);
    OnWillLanded = false;
    OnRollEnd = nullptr;
    OnWillLanding = nullptr;
    SetEnabled(false);
    if (DiceBody) {
        SetFlightDrag();
        DiceBody->SetUseGravity(false);
        DiceBody->SetVelocity({0, 0, 0});
        DiceBody->SetAngularVelocity({0, 0, 0});
    }
    eng::Random& random = GetScene().GetRandom();
    // The table holds only multiples of 90 degrees, so the die comes back square to its parent's
    // axes whichever three are drawn.
    auto pick = [&] { return static_cast<float>(Angle[static_cast<size_t>(random.Range(0, 7))]); };
    const float a = pick(), b = pick(), c = pick();
    GetTransform().SetLocalEulerAngles({a, b, c});
}
