#pragma once
// The record on the root of every unit, player or enemy: its side, size class and colour, the parts
// the template gives it (body renderer, controller, animator) and the pooling life cycle. Units are
// never destroyed in play: a unit switched off is parked in StickmanBuffer and a puff of its colour
// plays where it stood; StickmanCreator takes it back for the next request of its side and class.
//
// A unit is parked when its OWN flag goes off (its fighter removed it, or Hide). A unit that leaves
// play only because a parent object was switched off is still on the lane: it is not parked and
// comes back with its parent. Hide() parks such a unit itself, since switching off an object that is
// already out of the hierarchy runs no switch-off step.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/stickman/StickmanType.h"

namespace eng {
class Animator;
class CharacterController;
class GameObject;
class SkinnedMeshRenderer;
}  // namespace eng

class StickmanInfo : public eng::Component {
public:
    // Set in the template.
    eng::SkinnedMeshRenderer* StickmanRender = nullptr;
    eng::CharacterController* Controller = nullptr;
    eng::Animator* StickmanAnimator = nullptr;

    bool IsUsing = false;                                 // in play: shown and not parked
    std::string StickmanId;                               // the size class it was made as; set once
    ::StickmanType StickmanType = ::StickmanType::Enemy;  // set once
    std::string StickmanColor;                            // set on every creation or reuse
    bool EnableRecycle = true;                            // switching it off parks it
    eng::Vec3 StickmanScale{1, 1, 1};                     // the local scale it was made with

    eng::CharacterController* StickmanCC() const { return Controller; }
    // The controller's radius (unscaled); 0 without a controller.
    float Radius() const;
    float Scale() const { return StickmanScale.x; }
    // Body width at the scale it was made with: a unit that shrinks later keeps it.
    float Width() const { return 2.0f * Radius() * StickmanScale.x; }

    void SetStickmanMat(const eng::MaterialPtr& mat);
    // Show and Reuse are the same: switch the object on, then mark it in use.
    void Show();
    void Reuse();
    void Hide();
    // Out of use and into the pool.
    void Recycle();
    void SetParent(eng::GameObject* parent);
    // Local position in the parent, on the ground: the height is always 0.
    void SetPosition(eng::Vec3 position);
    void SetWorldPosition(eng::Vec3 position);
    // Points the forward axis along `dir`; a zero direction keeps the facing.
    void SetDirection(eng::Vec3 dir);
    void SetAnimatorSpeed(float speed);
    void ReSize();

    // True while it waits in the pool.
    bool IsParked() const { return parked_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A unit destroyed outright leaves the pool and the creator's list, so nothing hands it out or
    // walks it again.
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

    // The puff's height above the unit and its size, per unit of the unit's scale.
    static constexpr float kPuffLift = 0.4f;
    static constexpr float kPuffScale = 1.65f;

private:
    friend class StickmanBuffer;
    // The unit's own switch-off: into the pool (if it recycles), and its puff when it was seen.
    void Park(bool puff);

    bool parked_ = false;
    uint32_t parkSerial_ = 0;  // which pool entry is the live one
};
