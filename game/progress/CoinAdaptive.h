#pragma once
// A coin icon beside a number on the screen (a coin balance, a price), kept centred on its own
// origin as the number's width changes: every frame the number's rectangle takes the width of its
// text and the pair is laid out with MidSpace between them.

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class CoinAdaptive : public eng::Component {
public:
    eng::RectTransform* CoinIconRectTrf = nullptr;
    eng::RectTransform* CoinTextRectTrf = nullptr;
    eng::Text* CoinText = nullptr;
    float MidSpace = 10;
    // The number's rectangle follows its text; off, it keeps the width it was given.
    bool FitNumber = true;

    void UpdateCoin(int64_t coinCount);
    // After the frame's texts are set, so the layout sees this frame's number.
    void LateUpdate() override;
};
