#pragma once
// The chest at the far end of a chest level: it never moves and never dies, and it is always on
// offer, so every searching player unit ends up walking at it. Each player unit that reaches it is
// consumed and adds 5 coins to the level's reward; the chest bumps (x1.08 for 0.1 s and back),
// throws three coins up and its counter shows the coins won (5, 10, 15 ...). Hits count only while
// the level is played: units halted against it after the end pay nothing.
//
// It sits in the enemy registry with no blood, so the waves' sum does not see it, and leaving play
// counts no enemy removed.

#include <cstdint>

#include "engine/core/Math.h"
#include "game/ai/EnemyAi.h"

class CoinSpray;
class CoinCounter;

class ChestAi : public EnemyAi {
public:
    static constexpr int32_t kCoinsPerHit = 5;
    static constexpr int kCoinsThrown = 3;
    static constexpr float kBumpScale = 1.08f;
    static constexpr float kBumpSeconds = 0.1f;

    CoinSpray* Effect = nullptr;
    CoinCounter* CoinTip3D = nullptr;

    int32_t TouchedCount() const { return touchedCount_; }
    eng::Vec3 OriScale() const { return oriScale_; }

    bool IsFollowing() const override { return false; }
    // Followed by any number of player units; none is counted or told.
    void SetTarget(const FollowInfo&) override {}
    void OnTargetDisapper(const FollowInfo&) override {}
    void BeHitedByPlayer() override;
    void HitAnimation();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // It neither walks nor turns.
    void Update() override {}
    void FixedUpdate() override {}

protected:
    bool CountsAsRemoved() const override { return false; }
    // Nothing on the lane takes the chest away.
    void OnHazard() override {}

private:
    void Hit();
    int32_t touchedCount_ = 0;
    eng::Vec3 oriScale_{1, 1, 1};
};
