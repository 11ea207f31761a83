#pragma once
// A spray of coins thrown up from a point, from a pool: each coin leaves upward at Speed (leaning
// at most about 35 degrees from vertical), spinning, falls back under gravity, stops on the ground
// and is gone after 1.5 s plus up to 0.5 s of its own. A burst takes the free coins in pool order
// and makes new ones only when too few are free, so the pool made at the start (Warm) serves every
// chest hit of a level without making anything.
//
// The coins are drawn only: they carry no collider or body, so they stay off the dice layer and
// the hazard layer and touch nothing on the lane.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/ai/CoinShow.h"

namespace eng {
class GameObject;
}

class CoinEffect : public eng::Component, public CoinSpray {
public:
    static constexpr float Life = 1.5f;         // seconds every coin lasts
    static constexpr float MaxRandomLife = 0.5f;  // and up to this much more, per throw
    static constexpr float Gravity = 9.81f;

    float Speed = 12;  // units per second at the throw
    float CoinScale = 0.35f;

    eng::MeshPtr CoinMesh;
    eng::MaterialPtr CoinMaterial;
    int WarmCount = 24;  // coins made at the start: a hit every half second keeps a dozen in the air

    struct Effect {
        eng::GameObject* CoinObj = nullptr;
        eng::Vec3 Velocity{0};
        eng::Vec3 Spin{0};  // degrees per second about each axis
        float EffectPassedLife = 0;
        float RandomLife = 0;
        bool IsUsing = false;
    };
    const std::vector<Effect>& CEffects() const { return effects_; }

    void ShowEffect(eng::Vec3 startPos, int coinCount) override;
    // Coins in flight.
    int InFlight() const;

    void Start() override;
    void Update() override;

private:
    void Warm(int count);
    Effect& Make();
    void PlayEffect(Effect& e, eng::Vec3 startPos);
    void OnEffectEnd(Effect& e);

    std::vector<Effect> effects_;
};
