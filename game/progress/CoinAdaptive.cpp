/*
 * Passes the number and the rectangles to CoinLabel, which does the writing and layout.
 */
#include "game/progress/CoinAdaptive.h"

#include "game/progress/CoinLabel.h"

void CoinAdaptive::UpdateCoin(int64_t coinCount) {
    CoinLabel::SetNumber(CoinText, coinCount);
}

void CoinAdaptive::LateUpdate() {
    CoinLabel::LayOut(CoinIconRectTrf, CoinTextRectTrf, CoinText, MidSpace, FitNumber);
}
