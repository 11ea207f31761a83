#pragma once
// A spray of physical coins thrown up from a point, from a pool: each coin leaves upward at Speed
// (leaning at most about 35 degrees from vertical), spinning, falls under gravity, bounces on the
// lane and is gone after 1.5 s plus up to 0.5 s of its own. A burst takes the free coins in pool
// order and makes new ones only when too few are free, so the pool warmed when the chest level is
// first set up serves every chest hit without making anything: a free coin is switched off, so its
// body leaves the physics world and costs nothing there (the blocks Bullet gave it are kept for the
// next throw). A coin that has landed and lies still sleeps within a tenth of a second.
//
// The coins are on a layer of their own that meets only the ground's: they never touch a die (the
// dice layer), a hazard (the hazard layer, which would take them for a unit or a die) or a walking
// unit, and they pass through each other.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/ai/CoinShow.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

class CoinEffect : public eng::Component, public CoinSpray {
public:
    static constexpr float Life = 1.5f;           // seconds every coin lasts
    static constexpr float MaxRandomLife = 0.5f;  // and up to this much more, per throw
    static constexpr int kCoinLayer = 12;

    float Speed = 12;  // units per second at the throw
    float CoinScale = 0.35f;
    int GroundLayer = 0;  // the one layer the coins land on

    eng::MeshPtr CoinMesh;
    eng::MaterialPtr CoinMaterial;
    int WarmCount = 60;  // coins made at the start: enough for ten hits a second

    struct Effect {
        eng::GameObject* CoinObj = nullptr;
        eng::Rigidbody* CoinRig = nullptr;
        eng::MeshRenderer* CoinRenderer = nullptr;
        float EffectPassedLife = 0;
        float RandomLife = 0;
        bool IsUsing = false;
        // Drawn: in flight, and its chest on the lane.
        bool Shown() const;
    };
    const std::vector<Effect>& CEffects() const { return effects_; }

    void ShowEffect(eng::Vec3 startPos, int coinCount) override;
    // Coins in flight.
    int InFlight() const;
    // Makes coins until the pool holds `count`. Start (when the chest level is first set up) warms
    // WarmCount.
    void Warm(int count);

    void Start() override;
    void Update() override;

private:
    void MeetOnlyTheGround();
    Effect& Make();
    void PlayEffect(Effect& e, eng::Vec3 startPos);
    void OnEffectEnd(Effect& e);

    std::vector<Effect> effects_;
};
