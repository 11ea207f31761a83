#pragma once
// The swinging bonus pointer of the result screens: the pointer (QTEZhiZhen) swings between the
// two ends of its track, 0.6 s a leg, and the bonus area under it is read every frame, after the
// frame's tweens have moved it, so the bonus is always that of the pointer as drawn. Areas are
// tested in list order, each reaching its half-width (the local x of its marker) either side of
// the track's middle, bounds included; listed narrowest first, the pointer's distance from the
// middle picks the innermost area that holds it. Beyond every area the last bonus stays.
//
// Stopping the swing reads the area under the pointer at once and pulses the pointer. Starting a
// swing while one runs restarts it rather than adding a second; switching the bar off stops it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

class VideoQte : public eng::Component {
public:
    static constexpr float kLegSeconds = 0.6f;

    struct AreaInfo {
        eng::Transform* PositionTrf = nullptr;  // marks the area's outer edge (its local x)
        int32_t Value = 0;                      // bonus coins for this area
    };

    eng::Transform* QTEZhiZhen = nullptr;
    eng::Transform* StartPoint = nullptr;
    eng::Transform* EndPoint = nullptr;
    std::vector<AreaInfo> AreaInfos;
    bool PlayingQte = false;
    eng::Vec3 MidPosition{0};
    std::vector<float> EachAreaLength;
    std::vector<int32_t> EachAreaRate;

    int32_t CurrentVideoRate() const { return currentVideoRate_; }

    void GetQTEResult();
    void PlayQTEAni();
    void StartQTEAnimatioin();
    void StopQTEAni();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override { GetQTEResult(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopSwing();

    int32_t currentVideoRate_ = 0;
};
