#pragma once
// The aim preview and the bridge from the drag control to the thrower. While a drag is in progress
// it draws, every frame, the ballistic path a throw of the control's strength and yaw would fly from
// this object's position down to its parent's height (a dotted line through a point every 0.05 s of
// flight) and puts the landing marker at its end; lifting the finger throws the die in hand with
// exactly the strength and direction of the last path drawn. The path stays, frozen, while the die
// flies, and goes when the die signals that it is about to land.
//
// A drag begins when a die is in hand and the control's speed rate passes 0.05; that also tells the
// thrower's receiver (which starts play on the first drag of a level). The path is drawn in the
// frame the drag begins, so there is always a shown path to throw along.
//
// Scene values (VerSpeed, HorSpeed, the object's height above its parent) are read when the
// component wakes: build the object inactive, set them, then switch it on. Flight time and point
// count come from the physics gravity then; a gravity that does not pull down is a dev-log error and
// the standard one is used. The point count is capped, and the path allocates nothing per frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng
class DiceThrowControl;
class PathTipControl;

class DicePathTip : public eng::Component {
public:
    static constexpr float kTimeStep = 0.05f;
    static constexpr float kStartSpeedRate = 0.05f;
    static constexpr int kMaxPointCount = 200;

    float VerSpeed = 3;
    float HorSpeed = 15;
    eng::GameObject* LineDiTrf = nullptr;
    ::DiceThrowControl* DiceThrowControl = nullptr;
    ::PathTipControl* PathTipControl = nullptr;
    eng::LineRenderer* PathLine = nullptr;
    float Height = 0;
    float MoveTime = 0;
    int PointCount = 0;
    std::vector<eng::Vec3> posList;
    bool EnableUpdatePath = false;

    // Time to rise at `speed` and fall to `height` below the start, under the scene's gravity.
    float GetTimeByVerSpeed(float speed, float height) const;
    eng::Vec3 GetPosByTime(float t, eng::Vec3 sPos, eng::Vec3 forward, float vHor, float vVer) const;
    eng::Vec3 GetThrowVector(float speedRate, eng::Vec3 forward) const;
    // The speed rate that carries a throw `distance` forward (0 when the preview cannot throw).
    float GetSpeedRateByDistance(float distance) const;
    void HidePathTip();
    void SetPoint(const std::vector<eng::Vec3>& points);
    // Hides the preview and resets the drag control (a new level).
    void Stop();

    // The gravity (y, negative) the path is drawn with.
    float Gravity() const { return gravity_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DrawPath();
    void OnHandUp();
    void OnHandCancel();

    float gravity_ = -9.81f;
    float step_ = kTimeStep;
    float shownRate_ = 0;
    eng::Vec3 shownForward_{0, 0, 1};
};
