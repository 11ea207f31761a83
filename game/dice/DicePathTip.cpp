/*
 * Works out the arc of a throw and links the drag control to the thrower. Awake fixes the gravity,
 * flight time and point spacing; Start hooks the control's callbacks; Update then watches the drag
 * and redraws the path. DrawPath stores the rate and direction it drew, and OnHandUp throws with
 * those stored values. EnableUpdatePath marks a drag whose path is live, and both lifting and
 * cancelling depend on it.
 */
#include "game/dice/DicePathTip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/dice/DiceThrowCallback.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/PathTipControl.h"

namespace {

constexpr std::string_view kTag = "dice";
constexpr float kStandardGravity = -9.81f;

}  // namespace

void DicePathTip::Awake() {
    const eng::PhysicsWorld* world = GetScene().FindSystem<eng::PhysicsWorld>();
    gravity_ = world ? world->Gravity().y : kStandardGravity;
    // Negated so that a NaN gravity also takes the fallback. The time formula divides by -g, so
    // zero must not get through either.
    if (!(gravity_ < 0)) {
        eng::DevLog::Error(kTag, GetGameObject().Name() + ": the physics gravity does not pull down (y = " +
                                     std::to_string(gravity_) + "); the aim path uses " +
                                     std::to_string(kStandardGravity));
        gravity_ = kStandardGravity;
    }
    Height = GetTransform().LocalPosition().y;
    PathLine = GetComponent<eng::LineRenderer>();
    MoveTime = GetTimeByVerSpeed(VerSpeed, Height);
    // With VerSpeed 3, a height of 1 and gravity -9.81, the flight lasts about 0.851 s, which is
    // 17.02 steps and so 18 points after the start.
    const float steps = std::ceil(MoveTime / kTimeStep);
    if (steps > kMaxPointCount) {
        // A flight this long keeps its end point; the dots spread out instead.
        eng::DevLog::Warn(kTag, GetGameObject().Name() + ": a flight of " + std::to_string(MoveTime) +
                                    " s needs more than " + std::to_string(kMaxPointCount) +
                                    " path points; the points spread out");
        PointCount = kMaxPointCount;
        step_ = MoveTime / kMaxPointCount;
    } else {
        // At least one point after the start, so even a flight of no length has an end for the
        // marker.
        PointCount = steps >= 1 ? static_cast<int>(steps) : 1;
        step_ = kTimeStep;
    }
    posList.reserve(static_cast<size_t>(kMaxPointCount) + 1);
    if (PathLine) {
        // Grown once: every later path fits in the same storage.
        PathLine->SetPositionCount(kMaxPointCount + 1);
        PathLine->SetPositionCount(0);
    }
    if (LineDiTrf) LineDiTrf->SetActive(false);
}

void DicePathTip::Start() {
    if (!PathTipControl) {
        eng::DevLog::Error(
            kTag, GetGameObject().Name() + ": DicePathTip has no PathTipControl; nothing can be aimed");
        return;
    }
    PathTipControl->SpeedRateLowerLimit = kStartSpeedRate;
    PathTipControl->OnHandUp = [this] { OnHandUp(); };
    PathTipControl->OnHandCancel = [this] { OnHandCancel(); };
}

float DicePathTip::GetTimeByVerSpeed(float speed, float height) const {
    const float g = gravity_;
    // Below zero only for a target above the top of the arc: the flight then ends at the top.
    const float fall = std::max(speed * speed - 2 * g * height, 0.0f);
    // The first term is the rise and the return to the starting height, the second the further
    // fall below it. For speed 3, height 1 and gravity -9.81 that is about 0.61 + 0.24 = 0.85 s.
    return 2 * speed / -g + (std::sqrt(fall) - speed) / -g;
}

eng::Vec3 DicePathTip::GetPosByTime(float t, eng::Vec3 sPos, eng::Vec3 forward, float vHor,
                                    float vVer) const {
    return sPos + forward * (t * vHor) + eng::Vec3(0, gravity_ * t * t * 0.5f + t * vVer, 0);
}

eng::Vec3 DicePathTip::GetThrowVector(float speedRate, eng::Vec3 forward) const {
    return forward * HorSpeed * speedRate + eng::Vec3(0, VerSpeed, 0);
}

float DicePathTip::GetSpeedRateByDistance(float distance) const {
    // The negated tests also catch NaN, and they keep the division below away from zero. With
    // HorSpeed 15 and a flight of 0.5 s, a distance of 3 gives a rate of 0.4.
    if (!(MoveTime > 0) || !(HorSpeed > 0)) return 0;
    return distance / MoveTime / HorSpeed;
}

void DicePathTip::HidePathTip() {
    if (LineDiTrf) LineDiTrf->SetActive(false);
    if (PathLine) PathLine->SetPositionCount(0);
}

void DicePathTip::SetPoint(const std::vector<eng::Vec3>& points) {
    if (PathLine) PathLine->SetPositions(points);
}

void DicePathTip::Stop() {
    HidePathTip();
    // With the flag cleared, a finger lifted after this throws nothing, because OnHandUp needs it
    // set.
    EnableUpdatePath = false;
    if (PathTipControl) PathTipControl->ResetState();
}

void DicePathTip::Update() {
    if (!DiceThrowControl || !PathTipControl) return;
    const bool inHand = DiceThrowControl->EnableThrowDice();
    PathTipControl->EnableDrag = inHand;
    if (inHand && !EnableUpdatePath && PathTipControl->SpeedRate() > kStartSpeedRate) {
        // Set before the receiver is told, so the start is reported once per drag. The flag is
        // tested again after the call, so a Stop made from inside it also prevents the drawing.
        EnableUpdatePath = true;
        if (DiceThrowControl->ResultCallBack) DiceThrowControl->ResultCallBack->OnBeginDrag();
    }
    if (EnableUpdatePath) DrawPath();
}

void DicePathTip::DrawPath() {
    // Turned first, so the path drawn is the throw the control asks for now.
    eng::Transform& t = GetTransform();
    // A rotation rate of 0.5 turns the object by 90 degrees. Pitch and roll are set to zero, which
    // keeps the forward direction level.
    t.SetEulerAngles({0, PathTipControl->RotationRate() * 180.0f, 0});
    const eng::Vec3 start = t.Position();
    const eng::Vec3 forward = t.Forward();
    shownRate_ = PathTipControl->SpeedRate();
    shownForward_ = forward;

    posList.clear();
    posList.push_back(start);
    float time = 0;
    for (int i = 0; i < PointCount; ++i) {
        time += step_;
        // The last step is cut to the flight time, so the path ends at the landing height and not
        // below it: a flight of 0.12 s has points at 0, 0.05, 0.1 and 0.12 s.
        if (time >= MoveTime) time = MoveTime;
        posList.push_back(GetPosByTime(time, start, forward, HorSpeed * shownRate_, VerSpeed));
        if (time >= MoveTime) break;
    }
    SetPoint(posList);
    if (LineDiTrf) {
        // Lifted by 0.01 so that the marker does not coincide with a surface at the landing
        // height.
        LineDiTrf->GetTransform().SetPosition(posList.back() + eng::Vec3(0, 0.01f, 0));
        LineDiTrf->SetActive(true);
    }
}

void DicePathTip::OnHandUp() {
    if (EnableUpdatePath && DiceThrowControl) {
        DiceThrowControl->ThrowDice(GetThrowVector(shownRate_, shownForward_), nullptr, [this] {
            HidePathTip();
            if (PathTipControl) PathTipControl->ResetState();
        });
    }
    // The throw counts as made when the thrower no longer has a die ready after the call. This has
    // to be read before the flag is cleared, since the flag is part of the test.
    const bool threw = EnableUpdatePath && DiceThrowControl && !DiceThrowControl->EnableThrowDice();
    EnableUpdatePath = false;
    if (!threw) {
        // Nothing left the hand (the finger lifted before a path was shown): forget this drag, so
        // the next touch starts from nothing.
        HidePathTip();
        if (PathTipControl) PathTipControl->ResetState();
    }
}

void DicePathTip::OnHandCancel() {
    // A path frozen behind a die in the air stays until that die lands.
    if (!EnableUpdatePath) return;
    EnableUpdatePath = false;
    HidePathTip();
}
