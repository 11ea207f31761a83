#pragma once
// The count of the coins a chest has paid, floating over it while it is on the lane: "0" when the
// chest level begins, then 5, 10, 15 ... as player units reach it. A label on the screen's canvas,
// kept over the chest's place as the camera sees it, under every panel; it hides with the chest.
//
// The label has one layout per digit count (TipUnits: a plate with the coin icon and the number,
// wider for more digits); only the layout made for the number's length is shown, or else the
// shortest one that holds it. A number longer than every layout shows in the longest one, so a big
// pile of hits never blanks the label. Texts and layouts change only when the number does.

#include <string>
#include <vector>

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
    // One layout: shown or hidden as a whole, for numbers of NumberLength digits.
    struct CoinTipUnit {
        ObjectRef Root;  // on the canvas (which may go first)
        ObjectRef CoinIcon;
        eng::Text* CoinCount = nullptr;  // valid while Root is
        int NumberLength = 1;
    };

    eng::GameObject* Follow = nullptr;  // the chest
    float Height = 2.3f;                // world units above the chest's feet
    ObjectRef Holder;                   // the layouts' common parent on the canvas, moved over the chest
    std::vector<CoinTipUnit> TipUnits;

    // The layouts Build makes, one per digit count from 1.
    static constexpr int kLayouts = 4;
    // Makes the label on `canvas` over `follow` and the component that keeps it there.
    static CoinTip3D& Build(eng::Scene& scene, eng::GameObject& canvas, eng::GameObject& follow);

    void UpdateCoin(int count) override;
    // The number of the layout shown, or "" when none is.
    const std::string& Shown() const;

    void LateUpdate() override;
    // The chest left the lane: the label goes with it.
    void OnDisable() override;

private:
    int count_ = -1;
};
