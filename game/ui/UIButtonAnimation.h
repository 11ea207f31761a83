#pragma once
// Press feedback: while its button is held the target shrinks to 0.9 of its size (Small) or grows
// to 1.1 (Big, None), and springs back on release, each in 0.1 s of real time so it works while
// the game is paused by a time scale of 0. At most one press or release tween runs: each press,
// release or disabling stops the previous one first, so rapid taps never stack scales. Disabling
// puts the size back at once.
//
// The look changes, the place a finger hits does not: while the target is scaled, the raycast
// targets inside it get a hit margin that keeps their hit rectangle at its unscaled size, so a
// finger held on the button and lifted near its edge still clicks it.
//
// TarTrf is read when the component is created. A target destroyed before the button is left
// alone: presses and disabling scale nothing, and TarTrf is cleared when that is found.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/ObjectRef.h"

namespace eng {
class Graphic;
class Transform;
}  // namespace eng

enum class BtnScaleType : int32_t { None = 0, Big = 1, Small = 2 };

class UIButtonAnimation : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    static constexpr float kTweenSeconds = 0.1f;

    BtnScaleType BtnScale = BtnScaleType::Small;
    eng::Transform* TarTrf = nullptr;  // the object to scale; its own when unset
    eng::TweenId ClickTween;
    eng::Vec3 OriScale{1};              // the target's local scale at creation

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    bool WantsFrameCalls() const override { return false; }

private:
    struct HitKeeper {
        ObjectRef object;
        eng::Graphic* graphic = nullptr;
        eng::Vec2 baseMargin{0};
    };
    void StopClickTween();
    // The target, or nullptr once it is destroyed.
    eng::Transform* Target();
    // `last`: the release, after which the hit area is the button's own again.
    void ScaleTo(eng::Transform& target, eng::Vec3 scale, bool last);
    // Finds the raycast targets inside the target (once per press) and keeps their hit area.
    void GatherHitGraphics(eng::Transform& target);
    void KeepHitArea();
    void RestoreHitArea();

    ObjectRef target_;
    std::vector<HitKeeper> hitGraphics_;
};
