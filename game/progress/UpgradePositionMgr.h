#pragma once
// The upgrade anchors of the scene (see UpgradePosition). One per scene; it stores itself in
// Instance() when created and clears it when destroyed.

#include <vector>

#include "engine/core/Component.h"
#include "game/progress/UpgradePosition.h"

class UpgradePositionMgr : public eng::Component {
public:
    static UpgradePositionMgr* Instance() { return instance_; }

    std::vector<UpgradePosition> UpgradePositions;

    // The canvas position of the first anchor of `type`; zero when there is none.
    eng::Vec3 GetUIPositionByType(UpgradePositionType type) const;

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static UpgradePositionMgr* instance_;
};
