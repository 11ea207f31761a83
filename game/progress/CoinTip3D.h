#pragma once
// The count of the coins a chest has paid, floating over it while it is on the lane: "0" when the
// chest level begins, then 5, 10, 15 ... as player units reach it. A label on the screen's canvas,
// kept over the chest's place as the camera sees it, under every panel; its text is set only when
// the number changes, and it hides with the chest.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ai/CoinShow.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

class CoinTip3D : public eng::Component, public CoinCounter {
public:
    eng::GameObject* Follow = nullptr;  // the chest
    float Height = 2.3f;                // world units above the chest's feet
    ObjectRef Root;                     // the label, on the canvas (which may go first)

    // Makes the label on `canvas` over `follow` and the component that keeps it there.
    static CoinTip3D& Build(eng::Scene& scene, eng::GameObject& canvas, eng::GameObject& follow);

    void UpdateCoin(int count) override;
    const std::string& Shown() const;

    void LateUpdate() override;
    // The chest left the lane: the label goes with it.
    void OnDisable() override;

private:
    eng::Text* Label() const;
    int count_ = -1;
};
