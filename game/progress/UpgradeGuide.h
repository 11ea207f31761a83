#pragma once
// The hand that points at the upgrade button on the start screen while the stickman-count upgrade
// is affordable and still at an early level. While shown it swings between its two marks, 0.35 s
// each way; each switching on restarts the swing from the first mark, and switching off ends it at
// its next turn. Showing it notes "UpgradeGuideShowed" in the saved settings.

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

class UpgradeGuide : public eng::Component {
public:
    static constexpr float kLegSeconds = 0.35f;

    eng::Transform* HandTrf = nullptr;
    eng::Transform* StartTrf = nullptr;
    eng::Transform* EndTrf = nullptr;

    void Show();
    void Hide();
    void ShowHandAni();

    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }
};
