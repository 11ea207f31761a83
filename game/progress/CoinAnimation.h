#pragma once
// The reward animation of the result screens: 25 coins burst out of this object, pause, then fly
// along a curve into the coin counter's icon (vTransform.position, world space), each arrival
// calling updateAct and the last one completedAct. The coins are made once, from the coin template
// (CoinObj), as children of this object, and reused by every play; each turns 12 degrees about its
// own y axis every frame, which reads as a spinning coin on the canvas.
//
// A coin's flight takes 0.225 s per screen unit it has to travel, a unit being a tenth of the
// screen's height: a flight across half the screen takes a little over a second on any phone.
//
// A play that cannot fly anything (no coin template, no coins) completes at once, so a screen
// waiting for the coins is never left hanging; a play asked for while coins are still flying is
// ignored (the running one still completes).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui/AnimationBase.h"

namespace eng {
class GameObject;
}

class CoinAnimation : public AnimationBase {
public:
    static constexpr float kSecondsPerScreenUnit = 0.225f;
    static constexpr float kScreenUnitsPerHeight = 10.0f;

    std::string CostObj;  // the coin template's name
    int32_t ObjCount = 25;
    std::vector<eng::GameObject*> TargetObjs;
    std::vector<eng::Vec3> FPath;

    void Play() override;
    void Pause() override {}
    void Kill() override {}

    std::vector<eng::Vec3> FlyPath() const { return {vTransform.position}; }
    void FlyAni();
    void CoinFly(eng::GameObject& coin, float delayTime);
    bool IsAllCompleted() const;
    // Seconds a coin at `from` (world space) takes to reach the target after `delayTime`.
    float FlightSeconds(eng::Vec3 from, float delayTime) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Arrive(eng::GameObject& coin);
    int32_t CoinCount() const;
};
